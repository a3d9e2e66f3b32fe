// Choosing the implementation, the shared ad-layer logic, and the scripted implementations.
#include "engine/platform/platform.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/backends.h"
#include "engine/platform/scripted.h"

namespace eng::platform {

namespace {
bool gScripted = false;
ScriptedPlatform gScript;

detail::Backends& active() { return gScripted ? detail::scripted() : detail::desktop(); }
}  // namespace

ScriptedPlatform& script() { return gScript; }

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

bool isKnownPlacement(const std::string& name) {
    static const char* const kNames[] = {"HomePage", "ReturnHomePage", "Show30s",        "OpenPause",
                                         "OpenWin",  "OpenLose",       "WatchADGetCoin", "WatchADGetRetrive"};
    for (const char* n : kNames)
        if (name == n) return true;
    return false;
}

bool isKnownProduct(const std::string& id) { return id == kMiniCoins || id == kMediumCoins || id == kLargeCoins; }

void AdLayer::rewardedVideo(const std::string& placement, std::function<void()> reward, int number,
                            std::function<void()> failed) {
    noteRewardedRequest(placement, number);
    if (!isKnownPlacement(placement)) log::warning("ad layer: unknown placement \"" + placement + "\"");
    RewardedVideo& v = platform::rewardedVideo();
    if (!v.isLoaded()) v.load(placement);
    if (!v.isLoaded()) {
        log::info("ad layer: no rewarded video for " + placement);
        if (failed) failed();
        return;
    }
    // One subscription per request, gone again when the video closes; the action runs at most once.
    struct State {
        bool paid = false;
        RewardedVideo::Handle handle = 0;
    };
    auto state = std::make_shared<State>();
    const bool hasAction = bool(reward);
    RewardedVideoHandlers h;
    h.rewarded = [state, reward = std::move(reward)](const std::string&, double) {
        if (state->paid) return;
        state->paid = true;
        if (reward) reward();
    };
    h.closed = [state] { platform::rewardedVideo().unsubscribe(state->handle); };
    state->handle = v.subscribe(std::move(h));
    // An action pays the reward itself; the flag would make the scene pay it a second time.
    v.show(!hasAction);
}

// ---- scripted implementations ---------------------------------------------------------------------

namespace {

class ScriptedAds : public AdLayer {
public:
    void showPlacement(const std::string& name, int banner) override {
        if (!isKnownPlacement(name)) log::warning("ad layer: unknown placement \"" + name + "\"");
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
    void show(bool writeRewardFlag) override {
        ++gScript.shows;
        if (!loaded_) {
            log::warning("rewarded video: show without a loaded video");
            return;
        }
        loaded_ = false;  // a video plays once; the next needs a new load
        beginShow(writeRewardFlag);
        raiseOpening();
        raiseStarted();
        switch (gScript.outcome) {
            case VideoOutcome::Watched:
                completeWatched(gScript.rewardType, gScript.rewardAmount);
                break;
            case VideoOutcome::ClosedEarly:
                break;
            case VideoOutcome::LeftApplication:
                raiseLeftApplication();
                break;
        }
        raiseClosed();
    }
    bool loaded_ = false;
};

class ScriptedPurchases : public Purchases {
public:
    void initialize() override { initialized_ = gScript.purchasesInitialize; }
    bool isInitialized() const override { return initialized_; }
    void buy(const std::string& productId, Done done) override {
        gScript.purchases.push_back(productId);
        bool ok = initialized_ && isKnownProduct(productId) && gScript.purchaseSucceeds;
        if (!isKnownProduct(productId)) log::error("purchases: unknown product \"" + productId + "\"");
        if (done) done(ok, productId);
    }
    void restore() override { ++gScript.restores; }
    bool initialized_ = false;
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
        x.reset = [v, p] {
            v->reset();
            v->loaded_ = false;
            p->initialized_ = false;
        };
        return x;
    }();
    return b;
}
}  // namespace detail

namespace {
// A new World is a fresh run of the game: nothing loaded, nobody subscribed, nothing recorded.
[[maybe_unused]] const bool kReset = registerStaticReset([] {
    gScript = ScriptedPlatform{};
    detail::scripted().reset();
    detail::desktop().reset();
});
}  // namespace

}  // namespace eng::platform
