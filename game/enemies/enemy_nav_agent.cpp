/*
 * Walks an object straight toward its destination each frame, ignoring height differences, and
 * turns it along the way. It does nothing until a destination is set or while stopped.
 */
#include "game/enemies/enemy_nav_agent.h"
#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

using namespace eng;

ENG_COMPONENT(EnemyNavAgent) {
    t.field("speed", &EnemyNavAgent::speed);
    t.field("stoppingDistance", &EnemyNavAgent::stoppingDistance);
    t.field("angularSpeed", &EnemyNavAgent::angularSpeed);
    t.field("isStopped", &EnemyNavAgent::isStopped);
}

float EnemyNavAgent::remainingDistance() const {
    Vec3 d = destination_ - transform().position();
    d.y = 0;
    return d.length();
}

void EnemyNavAgent::onFrame() {
    if (!hasDestination_ || isStopped) return;
    Transform& tr = transform();
    Vec3 pos = tr.position();
    Vec3 to = destination_ - pos;
    to.y = 0;
    float left = to.length();
    // Stop a little inside the stopping distance, so that an arrival test against the same
    // radius is always met.
    float stopAt = std::max(0.0f, stoppingDistance - 0.1f);
    // The small limit also prevents a division by zero when the stopping distance is 0.
    if (left <= stopAt || left < 1e-4f) return;
    float dt = time().deltaTime;
    // The cap prevents overshoot: with stoppingDistance 2 and 2.0 left, the step is at most 0.1.
    float step = std::min(speed * dt, left - stopAt);
    Vec3 dir = to / left;
    tr.setPosition(pos + dir * step);
    Quat face = Quat::lookRotation(dir, Vec3::up());
    tr.setRotation(rotateTowards(tr.rotation(), face, angularSpeed * dt));
}
