/*
 * Flies the helicopters of missions 6 and 9. Two of them follow point lists through flyList, which
 * picks the current point and lets flyTowards move one frame's step; the name of the point object,
 * not its position alone, decides the manoeuvre. The third heads straight for a landing point once
 * the intro has ended, raises dust on the way, and brings out its soldiers before switching itself
 * off. Animations are chosen through the animator's integer AnimValue.
 */
#include "game/enemies/mission_helicopters.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/enemies/mission_link.h"

using namespace eng;

ENG_COMPONENT(level6HelicopterAI) {
    t.field("FlyingPoints", &level6HelicopterAI::FlyingPoints);
    t.field("pointIndex", &level6HelicopterAI::pointIndex);
    t.field("myAnimator", &level6HelicopterAI::myAnimator);
}

ENG_COMPONENT(Level9HelicopterFlyingAI) {
    t.field("flyingPoints", &Level9HelicopterFlyingAI::flyingPoints);
    t.field("index", &Level9HelicopterFlyingAI::index);
    t.field("myAnimator", &Level9HelicopterFlyingAI::myAnimator);
}

ENG_COMPONENT(Level9HelicopterAI) {
    t.field("landingPoint", &Level9HelicopterAI::landingPoint);
    t.field("speed", &Level9HelicopterAI::speed);
    t.field("myAnimator", &Level9HelicopterAI::myAnimator);
    t.field("myEnemy", &Level9HelicopterAI::myEnemy);
    t.field("ActiveMyEffect", &Level9HelicopterAI::ActiveMyEffect);
    t.method("ActiveMyEnemy", &Level9HelicopterAI::ActiveMyEnemy);
}

namespace {
constexpr float kClimbSpeed = 1.5f;
constexpr float kTurnFlightSpeed = 3;
constexpr float kPointReach = 0.5f;

// Each mission knows one turn name only. A point called "rightforward" in a mission 6 list matches
// no branch, so the helicopter would stay where it is. Mission 9 also sets the flag that makes its
// forward step a fixed length per frame instead of scaling it by the frame time.
const enemies::FlightStyle kMission6{"leftforward", 1.0f, 2, false, 10};
const enemies::FlightStyle kMission9{"rightforward", 0.5f, 1, true, 5};

void setAnim(Animator* a, int v) {
    // A negative value leaves the current animation running.
    if (a && v >= 0) a->setInteger("AnimValue", v);
}

// Follows a list of named flight points; past the last one the last point keeps steering.
void flyList(GameObject& heli, const std::vector<ObjectRef>& points, int& index, const enemies::FlightStyle& style,
             Animator* anim) {
    if (points.empty()) return;
    const int last = int(points.size()) - 1;
    // With four points, reaching the last raises index from 3 to 4. From then on point 3 is used
    // and index grows no further.
    const int i = index > last ? last : index;
    GameObject* p = points[std::size_t(i)].get();
    if (!p) return;
    if (enemies::flyTowards(heli, *p, style, time().deltaTime, anim) && index <= last) ++index;
}
}  // namespace

namespace enemies {

// Moves the helicopter by one frame and tells whether it is then within 0.5 of the point. Only the
// turn steers: "up" climbs vertically and "forward" keeps the present heading. Such a point must
// therefore lie on that line, or it is never reached and the list does not advance.
bool flyTowards(GameObject& heli, GameObject& point, const FlightStyle& style, float dt, Animator* anim) {
    Transform& t = heli.transform();
    const std::string& name = point.name();
    if (name == "up") {
        t.translate(Vec3::up() * (kClimbSpeed * dt), true);
    } else if (name == style.turnName) {
        // Turns towards the point by its local position (the points sit in a container at the
        // scene's origin), yaw only.
        Vec3 to = point.transform().localPosition() - t.position();
        to.y = 0;
        if (to.sqrLength() > 1e-6f) {
            Quat want = Quat::lookRotation(to.normalized());
            // Covers a share of the remaining angle each frame, so the turn slows as it nears the
            // heading. At a rate of 1 and a frame of 0.02 s, that is about 2 %.
            Vec3 e = slerp(t.rotation(), want, dt * style.turnRate).eulerAngles();
            t.setRotation(Quat::euler(0, e.y, 0));
        }
        t.translate(t.forward() * (kTurnFlightSpeed * dt), true);
        setAnim(anim, style.turnAnim);
    } else if (name == "forward") {
        setAnim(anim, 1);
        t.translate(t.forward() * (style.forwardPerFrame ? style.forwardSpeed : style.forwardSpeed * dt), true);
    }
    return distance(t.position(), point.transform().position()) <= kPointReach;
}

}  // namespace enemies

// ---- mission 6 ----------------------------------------------------------------------------------

void level6HelicopterAI::onEnable() {
    // An animator set in the scene takes precedence; the one on this object is only the fallback.
    if (!myAnimator) myAnimator = get<Animator>();
    if (Animator* a = myAnimator.get()) {
        a->setEnabled(true);
        a->setInteger("AnimValue", 0);
    }
    if (FlyingPoints.empty()) log::error("level6HelicopterAI on \"" + object().name() + "\": no FlyingPoints");
}

void level6HelicopterAI::onFrame() { flyList(object(), FlyingPoints, pointIndex, kMission6, myAnimator.get()); }

// ---- mission 9, escape ----------------------------------------------------------------------------

void Level9HelicopterFlyingAI::onEnable() {
    if (!myAnimator) myAnimator = get<Animator>();
    if (flyingPoints.empty()) log::error("Level9HelicopterFlyingAI on \"" + object().name() + "\": no flyingPoints");
}

void Level9HelicopterFlyingAI::onFrame() { flyList(object(), flyingPoints, index, kMission9, myAnimator.get()); }

// ---- mission 9, reinforcements ----------------------------------------------------------------------

void Level9HelicopterAI::onEnable() {
    if (!myAnimator) myAnimator = get<Animator>();
    if (!landingPoint || !myEnemy) log::error("Level9HelicopterAI on \"" + object().name() + "\": landingPoint and myEnemy must be set");
}

void Level9HelicopterAI::onFrame() {
    if (!enemies::mission::introEnded()) return;
    GameObject* land = landingPoint.get();
    if (!land) return;
    Transform& t = transform();
    const Vec3 to = land->transform().position();
    // moveTowards does not overshoot, so the distance falls steadily to 0 and both thresholds
    // below are passed in order: dust at 12, landing at 7.
    t.setPosition(moveTowards(t.position(), to, speed * time().deltaTime));
    const float d = distance(t.position(), to);
    if (d < 12)
        if (GameObject* dust = ActiveMyEffect.get()) dust->setActive(true);
    if (d < 7) {
        setAnim(myAnimator.get(), 3);
        // Down: the soldiers get out 3 s after it first touched, once (queued on every frame on
        // the ground, the call would run again on every frame from then on).
        if (!landed_) {
            landed_ = true;
            invoke("ActiveMyEnemy", 3);
        }
    }
}

// Disabling the component also ends the descent. From 7 units out it has 3 s left, so a speed
// below about 2.33 stops it short: at 2 it covers 6 units and hangs 1 away.
void Level9HelicopterAI::ActiveMyEnemy() {
    if (GameObject* e = myEnemy.get()) e->setActive(true);
    setEnabled(false);
}
