/*
 * Drives an objective target through quiet patrol, flight and escape. ObjectiveAI holds the shared
 * steps, and its members alter them through traits() and a few virtual methods. Each frame onFrame
 * picks patrolStep or runStep by the alarm; both steer the agent towards a point and move on upon
 * arrival, patrolStep through a delayed call and runStep at once. Reaching the escape point leads
 * to doEscape, which ends the frame logic for good and calls the member's escape(); that takes the
 * agent out of action, moves the target away and queues ObjectiveFailed.
 */
#include "game/enemies/objective_ai.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/ui/graphic.h"
#include "game/enemies/clips.h"
#include "game/enemies/escape_camera.h"
#include "game/enemies/mission_link.h"
#include "game/enemies/waypath.h"

using namespace eng;
using enemies::Clips;

namespace {
// Works on copies with the height removed: (0, 5, 0) and (3, 9, 4) are 5 apart.
float groundDistance(Vec3 a, Vec3 b) {
    a.y = b.y = 0;
    return distance(a, b);
}
// Stays above zero for small distances too: 2 gives 1.5, while 0.4 gives 0.2 instead of a negative
// value.
float haltInside(float arrival) { return arrival > 0.5f ? arrival - 0.5f : arrival * 0.5f; }

GameObject* at(const std::vector<ObjectRef>& points, int i) {
    return i >= 0 && i < int(points.size()) ? points[std::size_t(i)].get() : nullptr;
}
GameObject* last(const std::vector<ObjectRef>& points) { return points.empty() ? nullptr : points.back().get(); }
}  // namespace

// ---- the family -----------------------------------------------------------------------------------

NavAgent* ObjectiveAI::agent() const { return navAgent.get(); }

bool ObjectiveAI::arrived(const GameObject* p) const {
    return p && groundDistance(transform().position(), p->transform().position()) <= stopDistance;
}
// At exactly stopDistance he has arrived but not escaped: with 2, a distance of 2 only arrives and
// 1.9 does both. A missing point meets neither test.
bool ObjectiveAI::escapedAt(const GameObject* p) const {
    return p && groundDistance(transform().position(), p->transform().position()) < stopDistance;
}

void ObjectiveAI::onEnable() {
    // Set-up runs once, so enabling him again later keeps his place on the route.
    if (initialised_) return;
    initialised_ = true;
    navAgent = get<NavAgent>();
    if (NavAgent* a = agent()) {
        a->speed = patrolspeed;
        a->stoppingDistance = haltInside(stopDistance);
        // A walking target gets currentDest instead as soon as patrolStep runs; a static one that
        // does not walk its route gets no other destination until runStep.
        if (GameObject* p = at(patrolPoints, 0)) a->setDestination(p->transform().position());
    }
    switch (traits().firstPatrol) {
    case FirstPatrol::Random:
        if (!patrolPoints.empty()) {
            // PatrolIndex is not moved by the draw, so the first SequentialPatrol takes the point
            // at PatrolIndex, whichever was drawn here.
            currentDest = patrolPoints[std::size_t(eng::random().range(0, int(patrolPoints.size())))];
            getInDestSelectionSequential = true;
        }
        break;
    case FirstPatrol::PatrolPointZero:
        if (!patrolPoints.empty()) {
            currentDest = patrolPoints[0];
            getInDestSelectionSequential = true;
        }
        break;
    case FirstPatrol::EscapePointZero:
        if (!runningPoints.empty()) {
            currentDest = runningPoints[0];
            getInDestSelectionSequential = true;
        }
        break;
    }
    // Comes last so that a member can replace the speed and destination set above, as
    // HeliObjectiveAI does.
    firstEnable();
}

void ObjectiveAI::SequentialPatrol() {
    // Also covers an empty list, since 0 >= 0 returns here. Otherwise the index wraps: three
    // points give 0, 1, 2, 0.
    if (PatrolIndex >= int(patrolPoints.size())) return;
    currentDest = patrolPoints[std::size_t(PatrolIndex)];
    PatrolIndex = PatrolIndex + 1 >= int(patrolPoints.size()) ? 0 : PatrolIndex + 1;
    getInDestSelectionSequential = true;
}

void ObjectiveAI::SequentialRun() {
    // No wrap here: after the last point currentDest and the lowered flag stay as they are, so a
    // quiet target waits there. RunIndex is then equal to the number of points, which runStep has
    // to bring back into range.
    if (RunIndex >= int(runningPoints.size())) return;
    currentDest = runningPoints[std::size_t(RunIndex)];
    getInDestSelectionSequential = true;
    RunIndex += 1;
}

void ObjectiveAI::onFrame() {
    const Traits tr = traits();
    if (tr.waitsForIntro && !enemies::mission::introEnded()) return;
    if (escaped_) return;  // out of reach: only the pending failure is left
    const bool alarm = enemies::mission::firstFire();
    if (!alarm) ActivateToRun = false;
    else if (!ActivateToRun) invoke("ActivationForRun", 0.75f);

    if (!alarm || !ActivateToRun) {
        // A static target that does not walk its route is left out, or one placed beside its
        // escape point would escape at once.
        if (tr.escapeBeforeAlarm && !(isStatic && !tr.walksRouteBeforeAlarm) && escapedAt(quietEscapePoint())) {
            doEscape();
            return;
        }
        patrolStep();
        return;
    }
    runStep();
}

void ObjectiveAI::runStep() {
    if (runningPoints.empty()) return;  // a scene error: a target with nowhere to run stays put
    const Traits tr = traits();
    const int count = int(runningPoints.size());
    // RunIndex may come from the scene or stand one past the end after SequentialRun. With four
    // points, 4 becomes 3 for a member that holds the last point and 0 for the others.
    if (tr.holdLastRunPoint && RunIndex >= count) RunIndex = count - 1;
    if (RunIndex < 0 || RunIndex >= count) RunIndex = 0;
    NavAgent* a = agent();
    if (a && a->enabled()) {
        if (GameObject* p = at(runningPoints, RunIndex)) a->setDestination(p->transform().position());
        // patrolStep may have stopped the agent at a patrol point; without this he would play the
        // run on the spot.
        a->resume();
    }
    Clips clips = Clips::of(object());
    clips.crossFade(runAnim, 0.01f);
    if (a) a->speed = runningSpeed;
    if (arrived(at(runningPoints, RunIndex))) {
        if (a) {
            a->resume();
            a->speed = runningSpeed;
        }
        // On arriving at point 3 of 0 to 3, a holding member keeps 3 and the others go back to 0.
        // The new destination is set in the same frame.
        if (tr.holdLastRunPoint) RunIndex = std::min(RunIndex + 1, count - 1);
        else RunIndex = RunIndex + 1 >= count ? 0 : RunIndex + 1;
        if (a && a->enabled())
            if (GameObject* p = at(runningPoints, RunIndex)) a->setDestination(p->transform().position());
    }
    // Tests the last point itself, not RunIndex, because arriving there may just have wrapped the
    // index to 0.
    if (escapedAt(last(runningPoints))) doEscape();
}

void ObjectiveAI::patrolStep() {
    const Traits tr = traits();
    if (isStatic && !tr.walksRouteBeforeAlarm) return;
    GameObject* dest = currentDest.get();
    if (!dest) return;
    NavAgent* a = agent();
    Clips clips = Clips::of(object());
    if (arrived(dest)) {
        // A lowered flag means the next point is already queued; without this check each frame of
        // the wait would queue another.
        if (!getInDestSelectionSequential) return;
        getInDestSelectionSequential = false;
        if (tr.walksRouteBeforeAlarm) {
            // The agent is not stopped and no idle pose is struck here, unlike on the patrol
            // circuit below.
            invoke("SequentialRun", waitForNextPoint);
            return;
        }
        invoke("SequentialPatrol", waitForNextPoint);
        if (a) a->stop();
        if (!StaticAnimations.empty())
            clips.crossFade(StaticAnimations[std::size_t(eng::random().range(0, int(StaticAnimations.size())))], 0.01f);
        return;
    }
    if (a) {
        // Undoes the stop made at the previous point.
        a->resume();
        a->speed = patrolspeed;
        if (a->enabled()) a->setDestination(dest->transform().position());
    }
    // Lets a hit reaction play out instead of being cut off by the walk.
    if (!clips.isPlaying(enemies::kHitClip)) clips.crossFade(walkAnim, 0.2f);
}

// No point means no quiet escape, so a member that sets escapeBeforeAlarm must override this.
GameObject* ObjectiveAI::quietEscapePoint() const { return nullptr; }

void ObjectiveAI::doEscape() {
    // Never cleared: onFrame returns early from now on, so escape() runs only once.
    escaped_ = true;
    // What the escape camera watches: the ride he took, or the point where he vanished.
    if (vehicle) EscapeCamera::lastEscape = vehicle;
    else if (Heli) EscapeCamera::lastEscape = Heli;
    else if (GameObject* p = last(runningPoints)) EscapeCamera::lastEscape = p->ref();
    escape();
}

// The escapes call this before placing him by hand, so that the agent no longer steers him.
void ObjectiveAI::disableAgent() {
    if (NavAgent* a = agent()) {
        a->stop();
        a->setEnabled(false);
    }
}

void ObjectiveAI::startVehicle() const {
    if (GameObject* v = vehicle.get())
        if (Waypath* mover = v->get<Waypath>()) mover->setEnabled(true);
}

// He is moved rather than removed, because removal would take the pending ObjectiveFailed with it.
void ObjectiveAI::hideBelowGround() {
    const Vec3 p = transform().position();
    transform().setPosition({p.x, -10000, p.z});
}

void ObjectiveAI::escape() {
    disableAgent();
    startVehicle();
    hideBelowGround();
    invoke("ObjectiveFailed", 5);
}

// If the mission is won during the delay, fail() returns without showing the banner.
void ObjectiveAI::ObjectiveFailed() { enemies::FailureBanner{CanvasFailedReason, objectiveFailReasonText}.fail(banner()); }

// ---- the members ----------------------------------------------------------------------------------

localization::Pair Level1ObjectiveAI::banner() const {
    return {"High priority target has escaped !", "高优先级目标逃脱了！"};
}

ObjectiveAI::Traits Level2ObjectiveAI::traits() const {
    Traits t;
    t.firstPatrol = FirstPatrol::PatrolPointZero;
    t.escapeBeforeAlarm = true;
    return t;
}
localization::Pair Level2ObjectiveAI::banner() const {
    return {"Agent S has delivered the package !", "代理已交付的包！"};
}
void Level2ObjectiveAI::firstEnable() { Clips::of(object()).setSpeed(runAnim, 2); }
// Before the alarm the end of the patrol list counts; once he runs, runStep tests the end of
// runningPoints instead.
GameObject* Level2ObjectiveAI::quietEscapePoint() const { return last(patrolPoints); }
void Level2ObjectiveAI::escape() {
    disableAgent();
    // Replaces startVehicle(), since the Waypath needs its stop flag cleared and its speed set as
    // well.
    if (GameObject* v = vehicle.get())
        if (Waypath* mover = v->get<Waypath>()) {
            mover->setEnabled(true);
            mover->isStopAtFifthPoint = false;
            mover->ChangeSpeed(4);
        }
    hideBelowGround();
    invoke("ObjectiveFailed", 5);
}

localization::Pair Level4ObjectiveAI::banner() const {
    return {"Agent X has escaped from the perimeter!", "代理已经从你的极限逃脱！"};
}
void Level4ObjectiveAI::firstEnable() {
    // Slows only the first pose in the list; any others keep their speed.
    if (!StaticAnimations.empty()) Clips::of(object()).setSpeed(StaticAnimations[0], 0.25f);
}
// A vehicle set in the scene is not started here, yet doEscape still hands it to the escape
// camera.
void Level4ObjectiveAI::escape() {
    disableAgent();
    hideBelowGround();
    invoke("ObjectiveFailed", 5);
}

localization::Pair Level5ObjectiveAI::banner() const {
    return {"Commander has fled from the base !", "指挥官已经从基础逃！"};
}
void Level5ObjectiveAI::escape() {
    disableAgent();
    hideBelowGround();
    invoke("ObjectiveFailed", 5);
}

// These settings belong together: currentDest starts on the escape route, SequentialRun leads him
// along it before the alarm, and its last point is tested in both states.
ObjectiveAI::Traits HeliObjectiveAI::traits() const {
    Traits t;
    t.firstPatrol = FirstPatrol::EscapePointZero;
    t.walksRouteBeforeAlarm = true;
    t.escapeBeforeAlarm = true;
    t.holdLastRunPoint = true;
    return t;
}
void HeliObjectiveAI::firstEnable() {
    if (NavAgent* a = agent()) {
        // He stands still until patrolStep or runStep sets a speed; a member that waits for the
        // intro reaches neither before it ends.
        a->speed = 0;
        // The empty check must come first, as std::clamp needs a valid range. With three points a
        // RunIndex of 7 gives point 2.
        if (GameObject* p = runningPoints.empty() ? nullptr
                            : runningPoints[std::size_t(std::clamp(RunIndex, 0, int(runningPoints.size()) - 1))].get())
            a->setDestination(p->transform().position());
    }
}
GameObject* HeliObjectiveAI::quietEscapePoint() const { return last(runningPoints); }
void HeliObjectiveAI::escape() {
    disableAgent();
    invoke("FlyHeli", 2);
    const Vec3 p = transform().position();
    transform().setPosition({p.x, boardingHeight, p.z});
    // Counted from the escape, not from the take-off: a delay of 7 s leaves 5 s of flight after
    // FlyHeli.
    invoke("ObjectiveFailed", failureDelay());
}
void HeliObjectiveAI::FlyHeli() {
    if (GameObject* h = Heli.get())
        if (Component* fly = h->getByTypeName(heliBehaviour())) fly->setEnabled(true);
}

ObjectiveAI::Traits Level6ObjectiveAI::traits() const {
    Traits t = HeliObjectiveAI::traits();
    t.waitsForIntro = true;
    return t;
}
localization::Pair Level6ObjectiveAI::banner() const { return {"Terrorist commander has escaped !", "恐怖指挥官逃脱！"}; }
// Read at the moment of escape: 10 s if the alarm has been raised, 5 s if he left unnoticed.
float Level6ObjectiveAI::failureDelay() const { return enemies::mission::firstFire() ? 10.0f : 5.0f; }

localization::Pair Level8ObjectiveAI::banner() const {
    return {"Terrorist leader has fled from the base !", "恐怖组织头目已经从基础逃！"};
}
void Level8ObjectiveAI::escape() {
    disableAgent();
    startVehicle();
    const Vec3 p = transform().position();
    transform().setPosition({p.x, boardingHeight, p.z});
    // Without a vehicle he is still lifted to boardingHeight, and the failure still follows.
    if (GameObject* v = vehicle.get()) object().setParent(v, true);
    invoke("ObjectiveFailed", 10);
}

localization::Pair Level9ObjectiveAI::banner() const {
    return {"Secret agent got the package and flied away!", "秘密特工得到了包，飞走了！"};
}

// ---- registration ---------------------------------------------------------------------------------

ENG_COMPONENT(ObjectiveAI) {
    t.field("isStatic", &ObjectiveAI::isStatic);
    t.field("patrolspeed", &ObjectiveAI::patrolspeed);
    t.field("runningSpeed", &ObjectiveAI::runningSpeed);
    t.field("walkAnim", &ObjectiveAI::walkAnim);
    t.field("runAnim", &ObjectiveAI::runAnim);
    t.field("patrolPoints", &ObjectiveAI::patrolPoints);
    t.field("runningPoints", &ObjectiveAI::runningPoints);
    t.field("PatrolIndex", &ObjectiveAI::PatrolIndex);
    t.field("RunIndex", &ObjectiveAI::RunIndex);
    t.field("stopDistance", &ObjectiveAI::stopDistance);
    t.field("waitForNextPoint", &ObjectiveAI::waitForNextPoint);
    t.field("StaticAnimations", &ObjectiveAI::StaticAnimations);
    t.field("CanvasFailedReason", &ObjectiveAI::CanvasFailedReason);
    t.field("objectiveFailReasonText", &ObjectiveAI::objectiveFailReasonText);
    // invoke() is given these names as strings, so a renamed method must change in both places.
    t.method("ActivationForRun", &ObjectiveAI::ActivationForRun);
    t.method("SequentialPatrol", &ObjectiveAI::SequentialPatrol);
    t.method("SequentialRun", &ObjectiveAI::SequentialRun);
    t.method("ObjectiveFailed", &ObjectiveAI::ObjectiveFailed);
}
ENG_COMPONENT(Level1ObjectiveAI) {
    t.base<ObjectiveAI>();
    t.field("vehicle", &ObjectiveAI::vehicle);
}
ENG_COMPONENT(Level2ObjectiveAI) {
    t.base<ObjectiveAI>();
    t.field("vehicle", &ObjectiveAI::vehicle);
}
ENG_COMPONENT(Level4ObjectiveAI) {
    t.base<ObjectiveAI>();
    t.field("vehicle", &ObjectiveAI::vehicle);
}
ENG_COMPONENT(Level5ObjectiveAI) {
    t.base<ObjectiveAI>();
    t.field("vehicle", &ObjectiveAI::vehicle);
}
ENG_COMPONENT(HeliObjectiveAI) {
    t.base<ObjectiveAI>();
    // Heli and vehicle are fields of ObjectiveAI, but each is registered only by the members that
    // use it.
    t.field("Heli", &ObjectiveAI::Heli);
    t.field("boardingHeight", &HeliObjectiveAI::boardingHeight);
    t.method("FlyHeli", &HeliObjectiveAI::FlyHeli);
}
ENG_COMPONENT(Level6ObjectiveAI) { t.base<HeliObjectiveAI>(); }
ENG_COMPONENT(Level8ObjectiveAI) {
    t.base<ObjectiveAI>();
    t.field("vehicle", &ObjectiveAI::vehicle);
    t.field("boardingHeight", &Level8ObjectiveAI::boardingHeight);
}
// The helicopter, boarding height and FlyHeli come from the HeliObjectiveAI registration.
ENG_COMPONENT(Level9ObjectiveAI) { t.base<HeliObjectiveAI>(); }
