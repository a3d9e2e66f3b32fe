/*
 * Alternates a vehicle between driving to a randomly drawn destination and waiting there.
 * SelectFirstDest draws the target, onFrame steers to it and, on arrival, schedules the next draw.
 * getInDestSelection joins the two: it is true from a draw until the arrival has been handled.
 */
#include "game/enemies/vehicles_ai.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"

using namespace eng;

ENG_COMPONENT(VehiclesAi) {
    t.field("AllDestinations", &VehiclesAi::AllDestinations);
    t.field("patrolPointLeastDelay", &VehiclesAi::patrolPointLeastDelay);
    t.field("patrolPointMostDelay", &VehiclesAi::patrolPointMostDelay);
    t.field("patrolspeed", &VehiclesAi::patrolspeed);
    t.field("patrolPointDist", &VehiclesAi::patrolPointDist);
    t.field("isStaticEnemy", &VehiclesAi::isStaticEnemy);
    t.method("SelectFirstDest", &VehiclesAi::SelectFirstDest);
}

void VehiclesAi::onEnable() {
    // A static vehicle gets no draw here, so currentDest stays as it was and onFrame returns early
    // while it is empty.
    if (!isStaticEnemy) invoke("SelectFirstDest", 0);
    navAgent = get<NavAgent>();
    if (NavAgent* a = navAgent.get()) a->speed = patrolspeed;
}

void VehiclesAi::SelectFirstDest() {
    if (AllDestinations.empty()) return;
    // The upper bound is exclusive, which keeps the index in the list. The same destination can
    // come up twice in a row; the vehicle then simply waits again.
    currentDest = AllDestinations[std::size_t(eng::random().range(0, int(AllDestinations.size())))];
    getInDestSelection = true;
}

void VehiclesAi::onFrame() {
    GameObject* dest = currentDest.get();
    if (!dest) return;  // before its first destination the vehicle stands still
    NavAgent* agent = navAgent.get();
    // Arrival is judged on the ground plane: the mesh lifts the vehicle a little above markers.
    Vec3 here = transform().position(), there = dest->transform().position();
    here.y = there.y = 0;
    if (distance(here, there) <= patrolPointDist) {
        // Without this flag each frame spent near the point would schedule another draw.
        if (getInDestSelection) {
            // A whole number of seconds, least .. most - 1.
            int lo = patrolPointLeastDelay, hi = std::max(patrolPointLeastDelay + 1, patrolPointMostDelay);
            invoke("SelectFirstDest", float(eng::random().range(lo, hi)));
            getInDestSelection = false;
            if (agent) agent->isStopped = true;
        }
    } else if (agent) {
        // Undoes the stop made at the last arrival, or the agent would ignore the new destination.
        agent->isStopped = false;
        agent->speed = patrolspeed;
        agent->setDestination(dest->transform().position());
    }
}
