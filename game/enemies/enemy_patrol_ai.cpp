/*
 * Runs a soldier as a per-frame choice between patrolling and fighting, switched by the
 * mission-wide first-fire flag. Selection methods, partly called through delayed invokes by name,
 * store the next point and raise a pending flag; patrolStep walks there and lowers the flag on
 * arrival. Once alerted, onFrame steers to the fire position and enables or disables the
 * FiringScript, which does the actual shooting. Movement goes through the NavAgent, while
 * onPhysicsStep turns the body whenever onFrame has left doTurn set.
 */
#include "game/enemies/enemy_patrol_ai.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/enemies/clips.h"
#include "engine/nav/nav_agent.h"
#include "game/enemies/firing_script.h"
#include "game/enemies/mission_link.h"

using namespace eng;
using enemies::Clips;

namespace {
// Arrival is judged on the ground plane: the walkable mesh lifts a soldier a little above a marker
// placed on the terrain, and that height must not keep him from reaching it.
float groundDistance(Vec3 a, Vec3 b) {
    a.y = b.y = 0;
    return distance(a, b);
}
// The agent halts a little inside the arrival radius, so the arrival test is always met.
float haltInside(float arrival) { return arrival > 0.5f ? arrival - 0.5f : arrival * 0.5f; }
}  // namespace

ENG_COMPONENT(EnemypetrolAI) {
    t.field("AllDestinations", &EnemypetrolAI::AllDestinations);
    t.field("StaticAnimations", &EnemypetrolAI::StaticAnimations);
    t.field("runAnim", &EnemypetrolAI::runAnim);
    t.field("walkAnim", &EnemypetrolAI::walkAnim);
    t.field("fireAnim", &EnemypetrolAI::fireAnim);
    t.field("patrolPointLeastDelay", &EnemypetrolAI::patrolPointLeastDelay);
    t.field("patrolPointMostDelay", &EnemypetrolAI::patrolPointMostDelay);
    t.field("patrolspeed", &EnemypetrolAI::patrolspeed);
    t.field("patrolPointDist", &EnemypetrolAI::patrolPointDist);
    t.field("firePos", &EnemypetrolAI::firePos);
    t.field("isStaticEnemy", &EnemypetrolAI::isStaticEnemy);
    t.field("isLinearPathPatrol", &EnemypetrolAI::isLinearPathPatrol);
    t.field("runningSpeed", &EnemypetrolAI::runningSpeed);
    t.field("isSitStandEnemy", &EnemypetrolAI::isSitStandEnemy);
    t.field("SittingLookingAround", &EnemypetrolAI::SittingLookingAround);
    t.field("healthDecreaserGO", &EnemypetrolAI::healthDecreaserGO);
    t.method("SelectFirstDest", &EnemypetrolAI::SelectFirstDest);
    t.method("SequentialPatrol", &EnemypetrolAI::SequentialPatrol);
    t.method("ActivationForFire", &EnemypetrolAI::ActivationForFire);
    t.method("ActivateHealthDecreaser", &EnemypetrolAI::ActivateHealthDecreaser);
}

bool EnemypetrolAI::sitStand() const { return isSitStandEnemy || object().name() == "SitStandEnemy"; }

void EnemypetrolAI::setFiring(bool on) {
    if (FiringScript* f = myFireScript.get()) f->setEnabled(on);
}

void EnemypetrolAI::onEnable() {
    // Random patrols pick a fresh point at each enabling. A static soldier gets one too, but
    // patrolStep returns before using it.
    if (!isLinearPathPatrol) invoke("SelectFirstDest", 0);
    navAgent = get<eng::NavAgent>();
    if (eng::NavAgent* a = navAgent.get()) {
        a->speed = patrolspeed;
        // The default radius 3 halts the agent at 2.5, and a radius of 0.4 would halt it at 0.2.
        // The same distance serves the run to the fire position.
        a->stoppingDistance = haltInside(patrolPointDist);
    }
    myFireScript = get<FiringScript>();
}

void EnemypetrolAI::onStart() {
    if (!isStaticEnemy && !isLinearPathPatrol) invoke("SelectFirstDest", 0);
    navAgent = get<eng::NavAgent>();
    if (eng::NavAgent* a = navAgent.get()) a->speed = patrolspeed;
    myTimer = 0;
    doTurn = false;
    // Takes the first point at once; the later ones are requested by patrolStep after each
    // arrival.
    if (isLinearPathPatrol) SequentialPatrol();
    Clips c = Clips::of(object());
    c.setSpeed(walkAnim, eng::random().coin() ? 1.1f : 0.9f);
    ActivateForFire = false;
    c.setSpeed(fireAnim, 0.7f);
    if (!SittingLookingAround.empty()) c.setSpeed(SittingLookingAround, 0.4f);
    myFireScript = get<FiringScript>();
}

void EnemypetrolAI::SelectFirstDest() {
    if (AllDestinations.empty()) return;
    // The upper bound of the integer range is exclusive, so the index stays inside the list. The
    // current point may be drawn again.
    currentDest = AllDestinations[std::size_t(eng::random().range(0, int(AllDestinations.size())))];
    getInDestSelection = true;
}

void EnemypetrolAI::SequentialPatrol() {
    // With three points the calls take indices 0, 1 and 2. A fourth leaves currentDest and the
    // lowered flag alone, so the soldier stays idling at the last point.
    if (nextPoint >= int(AllDestinations.size())) return;  // a linear patrol ends at its last point
    currentDest = AllDestinations[std::size_t(nextPoint)];
    ++nextPoint;
    getInDestSelectionSequential = true;
}

void EnemypetrolAI::ActivationForFire() {
    ActivateForFire = true;
    // A fire position that carries its own agent is frozen and detached, otherwise it could keep
    // moving while the soldier runs to it. Repeated calls only set the same state again.
    if (GameObject* f = firePos.get())
        if (auto* a = f->get<eng::NavAgent>()) {
            a->setEnabled(false);
            f->setParent(nullptr, true);
        }
}

void EnemypetrolAI::ActivateHealthDecreaser() {
    setFiring(true);
    if (GameObject* h = healthDecreaserGO.get()) h->setActive(true);
}

void EnemypetrolAI::onFrame() {
    Clips clips = Clips::of(object());
    bool hit = clips.isPlaying(enemies::kHitClip);
    if (!enemies::mission::firstFire()) {
        // Clearing the flag here makes the next alert go through its delay again.
        ActivateForFire = false;
        patrolStep(hit);
        return;
    }
    if (!ActivateForFire) {
        invoke("ActivationForFire", 0.75f);
        // The patrol carries on during the delay, so the soldier does not freeze between the shot
        // and his reaction.
        patrolStep(hit);
        return;
    }
    if (isStaticEnemy) {
        doTurn = true;
        if (!hit) clips.crossFade(fireAnim, 0.2f);
        if (healthDecreaserGO) invoke("ActivateHealthDecreaser", 5);
        // Stays enabled even during a hit reaction, because FiringScript itself refuses to shoot
        // while the hit clip plays.
        setFiring(true);
        return;
    }
    eng::NavAgent* agent = navAgent.get();
    GameObject* fp = firePos.get();
    if (agent) {
        agent->isStopped = false;
        agent->speed = runningSpeed;
    }
    clips.setSpeed(runAnim, 0.85f);
    // Requested on every alerted frame, even at the fire position, where a later call in the same
    // frame switches back to the fire or sitting clip. This relies on a clip displaced and
    // restored within one frame keeping its time; otherwise the fire clip would restart every
    // frame and never pass the 0.15 mark that FiringScript waits for.
    if (!hit) clips.crossFade(runAnim, 0.2f);
    if (!fp) {  // a moving enemy without a fire position is a scene error: it holds its fire
        setFiring(false);
        return;
    }
    Vec3 fpPos = fp->transform().position();
    if (agent) agent->setDestination(fpPos);
    if (groundDistance(transform().position(), fpPos) > patrolPointDist) {
        doTurn = false;
        setFiring(false);
        return;
    }
    // Must come after the reset above, which releases the agent on every frame so that a soldier
    // can run again if his fire position moves away.
    if (agent) agent->isStopped = true;
    doTurn = true;
    // Counts only time spent at the fire position, so running there does not use up the hiding
    // phase.
    myTimer += eng::time().deltaTime;
    if (!sitStand()) {
        fireStep(hit);
        return;
    }
    if (myTimer > 0 && myTimer < 4.4f) {
        clips.setSpeed(SittingLookingAround, 0.5f);
        clips.crossFade(SittingLookingAround, 0.2f);
        if (SittingLookingAround == enemies::kHideClip) setFiring(false);
        else setFiring(!hit);  // a sitting fire clip of another name shoots from cover
    } else if (myTimer > 4.4f && myTimer < 6) {
        fireStep(hit);
        if (healthDecreaserGO) invoke("ActivateHealthDecreaser", 0);
    } else {
        // Restarts the cycle: a timer of 6.01 becomes 0, and the next frame's time puts it back in
        // the hiding phase.
        myTimer = 0;
        setFiring(false);
    }
}

void EnemypetrolAI::fireStep(bool hit) {
    if (!hit) {
        Clips::of(object()).crossFade(fireAnim, 0.2f);
        setFiring(true);
    } else {
        setFiring(false);
    }
}

void EnemypetrolAI::patrolStep(bool hit) {
    if (isStaticEnemy) {
        setFiring(false);
        return;
    }
    // A reference, so clearing it below lowers the member flag that the matching selection method
    // raises again.
    bool& pending = isLinearPathPatrol ? getInDestSelectionSequential : getInDestSelection;
    const char* reselect = isLinearPathPatrol ? "SequentialPatrol" : "SelectFirstDest";
    float idleFade = isLinearPathPatrol ? 0.01f : 0.2f;
    GameObject* dest = currentDest.get();
    if (!dest) {
        setFiring(false);
        return;
    }
    eng::NavAgent* agent = navAgent.get();
    Clips clips = Clips::of(object());
    if (groundDistance(transform().position(), dest->transform().position()) <= patrolPointDist) {
        // Lets one arrival request one new point; without the flag, each frame spent at the point
        // would queue another selection and change the idle clip.
        if (pending) {
            // Whole seconds with the upper bound left out: the defaults 2 and 5 wait 2, 3 or 4
            // seconds. If the same point is drawn again, the soldier idles there for another
            // delay.
            invoke(reselect, float(eng::random().range(patrolPointLeastDelay, patrolPointMostDelay)));
            pending = false;
            if (agent) agent->isStopped = true;
            if (!StaticAnimations.empty())
                clips.crossFade(StaticAnimations[std::size_t(eng::random().range(0, int(StaticAnimations.size())))],
                                idleFade);
        }
    } else {
        if (agent) {
            agent->isStopped = false;
            agent->speed = patrolspeed;
            agent->setDestination(dest->transform().position());
        }
        if (!hit) clips.crossFade(walkAnim, 0.2f);
        doTurn = false;
    }
    setFiring(false);
}

void EnemypetrolAI::onPhysicsStep() {
    target = eng::find("Player");
    if (!doTurn) return;
    Transform& tr = transform();
    if (GameObject* p = target.get()) {
        Vec3 to = p->transform().position() - tr.position();
        // Each step covers a share of the remaining angle, 0.12 at a step of 0.02 s, so the turn
        // slows as it closes. A direction of almost no length is skipped because it gives no
        // rotation.
        if (to.sqrLength() > 1e-6f)
            tr.setRotation(slerp(tr.rotation(), Quat::lookRotation(to, Vec3::up()), eng::time().deltaTime * 6));
    }
    // Keeps only the heading; a player standing higher or lower would otherwise tilt the whole
    // body.
    Vec3 e = tr.eulerAngles();
    tr.setEulerAngles({0, e.y, 0});
}
