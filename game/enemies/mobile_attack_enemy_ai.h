// MobileAttackEnemyAI: an attacker that runs between attack points and strikes a random attack
// pose at each, turning to the player; a hit while it holds a point sends it running to a random
// point 0.1 s later. Starting it counts as the alarm. It freezes once the mission is over.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/data/assets.h"

namespace eng { class NavAgent; }

class MobileAttackEnemyAI : public eng::Component {
public:
    std::vector<eng::ObjectRef> attackPoints;
    eng::Ref<eng::NavAgent> navAgent;
    eng::ObjectRef currentDest;
    std::vector<std::string> AttackAnimations;
    std::string runAnim;
    int AttackPointLeastDelay = 2, AttackPointMostDelay = 5;
    bool getInDestSelection = false, getInDestSelectionSequential = false;
    float patrolspeed = 1.5f;
    float patrolPointDist = 3;
    eng::ObjectRef target;
    bool doTurn = false;
    bool isLinearPathFollow = false;
    int nextPoint = 0;
    eng::SoundRef fireSound;
    bool startFireAudioLoop = true;

    void SelectRandomAttackPoint();
    void SelectLinearAttackPoint();
    void startFireAudioLoopTrue() { startFireAudioLoop = true; }

    void onStart() override;
    void onFrame() override;

private:
    void shotSound();
};
