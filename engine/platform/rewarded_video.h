// The rewarded-video service: load a video, ask whether one is ready, show it.
//
// Every show belongs to one request and has its own state: the handlers given to show() hear that
// show's events and no other, and its "rewarded" event comes at most once, only when that video
// was watched to its end. Two shows waiting one behind the other (the desktop plays them in turn)
// are paid or not each on its own, and closing one never silences the other.
//
// Event order of one show: opening, started, [rewarded], closed (or left-application, closed).
//
// Subscribers (subscribe()) hear every event of every load and every show, for logs and load state;
// nothing should pay from a subscription, since it cannot tell which request a show belongs to.
//
// The service writes nothing to the preference store: whoever pays a reward does so in its show's
// rewarded handler, and checks there that its offer still stands.
#pragma once

#include <functional>
#include <map>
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
    /// Shows the loaded video for one request; `events` hears this show only. False (and no
    /// event) when no video is loaded.
    bool show(RewardedVideoHandlers events = {});
    /// Shows started and not yet closed.
    std::size_t showsInProgress() const { return shows_.size(); }

    Handle subscribe(RewardedVideoHandlers h);
    void unsubscribe(Handle h);
    std::size_t subscriberCount() const { return subs_.size(); }
    /// Forgets every subscriber and every show in progress, telling nobody (a fresh run).
    void reset();

protected:
    using ShowId = int;
    /// The back end plays the loaded video of show `id` (raising its events through the calls
    /// below, now or later); false when nothing is loaded.
    virtual bool present(ShowId id) = 0;

    void raiseLoaded();
    void raiseFailedToLoad(const std::string& message);
    void raiseOpening(ShowId id);
    void raiseStarted(ShowId id);
    void raiseLeftApplication(ShowId id);
    /// Show `id` was watched to its end: its rewarded event, once; later calls do nothing.
    void completeWatched(ShowId id, const std::string& type = "reward", double amount = 1);
    /// Show `id` is over: its closed event, then it is forgotten (later events of it do nothing).
    void raiseClosed(ShowId id);

private:
    struct Show {
        RewardedVideoHandlers h;
        bool paid = false;
    };
    template <class F>
    void each(F&& f);
    Show* find(ShowId id);

    struct Sub {
        Handle handle;
        RewardedVideoHandlers h;
    };
    std::vector<Sub> subs_;
    Handle next_ = 1;
    std::map<ShowId, Show> shows_;
    ShowId nextShow_ = 1;
};

}  // namespace eng::platform
