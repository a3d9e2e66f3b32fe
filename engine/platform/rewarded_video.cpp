#include "engine/platform/rewarded_video.h"

#include <algorithm>

#include "engine/data/prefs.h"

namespace eng::platform {

RewardedVideo::Handle RewardedVideo::subscribe(RewardedVideoHandlers h) {
    subs_.push_back({next_, std::move(h)});
    return next_++;
}

void RewardedVideo::unsubscribe(Handle h) {
    subs_.erase(std::remove_if(subs_.begin(), subs_.end(), [h](const Sub& s) { return s.handle == h; }), subs_.end());
}

void RewardedVideo::reset() {
    subs_.clear();
    showPaid_ = true;
}

template <class F>
void RewardedVideo::each(F&& f) {
    // Handlers may subscribe or unsubscribe while we call them: walk a copy of the handles, and
    // skip any that went away in the meantime.
    std::vector<Handle> handles;
    for (const Sub& s : subs_) handles.push_back(s.handle);
    for (Handle h : handles) {
        auto it = std::find_if(subs_.begin(), subs_.end(), [h](const Sub& s) { return s.handle == h; });
        if (it == subs_.end()) continue;
        RewardedVideoHandlers copy = it->h;  // the handler may unsubscribe itself
        f(copy);
    }
}

void RewardedVideo::raiseLoaded() { each([](auto& h) { if (h.loaded) h.loaded(); }); }
void RewardedVideo::raiseFailedToLoad(const std::string& m) {
    each([&](auto& h) { if (h.failedToLoad) h.failedToLoad(m); });
}
void RewardedVideo::raiseOpening() { each([](auto& h) { if (h.opening) h.opening(); }); }
void RewardedVideo::raiseStarted() { each([](auto& h) { if (h.started) h.started(); }); }
void RewardedVideo::raiseClosed() { each([](auto& h) { if (h.closed) h.closed(); }); }
void RewardedVideo::raiseLeftApplication() { each([](auto& h) { if (h.leftApplication) h.leftApplication(); }); }

void RewardedVideo::beginShow(bool writeRewardFlag) {
    showPaid_ = false;
    writeFlag_ = writeRewardFlag;
}

void RewardedVideo::completeWatched(const std::string& type, double amount) {
    if (showPaid_) return;
    showPaid_ = true;
    if (writeFlag_) prefs().setString("GiveReward", "true");
    each([&](auto& h) { if (h.rewarded) h.rewarded(type, amount); });
}

}  // namespace eng::platform
