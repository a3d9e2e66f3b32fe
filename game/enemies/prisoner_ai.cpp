/*
 * Drives the prisoner from three mission facts read each frame: whether counted enemies remain,
 * whether the player has fired, and whether the lock is broken. With no enemies left he cowers or
 * walks out; otherwise he keeps to the first prison point, or runs between random ones once
 * shooting has begun and the lock still holds. The nav agent does the moving, while this code sets
 * destinations and picks clips.
 */
#include "game/enemies/prisoner_ai.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/nav/nav_agent.h"
#include "game/enemies/clips.h"
#include "game/enemies/mission_link.h"

using namespace eng;
namespace m = enemies::mission;

ENG_COMPONENT(PrisonerAI) {
    t.field("patrolPointsInsidePrison", &PrisonerAI::patrolPointsInsidePrison);
    t.field("selectNextPt", &PrisonerAI::selectNextPt);
    t.field("runInside", &PrisonerAI::runInside);
    t.field("afraidAnims", &PrisonerAI::afraidAnims);
    t.field("AfterMissionCompletePoint", &PrisonerAI::AfterMissionCompletePoint);
    t.field("door", &PrisonerAI::door);
    t.field("lockGO", &PrisonerAI::lockGO);
    t.method("selectNextPtTrue", &PrisonerAI::selectNextPtTrue);
}

namespace {
constexpr const char* kWalk = "maleWalk";
constexpr const char* kDoorClip = "DoorOpening";
constexpr float kArrival = 0.5f;
constexpr float kWalkOutSpeed = 1.8f;
constexpr float kNextPointDelay = 5;

// Ignores height, so a waypoint placed above or below the prisoner's pivot can still count as
// reached.
float groundDistance(Vec3 a, Vec3 b) {
    a.y = b.y = 0;
    return distance(a, b);
}
}  // namespace

bool PrisonerAI::lockBroken() { return m::lockBroken(); }

void PrisonerAI::onEnable() {
    myAgent = get<NavAgent>();
    // The flag belongs to the mission, not to this object, so enabling the prisoner also clears a
    // broken lock.
    m::lockBroken() = false;
    // Only reports the problem; the frame code checks each reference itself and skips what is
    // missing.
    if (patrolPointsInsidePrison.empty() || !AfterMissionCompletePoint || !door || !lockGO)
        log::error("PrisonerAI on \"" + object().name() +
                   "\": patrolPointsInsidePrison, AfterMissionCompletePoint, door and lockGO must all be set");
}

void PrisonerAI::goTo(Vec3 p) {
    if (NavAgent* a = myAgent.get()) a->setDestination(p);
}

void PrisonerAI::playClip(const std::string& clip) {
    enemies::Clips::of(object()).play(clip);
}

bool PrisonerAI::near(const ObjectRef& point, float radius) const {
    GameObject* p = point.get();
    // A missing point never counts as near.
    return p && groundDistance(transform().position(), p->transform().position()) <= radius;
}

void PrisonerAI::onFrame() {
    const bool enemiesLeft = m::enemyRoots() > 0;
    const bool broken = m::lockBroken();
    GameObject* cell0 = patrolPointsInsidePrison.empty() ? nullptr : patrolPointsInsidePrison.front().get();

    // The lock is in sight only while nobody is left to stop the prisoner walking out; when
    // reinforcements arrive it is out of reach again.
    if (GameObject* lock = lockGO.get()) lock->setActive(!enemiesLeft || broken);

    if (!enemiesLeft) {
        if (broken) {
            if (NavAgent* a = myAgent.get()) a->speed = kWalkOutSpeed;
            playClip(kWalk);
            if (GameObject* out = AfterMissionCompletePoint.get()) goTo(out->transform().position());
        } else {
            playClip(afraid());
        }
    } else if (!m::firstFire() || broken) {
        // Also reached when enemies arrive after the lock was broken: he then returns to the first
        // point instead of walking out.
        if (cell0) {
            goTo(cell0->transform().position());
            playClip(groundDistance(transform().position(), cell0->transform().position()) <= kArrival ? afraid() : kWalk);
        }
    } else {
        // selectNextPt lets one draw through every five seconds, whether or not he has arrived.
        // The upper bound is exclusive, so three points give 0 to 2, and the same point may come
        // up again.
        if (selectNextPt && !patrolPointsInsidePrison.empty()) {
            selectNextPt = false;
            invoke("selectNextPtTrue", kNextPointDelay);
            currentDest = eng::random().range(0, int(patrolPointsInsidePrison.size()));
            if (GameObject* p = patrolPointsInsidePrison[std::size_t(currentDest)].get()) goTo(p->transform().position());
        }
        // currentDest starts at 0, which is out of range for an empty list.
        if (currentDest >= 0 && currentDest < int(patrolPointsInsidePrison.size()))
            playClip(near(patrolPointsInsidePrison[std::size_t(currentDest)], kArrival) ? afraid() : runInside);
    }

    if (broken)
        if (GameObject* d = door.get()) enemies::Clips::of(*d).play(kDoorClip);

    // Comes last so that it replaces the walk clip chosen above once he has reached the exit
    // point.
    if (near(AfterMissionCompletePoint, kArrival)) playClip(afraid());
}
