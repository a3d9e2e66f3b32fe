// The small parts of the bullet-camera rig (see bullet_camera.h): the look-at follower that turns
// the rig toward the enemy the bullet hit, the urgent restore that ends a rig left over 4 s, the
// canvas hider, the listener that follows the rig's active camera, and the camera moves.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

/// Turns its object toward `target` after every other frame step. The target is let go 2 s after
/// the rig starts. A target removed meanwhile (a dead enemy gives way to his body) keeps being
/// looked at where it was last seen.
class smoothlookAtCS : public eng::Component {
public:
    eng::ObjectRef target;
    float damping = 1;
    bool smooth = true;

    void SetTarget(eng::ObjectRef t);
    void targetDestroy();

    void onStart() override;
    void onLateFrame() override;

private:
    bool hasPoint_ = false;
    eng::Vec3 lastPoint_;
};

/// From 4 s (game time) after the rig appeared it calls the rig's restore every frame, so no rig
/// is ever left holding the view.
class CameraAfterHitObject : public eng::Component {
public:
    void CameraRestoreUrgently();
    void onFrame() override;
};

/// While the rig exists the mission canvas ("Canvas"), the scope and fire controls
/// ("ScopeCanvas") and the mission controller ("GameController") are inactive; when the rig is
/// removed they come back and time runs at 1.
class CanvasHideOnAcCam : public eng::Component {
public:
    eng::ObjectRef GamePlayCanvas;  ///< kept for scene data; the canvas is found by name
    eng::ObjectRef findGPCanvas, findGC, findScopeCanvas;

    void onEnable() override;
    void onDestroy() override;
};

/// The audio listener on its object is on exactly when the camera on its object is.
class OnlyForActionCameraNew : public eng::Component {
public:
    void onFrame() override;
};

/// Plays one of the rig's camera moves, at random, when the rig starts.
class ActionCameraAnimations : public eng::Component {
public:
    std::vector<std::string> actionCameraWorkableAnims;
    /// Counts the rigs that ran, 1..9 (wrapping from 10 to 1).
    static int randomFilterActive;
    void onStart() override;
};
