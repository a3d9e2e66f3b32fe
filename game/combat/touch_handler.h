// TouchHandler: one shared dispatcher of touch events, on a scene object "TouchHandler" that
// survives scene loads. Listeners get a finger id and a position with y measured from the TOP of
// the screen. With stimulateMouseTouches set the mouse plays the fingers (buttons 0-2 are fingers
// 0-2, motion is finger -1, leaving the screen cancels -1). TouchHandler_jet is a second copy
// with its own shared instance.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class TouchHandler : public eng::Component {
public:
    using Listener = std::function<void(int fingerId, eng::Vec2 position)>;
    enum Phase { Began, Moved, Cancelled, Ended, Stationary, PhaseCount };

    static bool stimulateMouseTouches;
    static float frequency;

    /// The shared instance; made (with its object) on first use.
    static TouchHandler& handler();

    /// Adds a listener for a phase; `owner` identifies it for removal.
    void add(Phase phase, const void* owner, Listener l);
    /// Removes every listener of `owner`.
    void remove(const void* owner);
    std::size_t listenerCount(Phase phase) const { return lists_[phase].size(); }

    void onFrame() override;
    void onAppQuit() override;
    void onDestroy() override;

protected:
    /// The shared handler of this kind, as a handle: it goes with its world.
    virtual eng::Ref<TouchHandler>& slot();
    static TouchHandler& make(const char* name, eng::Ref<TouchHandler>& slot, TouchHandler* fresh);

private:
    struct Entry {
        const void* owner;
        Listener fn;
    };
    void dispatch(Phase phase, int finger, eng::Vec2 pos);
    std::vector<Entry> lists_[PhaseCount];
};

class TouchHandler_jet : public TouchHandler {
public:
    static TouchHandler_jet& handler();

protected:
    eng::Ref<TouchHandler>& slot() override;
};
