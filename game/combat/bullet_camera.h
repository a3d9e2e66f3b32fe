// myActionCam: the bullet camera. It rides on the bullet the rifle fires for a decisive shot
// (the bullet-camera bullet carries the rig as its child "myActionCam"). When the bullet is
// spawned the rig takes the view: every other camera and every audio listener goes off and time
// nearly stops (0.01). A moment later (0.01 s of game time) the bullet is let go and time runs at
// 0.1 + 0.1 x d / 50, d being the distance to the enemy, so a far shot flies a little faster.
// 5.18 units before the enemy the rig lets go of the bullet and watches it arrive: 0.07 for an
// instant, then normal speed; 3 s later it gives the saved cameras back, holds 0.3 for 1.5 s and
// is removed (its canvas hider then brings back the mission canvas and the controller).
//
// The bullet's end cuts in: a bullet that ends on anything but an enemy's head restores at once.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class Camera;
class AudioListener;
}  // namespace eng

class myActionCam : public eng::Component {
public:
    eng::ObjectRef enemy;  ///< what the rifle's ray met (given by the rifle)
    float distance = 20;
    bool once = false, onceagain = false, startBool = false;
    std::vector<eng::Ref<eng::Camera>> cams;
    std::vector<bool> cameraEnabledTemp;
    std::vector<bool> audiolistenerEnabledTemp;
    float launchDistance = 0;  ///< d at the launch (0 before it)

    /// Time scale of the flight for a distance d to the enemy.
    static float flightTimeScale(float d) { return d / 50 * 0.1f + 0.1f; }
    static float flightPhysicsStep(float d) { return d / 50 * 0.002f + 0.001f; }
    static constexpr float kCloseUp = 5.18f;

    void SetEnemy(eng::ObjectRef e) { enemy = e; }
    void timescaleFunc();   ///< the launch
    void timescaleFunc2();  ///< back to normal speed after the close-up
    void setTimeBack();     ///< the physics step back to normal
    void normalGamePlay();  ///< the timeline's end: restore
    void CameraRestore();

    void onCreate() override;
    void onFrame() override;

private:
    void takeOver();
};
