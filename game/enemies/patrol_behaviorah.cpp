/*
 * Moves two unrelated kinds of walker by writing their transforms each frame. PatrolBehaviorah
 * alternates between two states: the moving step heads for the current point and draws a wait on
 * arrival, and the waiting step turns the object, counts down and advances the index. Enemy keeps
 * a random target and a frame counter and runs straight at the target.
 */
#include "game/enemies/patrol_behaviorah.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/enemies/clips.h"

using namespace eng;

ENG_COMPONENT(PatrolBehaviorah) {
    t.field("patrolPoints", &PatrolBehaviorah::patrolPoints);
    t.field("patrolWalkSpeed", &PatrolBehaviorah::patrolWalkSpeed);
    t.field("delayAtPatrolPointMin", &PatrolBehaviorah::delayAtPatrolPointMin);
    t.field("delayAtPatrolPointMax", &PatrolBehaviorah::delayAtPatrolPointMax);
}

void PatrolBehaviorah::onStart() {
    patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
    patrolPointIndex = 0;
    timeToWaitBeforeNextMove = -1;
}

// Returns null for an empty list, an index out of range or a point that is gone; the moving step
// then leaves the walker where it is.
GameObject* PatrolBehaviorah::GetCurrentDestination() {
    if (patrolPointIndex < 0 || patrolPointIndex >= int(patrolPoints.size())) return nullptr;
    return patrolPoints[std::size_t(patrolPointIndex)].get();
}

void PatrolBehaviorah::ChooseNextDestination() {
    if (patrolPoints.empty()) return;
    // Wraps round: with three points, index 2 goes to (2 + 1) % 3 = 0.
    patrolPointIndex = (patrolPointIndex + 1) % int(patrolPoints.size());
}

void PatrolBehaviorah::UpdateMovingToNextPatrolPoint() {
    GameObject* dest = GetCurrentDestination();
    if (!dest) return;
    Transform& tr = transform();
    Vec3 to = dest->transform().position() - tr.position();
    // Facing comes first because the step below runs along local forward. The length test avoids
    // normalizing a zero vector when the walker stands on the point.
    if (to.sqrLength() > 1e-8f) tr.setForward(to.normalized());
    tr.translate(Vec3::forward() * (patrolWalkSpeed * eng::time().deltaTime));
    if (distance(tr.position(), dest->transform().position()) < 0.5f) {
        timeToWaitBeforeNextMove = eng::random().range(delayAtPatrolPointMin, delayAtPatrolPointMax);
        patrolBehaviorState = PatrolBehaviorState::WaitingForNextMove;
    }
}

void PatrolBehaviorah::UpdateWaitingForNextMove() {
    Transform& tr = transform();
    // At the third point the walker turns gradually towards the first one; at the others its yaw
    // is pinned to 20 degrees while pitch and roll are kept.
    if (patrolPointIndex == 2) {
        if (!patrolPoints.empty() && patrolPoints[0]) {
            Vec3 to = patrolPoints[0]->transform().position() - tr.position();
            if (to.sqrLength() > 1e-8f)
                tr.setRotation(slerp(tr.rotation(), Quat::lookRotation(to), eng::time().deltaTime * 0.5f));
        }
    } else {
        Vec3 e = tr.eulerAngles();
        rotatePlane = {e.x, 20, e.z};
        tr.setEulerAngles(rotatePlane);
    }
    timeToWaitBeforeNextMove -= eng::time().deltaTime;
    // The wait ends below 1, not 0, so a draw of 3.5 holds the walker for about 2.5 s.
    if (timeToWaitBeforeNextMove < 1) {
        ChooseNextDestination();
        patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
    }
}

void PatrolBehaviorah::onFrame() {
    if (patrolBehaviorState == PatrolBehaviorState::MovingToNextPatrolPoint) UpdateMovingToNextPatrolPoint();
    else UpdateWaitingForNextMove();
}

ENG_COMPONENT(Enemy) {
    t.field("Myself", &Enemy::Myself);
    t.field("Speed", &Enemy::Speed);
}

void Enemy::onStart() {
    if (GameObject* me = Myself.get()) enemies::Clips::of(*me).crossFade("Run", 0.3f);
}

void Enemy::onFrame() {
    if (GameObject* me = Myself.get()) enemies::Clips::of(*me).crossFade("Run", 0.3f);
    // timethink counts frames, not seconds: a draw of 300 lasts about 5 s at 60 frames per second.
    // It starts at 0, so the first frame picks a target.
    if (timethink <= 0) {
        targetPosition = {float(eng::random().range(-200, 200)), 0, float(eng::random().range(-200, 200))};
        timethink = eng::random().range(100, 500);
    } else {
        --timethink;
    }
    Transform& tr = transform();
    Vec3 tp = targetPosition;
    // Taking the runner's own height keeps both the turn and the movement level.
    tp.y = tr.position().y;
    Vec3 dir = tp - tr.position();
    float dt = eng::time().deltaTime;
    if (dir.sqrLength() > 1e-8f)
        tr.setRotation(lerp(tr.rotation(), Quat::lookRotation(dir.normalized()), dt * 5));
    tr.setPosition(moveTowards(tr.position(), tp, Speed * dt));
}
