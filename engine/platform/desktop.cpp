// The desktop platform: simulated ads and purchases a person can click through.
#include <cstdlib>
#include <cstring>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/backends.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_overlay.h"
#include "engine/ui/input_block.h"

namespace eng::platform {

namespace {

// Shared by both simulated ads. For an interstitial it is the time until the screen goes by
// itself; for a rewarded video it is the time until the reward is earned, after which the screen
// stays up until it is closed.
constexpr float kAdSeconds = 5;
/// Interstitials are capped like a real ad network would: at most one per this many real seconds.
constexpr double kInterstitialGap = 60;

// Keeps the state of the interstitial cap. The cap counts only ads really handed to the overlay,
// so a request that is refused or suppressed leaves the next one free to show.
class DesktopAds : public AdLayer {
public:
    void showPlacement(const std::string& name, int banner) override {
        if (!checkPlacement(name)) return;
        log::info("ad layer: placement " + name + (banner ? " (banner)" : ""));
        const char* noAds = std::getenv("SNIPER_NO_ADS");
        // Only the exact value "1" turns ads off. The request has been logged by then, and
        // returning before the cap is touched means it does not start a new gap.
        if (noAds && std::strcmp(noAds, "1") == 0) return;
        const double now = world().clock().realTime;
        // Without shownOnce_, the initial lastShown_ of 0 would hold back an ad asked for in the
        // first minute. After an ad at 100 s, a request at 159 s is dropped (59 < 60) and one at
        // 160 s is shown.
        if (shownOnce_ && now - lastShown_ < kInterstitialGap) return;
        shownOnce_ = true;
        lastShown_ = now;
        PlatformOverlay::Screen s;
        s.kind = PlatformOverlay::Screen::Kind::Interstitial;
        s.title = "(" + name + ")";
        s.seconds = kAdSeconds;
        PlatformOverlay::get().present(std::move(s));
    }
    // lastShown_ can keep its old value, because it is not read until the next ad has set both
    // fields.
    void reset() { shownOnce_ = false; }

private:
    bool shownOnce_ = false;
    double lastShown_ = 0;
};

class DesktopVideo : public RewardedVideo {
public:
    // The answer is known before this returns, which is what lets AdLayer::rewardedVideo() ask
    // isLoaded() straight after load(). Set loaded_ before raising the event, since a handler may
    // ask for it or call show() at once. Going offline also gives up a video loaded earlier.
    void load(const std::string&) override {
        if (reachability() == Reachability::NotReachable) {
            loaded_ = false;
            raiseFailedToLoad("Network Error");
            return;
        }
        loaded_ = true;
        raiseLoaded();
    }
    bool isLoaded() const override { return loaded_; }
    bool present(ShowId id) override {
        // Cleared before any event goes out, so a handler that wants another video has to load one
        // first and cannot show this one twice.
        loaded_ = false;
        raiseOpening(id);
        raiseStarted(id);
        PlatformOverlay::Screen s;
        s.kind = PlatformOverlay::Screen::Kind::RewardedVideo;
        s.title = "Watch to the end for your reward";
        s.seconds = kAdSeconds;
        // Each screen answers for its own show only.
        s.onWatched = [this, id] { completeWatched(id); };
        // The flag is not needed here: the overlay calls onWatched before onClose, so a reward has
        // already been paid. If reset() ran while the screen was up, the id no longer names a show
        // and both calls do nothing.
        s.onClose = [this, id](bool) { raiseClosed(id); };
        PlatformOverlay::get().present(std::move(s));
        return true;
    }
    bool loaded_ = false;
};

class DesktopPurchases : public Purchases {
public:
    void initialize() override { initialized_ = true; }
    bool isInitialized() const override { return initialized_; }
    void buy(const std::string& productId, Done done) override {
        // A refusal calls `done` before buy() returns, so callers must have their own state ready
        // before they buy.
        if (!isKnownProduct(productId) || !initialized_) {
            log::error(!initialized_ ? "purchases: not initialised" : "purchases: unknown product \"" + productId + "\"");
            if (done) done(PurchaseResult::Failed, productId);
            return;
        }
        PlatformOverlay::Screen s;
        s.kind = PlatformOverlay::Screen::Kind::Purchase;
        s.title = productId;
        // The overlay takes the screen off its queue before calling this, so `done` runs once. A
        // dialog still waiting when the overlay is destroyed arrives here with false and counts as
        // cancelled.
        s.onClose = [done, productId](bool bought) {
            log::info(std::string("purchases: ") + productId + (bought ? " bought" : " cancelled"));
            if (done) done(bought ? PurchaseResult::Completed : PurchaseResult::Cancelled, productId);
        };
        PlatformOverlay::get().present(std::move(s));
    }
    void restore() override { log::info("purchases: nothing to restore"); }
    bool initialized_ = false;
};

}  // namespace

namespace detail {
// Built on first use and kept for the rest of the process. The raw pointers taken before the moves
// stay valid, because moving a unique_ptr hands over ownership without moving the object.
Backends& desktop() {
    static Backends b = [] {
        Backends x;
        auto ads = std::make_unique<DesktopAds>();
        auto video = std::make_unique<DesktopVideo>();
        auto purchases = std::make_unique<DesktopPurchases>();
        DesktopAds* a = ads.get();
        DesktopVideo* v = video.get();
        DesktopPurchases* p = purchases.get();
        x.ads = std::move(ads);
        x.video = std::move(video);
        x.purchases = std::move(purchases);
        x.reset = [a, v, p] {
            a->reset();
            v->reset();
            // RewardedVideo::reset() clears only subscribers and shows, so the loaded flag of this
            // class has to be cleared here as well. Purchases need a new initialize() after a
            // reset.
            v->loaded_ = false;
            p->initialized_ = false;
        };
        return x;
    }();
    return b;
}
}  // namespace detail

// The game under a showing overlay gets no taps (the overlay's own buttons still do).
static const bool kBlockerInstalled = [] {
    // The constant exists only so that this runs during static initialisation. The inner lambda
    // asks again at each call, so it follows later changes of world or platform.
    ui::setGameInputBlocker([] { return overlayBlocksInput(); });
    return true;
}();

// Searches for an overlay instead of calling PlatformOverlay::get(), which would spawn one just to
// answer the question. Without a world there is nothing to cover, and the scripted platform puts
// up no overlay.
bool overlayBlocksInput() {
    if (isScripted()) return false;
    World* w = World::current();
    if (!w) return false;
    for (PlatformOverlay* o : w->findComponents<PlatformOverlay>())
        if (o->showing()) return true;
    return false;
}

}  // namespace eng::platform
