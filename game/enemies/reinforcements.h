// Bringing enemies in as others die: activation waves by the living count (SoldierActivation),
// an endless refill of three slots (InfiniteEnemyInstantiator), replacements paired with the
// enemies they follow (NewEnemyActivator), an enemy that wakes when another dies
// (ActivateMeAfterEnemyDeath), objects shown when their holder goes (TurnEnemiesOn), and a child
// object that swaps its enemy for a dead body (ChildEnemyDeathCode).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"

class SoldierActivation : public eng::Component {
public:
    std::vector<eng::ObjectRef> enemiesFirstActivation;
    eng::ObjectRef nextInstantiator;
    /// The living count at which an activator of this name fires; -1 for a name that never does.
    static int thresholdFor(const std::string& name);
    void onFrame() override;
};

class InfiniteEnemyInstantiator : public eng::Component {
public:
    std::vector<eng::TemplateRef> MoverEnemy;
    std::vector<eng::ObjectRef> positions;
    std::vector<eng::ObjectRef> EnemyInstantiated;
    static int InstempNum;
    void onFrame() override;
};

class NewEnemyActivator : public eng::Component {
public:
    bool activationAfterDeath = false;
    std::vector<eng::ObjectRef> enemyToBeReplaced;
    std::vector<eng::ObjectRef> replaceWithEnemy;
    bool SetActiveTrue = false;
    void onFrame() override;
};

class ActivateMeAfterEnemyDeath : public eng::Component {
public:
    eng::ObjectRef deathAwaitedEnemy;
    void onFrame() override;

private:
    bool done_ = false;
};

class TurnEnemiesOn : public eng::Component {
public:
    std::vector<eng::ObjectRef> TurnItOn;
    void onDestroy() override;
};

class ChildEnemyDeathCode : public eng::Component {
public:
    eng::ObjectRef enemyToBeDestroyed;
    eng::TemplateRef DeadBodyReplacement;
    eng::Vec3 myScale{1, 1, 1};
    bool stopTank = false;
    eng::TemplateRef bloodPrefab;
    eng::ObjectRef bloodEffect;
    void onStart() override;
};
