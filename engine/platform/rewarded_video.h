// The rewarded-video service: load a video, ask whether one is ready, show it. What happens is
// told through events, to any number of subscribers (each subscription is a handle).
//
// Event order of one show: opening, started, [rewarded], closed (or left-application, closed).
//
// The completion path: when a video is watched to its end, the service itself writes the reward
// flag "GiveReward" = "true" to the preference store, once per watched video, and only then tells
// the subscribers. However many times a handler was subscribed (the game subscribes again with
// every request), the flag is written once.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng::platform {

struct RewardedVideoHandlers {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;
    std::function<void(const std::string& type, double amount)> rewarded;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

class RewardedVideo {
public:
    using Handle = int;
    virtual ~RewardedVideo() = default;

    virtual void load(const std::string& unitId) = 0;
    virtual bool isLoaded() const = 0;
    /// Shows the loaded video (nothing when none is loaded). With writeRewardFlag false the
    /// caller pays the reward itself and the flag is left alone (the ad layer's reward actions).
    virtual void show(bool writeRewardFlag = true) = 0;

    Handle subscribe(RewardedVideoHandlers h);
    void unsubscribe(Handle h);
    std::size_t subscriberCount() const { return subs_.size(); }
    /// Forgets every subscriber and the show in progress (a fresh run of the game).
    void reset();

protected:
    // Back ends raise events through these.
    void raiseLoaded();
    void raiseFailedToLoad(const std::string& message);
    void raiseOpening();
    void raiseStarted();
    void raiseClosed();
    void raiseLeftApplication();
    /// The one completion path of a watched video (see above). Safe to call twice per show.
    void completeWatched(const std::string& type = "coins", double amount = 1);
    /// Marks the start of a show: the next completeWatched pays.
    void beginShow(bool writeRewardFlag);

private:
    template <class F>
    void each(F&& f);
    struct Sub {
        Handle handle;
        RewardedVideoHandlers h;
    };
    std::vector<Sub> subs_;
    Handle next_ = 1;
    bool showPaid_ = true;
    bool writeFlag_ = true;
};

}  // namespace eng::platform
