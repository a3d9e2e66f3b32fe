// The helicopters of missions 6 and 9.
//
// level6HelicopterAI and Level9HelicopterFlyingAI carry an escaping target away. Each flies a
// list of flight points and steers only by their names: "up" climbs straight up, "leftforward"
// (mission 6) or "rightforward" (mission 9) turns towards the point while flying slowly on, and
// "forward" flies straight ahead; any other name holds the helicopter still. Within 0.5 units of
// its point it goes on to the next; after the last one it keeps flying the way the last point
// told it (so a final "forward" carries it out of sight). Their animators take the integer
// "AnimValue": 0 hover, 1 forward flight, 2 banking, 3 landing.
//
// Level9HelicopterAI brings reinforcements: once the intro is over it flies straight to its
// landing point, raises dust when close and, three seconds after it has come down, lets out the
// soldiers it carries.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace eng { class Animator; }

namespace enemies {
/// One step of a named flight: moves `heli` for `dt` seconds towards `point` by the point's name.
/// Returns the "AnimValue" that step wants (-1: leave it). `turnRate` scales the turn per second,
/// `slowSpeed` is the speed while turning, `forwardStep` the distance of a "forward" step
/// (already multiplied by dt where the helicopter flies per second).
struct FlightStyle {
    const char* turnName;  ///< "leftforward" or "rightforward"
    float turnRate;        ///< slerp factor per second while turning
    int turnAnim;          ///< "AnimValue" while turning
    bool forwardPerFrame;  ///< "forward" moves forwardSpeed each frame instead of each second
    float forwardSpeed;
};
/// Advances one flight. Returns true when the point has been reached.
bool flyTowards(eng::GameObject& heli, eng::GameObject& point, const FlightStyle& style, float dt, eng::Animator* anim);
}  // namespace enemies

class level6HelicopterAI : public eng::Component {
public:
    std::vector<eng::ObjectRef> FlyingPoints;
    int pointIndex = 0;
    eng::Ref<eng::Animator> myAnimator;

    void onEnable() override;
    void onFrame() override;
};

class Level9HelicopterFlyingAI : public eng::Component {
public:
    std::vector<eng::ObjectRef> flyingPoints;
    int index = 0;
    eng::Ref<eng::Animator> myAnimator;

    void onEnable() override;
    void onFrame() override;
};

class Level9HelicopterAI : public eng::Component {
public:
    eng::ObjectRef landingPoint;
    float speed = 10;
    eng::Ref<eng::Animator> myAnimator;
    eng::ObjectRef myEnemy, ActiveMyEffect;

    void ActiveMyEnemy();

    void onEnable() override;
    void onFrame() override;

private:
    bool landed_ = false;  // the soldiers' release is queued
};
