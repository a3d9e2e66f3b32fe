// ActionCamera: a mission's scene-wide bullet-time camera (the scene object "ActionCamera").
// Ordinary bullets report to it when fired, when a target shows ahead, when they hit and when
// they are gone; its current preset (or a random one, -1) decides what it makes of that: take
// the view and follow the bullet or watch the target for a while, and slow time for a moment.
//
// The presets are the game's own:
//   0 "Chase"      from the shot on, rides behind the bullet; time at 0.15 for 1.2 s
//   1 "Impact"     when a target shows ahead, watches him from beside; time at 0.1 for 1 s
//   2 "Aftermath"  when the bullet hits, watches the spot (or the body it is given); no slow motion
// Durations are real seconds. While an action or slow motion runs, the time scale moves half-way
// toward its target every frame (and the physics step with it); idle, it leaves time alone, so
// the pause menu and the help overlay keep their stopped time.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class Camera;
}

class ActionCamera : public eng::Component {
public:
    enum class Trigger { Fired, Detected, Hit };
    enum class View { FollowBullet, WatchTarget };
    struct Preset {
        const char* name;
        Trigger trigger;
        View view;
        float actionSeconds;
        float slowScale;  ///< 1: no slow motion
        float slowSeconds;
        eng::Vec3 offset;  ///< behind the bullet (its own axes), or from the target (world)
    };
    static const std::vector<Preset>& presets();

    int currentPreset = -1;  ///< -1: a random preset for each bullet

    // Reports of the bullets (by name, as messages).
    void BulletFired(eng::ObjectRef bullet);
    void TargetDetected(eng::ObjectRef bullet);
    void BulletHit(eng::ObjectRef bullet);
    void BulletGone(eng::ObjectRef bullet);
    /// A dead enemy's body to watch.
    void SetLookAt(eng::ObjectRef body);

    /// Whether the camera holds the view now.
    bool acting() const { return acting_; }
    float timeScaleTarget() const { return slowTarget_; }

    void onLateFrame() override;

private:
    void begin(Trigger t, eng::ObjectRef bullet);
    void takeView();
    void giveViewBack();

    int preset_ = 0;
    bool acting_ = false, slowing_ = false;
    float slowTarget_ = 1;
    double actionEnds_ = 0, slowEnds_ = 0;
    eng::ObjectRef bullet_, watch_;
    eng::Vec3 watchPoint_;
    std::vector<eng::Ref<eng::Camera>> saved_;
};
