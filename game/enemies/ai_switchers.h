// Small companions that switch behaviours on an enemy: EnemyAISwitcher hands an alerted enemy
// from its patrol behaviour to the mobile attacker (once, or alternating at random intervals);
// ActiveEnemyAISwitcher turns that switcher on at the alarm or when a first point is reached;
// ActivateAI wakes a carried enemy when it reaches the end of its path.
#pragma once

#include "engine/core/component.h"

class EnemyAISwitcher : public eng::Component {
public:
    bool OnlyOneTimeSwitchAI = false;
    bool BothAIAlternateSwitch = false;
    float AIswitchMinTime = 5, AIswitchMaxTime = 10;
    void AlternateAIswitch();
    void onStart() override;
    void onFrame() override;
};

class ActiveEnemyAISwitcher : public eng::Component {
public:
    eng::Ref<EnemyAISwitcher> myAIswitcher;
    bool WantToSwitchBtwAIs = false;
    eng::ObjectRef firstPointToReach;
    void onStart() override;
    void onFrame() override;
};

class ActivateAI : public eng::Component {
public:
    eng::ObjectRef endPoint;  ///< the enemy being carried
    void onFrame() override;
};
