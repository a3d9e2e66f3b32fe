// One-step scene components around enemies: remove a stand-in soldier as the scene is made
// (deleteFakeEnemy), switch one off when first enabled (SetMyFakeEnemyFalse), detach an object
// from its parent keeping its place (ImpEnemyTasks), and drift an object toward a point by a fixed
// share of the way each frame, scaled by the game speed (MoveFromPoint).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

class deleteFakeEnemy : public eng::Component {
public:
    eng::ObjectRef myFake;
    void onCreate() override;
};

class SetMyFakeEnemyFalse : public eng::Component {
public:
    eng::ObjectRef MyFakeEnemy;
    void onEnable() override;

private:
    bool done_ = false;
};

class ImpEnemyTasks : public eng::Component {
public:
    void onEnable() override;

private:
    bool done_ = false;
};

class MoveFromPoint : public eng::Component {
public:
    eng::Vec3 movetothisPoint;
    void onFrame() override;
};
