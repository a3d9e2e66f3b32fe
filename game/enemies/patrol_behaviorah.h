// PatrolBehaviorah: a simple patrol walker without alert. It walks straight to each patrol point
// in turn, waits there (the drawn time minus one second) and goes on, wrapping round. Its steps
// are virtual so that a variant can change one of them.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

enum class PatrolBehaviorState { MovingToNextPatrolPoint = 0, WaitingForNextMove = 1 };

class PatrolBehaviorah : public eng::Component {
public:
    std::vector<eng::ObjectRef> patrolPoints;
    float patrolWalkSpeed = 1.5f;
    float delayAtPatrolPointMin = 2, delayAtPatrolPointMax = 5;
    PatrolBehaviorState patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
    int patrolPointIndex = 0;
    float timeToWaitBeforeNextMove = -1;
    eng::Vec3 rotatePlane{};

    virtual eng::GameObject* GetCurrentDestination();
    virtual void ChooseNextDestination();
    virtual void UpdateMovingToNextPatrolPoint();
    virtual void UpdateWaitingForNextMove();

    void onStart() override;
    void onFrame() override;
};

/// Enemy: a free runner that picks a far-off random target now and then and runs at it.
class Enemy : public eng::Component {
public:
    eng::ObjectRef Myself;
    float Speed = 3;
    eng::Vec3 targetPosition{};
    int timethink = 0;
    void onStart() override;
    void onFrame() override;
};
