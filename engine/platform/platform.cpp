// Choosing the implementation, the shared ad-layer logic, and the scripted implementations.
#include "engine/platform/platform.h"

#include <deque>
#include <memory>
#include <set>
#include <utility>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/backends.h"
#include "engine/platform/scripted.h"

namespace eng::platform {

namespace {
bool gScripted = false;
ScriptedPlatform gScript;
// Both are empty until detail::scripted() is first built, and calling an empty std::function
// throws.
std::function<bool(VideoOutcome)> gFinishVideo;
std::function<bool(PurchaseResult)> gFinishPurchase;

// Decided afresh on each call, so a switch takes effect with the next ads(), rewardedVideo() or
// purchases(). A reference fetched earlier still points at the previous implementation. In an
// Android build useDesktop() leads to the Android one.
detail::Backends& active() {
    if (gScripted) return detail::scripted();
#ifdef __ANDROID__
    return detail::android();
#else
    return detail::desktop();
#endif
}
}  // namespace

ScriptedPlatform& script() { return gScript; }

bool finishPendingVideo(VideoOutcome outcome) {
    // Called for its side effect: the first call fills in gFinishVideo and gFinishPurchase.
    detail::scripted();
    return gFinishVideo(outcome);
}
bool finishPendingPurchase(PurchaseResult result) {
    detail::scripted();
    return gFinishPurchase(result);
}

// Starts clean even when the scripted platform is already chosen, so a test has to set its
// outcomes after this call; anything set before is lost.
void useScripted() {
    gScripted = true;
    gScript = ScriptedPlatform{};
    detail::scripted().reset();
}
void useDesktop() { gScripted = false; }
bool isScripted() { return gScripted; }

AdLayer& ads() { return *active().ads; }
RewardedVideo& rewardedVideo() { return *active().video; }
Purchases& purchases() { return *active().purchases; }

namespace {
// A static inside a function is built on first use. The names are added from static initialisers
// in other source files, whose order is not fixed, and a plain global might not exist yet at that
// point.
std::set<std::string>& placementNames() {
    static std::set<std::string> s;
    return s;
}
std::set<std::string>& productIds() {
    static std::set<std::string> s;
    return s;
}
}  // namespace

// The result is constant so that a call can initialise a static variable. Repeated calls add to
// the set, and a name given twice is kept once.
bool addPlacements(const std::vector<std::string>& names) {
    placementNames().insert(names.begin(), names.end());
    return true;
}
bool addProducts(const std::vector<std::string>& ids) {
    productIds().insert(ids.begin(), ids.end());
    return true;
}
bool isKnownPlacement(const std::string& name) { return placementNames().count(name) > 0; }
// Only reports; the caller decides what a false answer means. DesktopAds::showPlacement() stops
// there, while ScriptedAds records the request all the same.
bool checkPlacement(const std::string& name) {
    if (isKnownPlacement(name)) return true;
    log::warning("ad layer: unknown placement \"" + name + "\"");
    return false;
}
bool isKnownProduct(const std::string& id) { return productIds().count(id) > 0; }

// Ends in one of three ways: no video could be had, show() refused, or the show ran and its own
// handlers decide between `reward` and `failed`. With the scripted platform the whole show,
// callbacks included, can be over before this returns.
void AdLayer::rewardedVideo(const std::string& placement, std::function<void()> reward, int number,
                            std::function<void()> failed) {
    noteRewardedRequest(placement, number);
    checkPlacement(placement);
    // The qualifier is needed, because inside this class the plain name finds this member function
    // and not the free function.
    RewardedVideo& v = platform::rewardedVideo();
    if (!v.isLoaded()) v.load(placement);
    // Asked a second time because load() returns nothing. A load that answers only later counts as
    // no video for this request.
    if (!v.isLoaded()) {
        log::info("ad layer: no rewarded video for " + placement);
        if (failed) failed();
        return;
    }
    // The request's own show: its action runs only for its own video, and at most once; a video
    // closed before its end tells `failed` instead.
    auto paid = std::make_shared<bool>(false);
    RewardedVideoHandlers h;
    // The flag is shared because RewardedVideo copies handlers before calling them; a bool
    // captured by value would leave `closed` with its own, unchanged copy. It is set before
    // `reward` runs, so `closed` sees it even if the reward action ends the show.
    h.rewarded = [paid, reward](const std::string&, double) {
        *paid = true;
        if (reward) reward();
    };
    h.closed = [paid, failed] {
        if (!*paid && failed) failed();
    };
    // A refused show raises no closed event, so `failed` has to be called from here.
    if (!v.show(std::move(h)) && failed) failed();
}

// ---- scripted implementations ---------------------------------------------------------------------

namespace {

class ScriptedAds : public AdLayer {
public:
    void showPlacement(const std::string& name, int banner) override {
        // The answer is not used: an unknown name is warned about and still recorded, so a test
        // can see what was asked for.
        checkPlacement(name);
        gScript.placements.push_back({name, banner});
    }

protected:
    void noteRewardedRequest(const std::string& placement, int) override {
        gScript.rewardedPlacements.push_back(placement);
    }
};

class ScriptedVideo : public RewardedVideo {
public:
    void load(const std::string& unitId) override {
        gScript.loads.push_back(unitId);
        // Being offline wins over having no fill: with both set, the message is "Network Error"
        // and noFillMessage is not used.
        if (!gScript.online) {
            loaded_ = false;
            raiseFailedToLoad("Network Error");
        } else if (!gScript.fill) {
            loaded_ = false;
            raiseFailedToLoad(gScript.noFillMessage);
        } else {
            loaded_ = true;
            raiseLoaded();
        }
    }
    bool isLoaded() const override { return loaded_; }
    bool present(ShowId id) override {
        ++gScript.shows;
        loaded_ = false;  // a video plays once; the next needs a new load
        raiseOpening(id);
        raiseStarted(id);
        // Read after the opening and started handlers, which may still change the script. With
        // outcomes {ClosedEarly} and outcome Watched, the first show closes early and the second
        // is watched.
        VideoOutcome o = gScript.outcome;
        if (!gScript.outcomes.empty()) {
            o = gScript.outcomes.front();
            gScript.outcomes.pop_front();
        }
        if (o == VideoOutcome::Pending) pending_.push_back(id);
        else finish(id, o);
        return true;
    }
    // Closed comes last whatever the outcome. ClosedEarly has no event of its own, and
    // LeftApplication pays nothing.
    void finish(ShowId id, VideoOutcome o) {
        switch (o) {
            case VideoOutcome::Watched:
                completeWatched(id, gScript.rewardType, gScript.rewardAmount);
                break;
            case VideoOutcome::LeftApplication:
                raiseLeftApplication(id);
                break;
            default:
                break;
        }
        raiseClosed(id);
    }
    bool finishOldest(VideoOutcome o) {
        if (pending_.empty()) return false;
        // Taken off the queue before its handlers run, since they may start another show that is
        // left pending too.
        ShowId id = pending_.front();
        pending_.pop_front();
        // A test that passes Pending here cannot keep the video open: it ends as closed early,
        // without a reward.
        finish(id, o == VideoOutcome::Pending ? VideoOutcome::ClosedEarly : o);
        return true;
    }
    bool loaded_ = false;
    std::deque<ShowId> pending_;
};

class ScriptedPurchases : public Purchases {
public:
    // Copies the setting at this moment; changing purchasesInitialize later has no effect until
    // the next initialize().
    void initialize() override { initialized_ = gScript.purchasesInitialize; }
    bool isInitialized() const override { return initialized_; }
    void buy(const std::string& productId, Done done) override {
        // Recorded before the checks, so refused purchases are in the list as well.
        gScript.purchases.push_back(productId);
        if (!isKnownProduct(productId)) log::error("purchases: unknown product \"" + productId + "\"");
        if (!initialized_ || !isKnownProduct(productId)) {
            if (done) done(PurchaseResult::Failed, productId);
            return;
        }
        // Reached only by a valid purchase; a failing one is answered at once even when answers
        // are deferred. The result given to finishPendingPurchase() then replaces purchaseResult.
        if (gScript.purchaseDeferred) {
            pending_.push_back({productId, std::move(done)});
            return;
        }
        if (done) done(gScript.purchaseResult, productId);
    }
    void restore() override { ++gScript.restores; }
    bool finishOldest(PurchaseResult r) {
        if (pending_.empty()) return false;
        // Moved out and removed first, because the callback may buy again and add to the same
        // queue.
        auto p = std::move(pending_.front());
        pending_.pop_front();
        if (p.second) p.second(r, p.first);
        return true;
    }
    bool initialized_ = false;
    std::deque<std::pair<std::string, Done>> pending_;
};

}  // namespace

namespace detail {
Backends& scripted() {
    static Backends b = [] {
        Backends x;
        x.ads = std::make_unique<ScriptedAds>();
        auto video = std::make_unique<ScriptedVideo>();
        auto purchases = std::make_unique<ScriptedPurchases>();
        ScriptedVideo* v = video.get();
        ScriptedPurchases* p = purchases.get();
        x.video = std::move(video);
        x.purchases = std::move(purchases);
        // Open videos and held purchases are dropped without calling anyone back, so nothing from
        // one run answers in the next.
        x.reset = [v, p] {
            v->reset();
            v->loaded_ = false;
            v->pending_.clear();
            p->initialized_ = false;
            p->pending_.clear();
        };
        gFinishVideo = [v](VideoOutcome o) { return v->finishOldest(o); };
        gFinishPurchase = [p](PurchaseResult r) { return p->finishOldest(r); };
        return x;
    }();
    return b;
}
}  // namespace detail

namespace {
// A new World is a fresh run of the game: nothing loaded, nobody subscribed, nothing recorded.
[[maybe_unused]] const bool kReset = registerStaticReset([] {
    gScript = ScriptedPlatform{};
    // Both sets are reset whichever one is active. gScripted is left alone, so a test that chose
    // the scripted platform keeps it when it makes a new World.
    detail::scripted().reset();
    detail::desktop().reset();
});
}  // namespace

}  // namespace eng::platform
