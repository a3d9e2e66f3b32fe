/*
 * Keeps track of shows and subscribers and delivers their events, while a derived class does the
 * loading and playing. show() files the request's handlers under a new id and passes that id to
 * present(); the back end then reports progress through the raise calls and completeWatched(). An
 * event reaches the show's own handlers first and the subscribers after them. raiseClosed()
 * removes the show, and from then on events with its id are ignored.
 */
#include "engine/platform/rewarded_video.h"

#include <algorithm>

namespace eng::platform {

// Handles count up from 1 and are not reused, even after reset(), so a late unsubscribe() cannot
// remove somebody else's subscription.
RewardedVideo::Handle RewardedVideo::subscribe(RewardedVideoHandlers h) {
    subs_.push_back({next_, std::move(h)});
    return next_++;
}

void RewardedVideo::unsubscribe(Handle h) {
    subs_.erase(std::remove_if(subs_.begin(), subs_.end(), [h](const Sub& s) { return s.handle == h; }), subs_.end());
}

// The id counters go on counting. If show 3 was open, the next is 4, and a late event for 3 finds
// nothing instead of reaching the new show.
void RewardedVideo::reset() {
    subs_.clear();
    shows_.clear();
}

bool RewardedVideo::show(RewardedVideoHandlers events) {
    if (!isLoaded()) return false;
    const ShowId id = nextShow_++;
    // Stored before present(), because a back end may raise events, even the closing one, before
    // present() returns.
    shows_[id] = Show{std::move(events)};
    if (!present(id)) {
        shows_.erase(id);
        return false;
    }
    return true;
}

template <class F>
void RewardedVideo::each(F&& f) {
    // Handlers may subscribe or unsubscribe while we call them: walk a copy of the handles, and
    // skip any that went away in the meantime.
    std::vector<Handle> handles;
    // A subscriber added during the walk is not in this list and first hears the next event.
    for (const Sub& s : subs_) handles.push_back(s.handle);
    for (Handle h : handles) {
        auto it = std::find_if(subs_.begin(), subs_.end(), [h](const Sub& s) { return s.handle == h; });
        if (it == subs_.end()) continue;
        RewardedVideoHandlers copy = it->h;  // the handler may unsubscribe itself
        f(copy);
    }
}

RewardedVideo::Show* RewardedVideo::find(ShowId id) {
    auto it = shows_.find(id);
    return it == shows_.end() ? nullptr : &it->second;
}

// Load events belong to no show, so they reach subscribers only; `loaded` and `failedToLoad` in
// handlers given to show() are not called.
void RewardedVideo::raiseLoaded() { each([](auto& h) { if (h.loaded) h.loaded(); }); }
void RewardedVideo::raiseFailedToLoad(const std::string& m) {
    each([&](auto& h) { if (h.failedToLoad) h.failedToLoad(m); });
}

// Each show event goes to the show's own handlers (a copy: they may start another show), then to
// the subscribers.
#define SHOW_EVENT(NAME, MEMBER)                                   \
    void RewardedVideo::NAME(ShowId id) {                          \
        Show* s = find(id);                                        \
        if (!s) return;                                            \
        auto own = s->h.MEMBER;                                    \
        if (own) own();                                            \
        each([](auto& h) { if (h.MEMBER) h.MEMBER(); });           \
    }
SHOW_EVENT(raiseOpening, opening)
SHOW_EVENT(raiseStarted, started)
SHOW_EVENT(raiseLeftApplication, leftApplication)
#undef SHOW_EVENT

void RewardedVideo::completeWatched(ShowId id, const std::string& type, double amount) {
    Show* s = find(id);
    if (!s || s->paid) return;
    // Set before the handlers run, so a second completion raised from inside one of them pays
    // nothing.
    s->paid = true;
    auto own = s->h.rewarded;
    if (own) own(type, amount);
    each([&](auto& h) { if (h.rewarded) h.rewarded(type, amount); });
}

void RewardedVideo::raiseClosed(ShowId id) {
    auto it = shows_.find(id);
    if (it == shows_.end()) return;
    // Copied out because the erase destroys the original. Erasing before the call means the
    // handler no longer sees this show in showsInProgress(), and closing it again does nothing.
    auto own = it->second.h.closed;
    shows_.erase(it);
    if (own) own();
    each([](auto& h) { if (h.closed) h.closed(); });
}

}  // namespace eng::platform
