/*
 * Holds the agent's side of walking: it records where to go and registers with the world's
 * NavSystem while enabled. Requests only set fields and raise targetDirty_; no path is computed
 * here. Each call to the system is skipped in a world that has none.
 */
#include "engine/nav/nav_agent.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/nav/nav_system.h"

namespace eng {

ENG_COMPONENT(NavAgent) {
    t.field("speed", &NavAgent::speed);
    t.field("angularSpeed", &NavAgent::angularSpeed);
    t.field("acceleration", &NavAgent::acceleration);
    t.field("stoppingDistance", &NavAgent::stoppingDistance);
    t.field("radius", &NavAgent::radius);
    t.field("height", &NavAgent::height);
    t.field("isStopped", &NavAgent::isStopped);
    t.method("SetDestination", &NavAgent::setDestination);
    t.method("Stop", &NavAgent::stop);
    t.method("Resume", &NavAgent::resume);
}

namespace {
NavSystem* systemOf(const Component& c) { return c.object().world().system<NavSystem>(); }
}  // namespace

void NavAgent::onEnable() {
    // Set before registering, so the system starts with the position the object has now.
    lastWritten_ = transform().position();
    if (NavSystem* ns = systemOf(*this)) ns->addAgent(*this);
}

void NavAgent::onDisable() {
    if (NavSystem* ns = systemOf(*this)) ns->removeAgent(*this);
    // The destination fields stay as they are; only the motion is dropped.
    velocity_ = {};
}

bool NavAgent::setDestination(Vec3 target) {
    // A disabled agent refuses the target and keeps its former destination.
    if (!isActiveAndEnabled()) return false;
    // Code that sets the same destination every frame does not replan every frame.
    if (hasDestination_ && distance(destination_, target) < 1e-3f) return true;
    destination_ = target;
    hasDestination_ = true;
    targetDirty_ = true;
    arrived_ = false;
    // The straight-line distance stands in at first, so remainingDistance() does not report the
    // previous trip.
    remaining_ = distance(transform().position(), target);
    return true;
}

void NavAgent::resetPath() {
    hasDestination_ = false;
    targetDirty_ = true;
    arrived_ = false;
    remaining_ = 0;
}

void NavAgent::warp(Vec3 position) {
    // The transform moves first, so the system already sees the new position when told of the
    // jump.
    transform().setPosition(position);
    if (NavSystem* ns = systemOf(*this)) ns->warpAgent(*this);
}

}  // namespace eng
