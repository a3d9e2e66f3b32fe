// Level7HostageAI: the hostage of mission 7 and the guard standing over him. Two seconds after the
// player's first shot the guard shoots the hostage (muzzle flash, blood, a body in his place) unless
// the player has killed the guard first; then the hostage ducks and lives. Whatever removes the
// hostage (the guard's shot or the player's own) activates the mission's failure object, which fails
// the mission a few seconds later, and lets the guard loose on the player.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"

class Level7HostageAI : public eng::Component {
public:
    std::string hostageHidingAnim;
    eng::ObjectRef myEnemy;  ///< the guard (an enemy with EnemypetrolAI, disabled at load)
    eng::TemplateRef muzzleFlashOfEnemy;
    eng::ObjectRef flashPos;
    eng::TemplateRef myRagdoll;
    eng::ObjectRef bloodProjector, myBlood;
    bool OneTimeShoot = true;
    std::string EnemyLookRightAnim, EnemyPointingTowardHostage;
    eng::ObjectRef Level7HostageMissionFailScenario;

    void StartPerformance();
    void StartLookRight();
    void PlayPointingAnim();

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    void releaseGuard();
};
