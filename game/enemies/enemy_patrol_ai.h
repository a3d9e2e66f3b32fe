// EnemypetrolAI: an ordinary soldier's patrol and alert. Before the player's first shot it walks
// among its patrol points (at random, or once in order) and idles at each, or stands where it
// was placed. The first shot alerts every enemy at once: 0.75 s later each runs to its own fire
// position, stops, keeps turning to face the player and lets its FiringScript shoot. A
// sit-and-stand enemy hides for 4.4 s of every 6 s at its fire position and fires in between.
// The hit reaction "HitFromFront" holds every clip change and every shot while it plays.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace eng { class NavAgent; }
class FiringScript;

class EnemypetrolAI : public eng::Component {
public:
    std::vector<eng::ObjectRef> AllDestinations;
    eng::Ref<eng::NavAgent> navAgent;
    eng::ObjectRef currentDest;
    bool getInDestSelection = false;
    bool getInDestSelectionSequential = false;
    std::vector<std::string> StaticAnimations;
    std::string runAnim, walkAnim, fireAnim;
    int patrolPointLeastDelay = 2, patrolPointMostDelay = 5;
    float patrolspeed = 1.5f;
    float patrolPointDist = 3;
    eng::ObjectRef target;
    bool doTurn = false;
    eng::ObjectRef firePos;
    bool isStaticEnemy = false;
    float myTimer = 0;
    bool isLinearPathPatrol = false;
    int nextPoint = 0;
    float runningSpeed = 4;
    bool isSitStandEnemy = false;
    std::string SittingLookingAround;
    eng::ObjectRef healthDecreaserGO;
    bool ActivateForFire = false;
    eng::Ref<FiringScript> myFireScript;

    void SelectFirstDest();
    void SequentialPatrol();
    void ActivationForFire();
    void ActivateHealthDecreaser();

    void onEnable() override;
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    void patrolStep(bool hitReacting);
    void fireStep(bool hitReacting);
    void setFiring(bool on);
    bool sitStand() const;
};
