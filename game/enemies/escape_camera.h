// EscapeCamera: the mission controller's escape camera (its `heliShowingCamera`). When a target
// gets away the controller shows this camera instead of the death camera; from where the scene
// placed it, it keeps turning toward what the target escaped with (his vehicle or helicopter,
// the truck, or the point where he vanished), so the player sees why the mission failed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

class EscapeCamera : public eng::Component {
public:
    eng::ObjectRef target;  ///< what to watch; unset: the last escape of this mission
    float damping = 4;      ///< how fast it turns toward the target

    /// What the last escape of the mission left to watch (set by the objective targets).
    static eng::ObjectRef lastEscape;

    void onEnable() override;
    void onLateFrame() override;
};
