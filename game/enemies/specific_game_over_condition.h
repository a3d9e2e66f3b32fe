// SpecificGameOverCondition: a lookout who raises the alarm if the player waits too long. For
// 35 s he keeps his patrol behaviour off; then he walks to "SeePlayerPoint", looks around for
// 7 s, turns to the player with a warning for 2 s and sets off the alarm for the whole mission.
// Once the player has fired he becomes an ordinary patrolling soldier.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class NavAgent;
}

class SpecificGameOverCondition : public eng::Component {
public:
    eng::ObjectRef activationPoint;
    eng::Ref<eng::NavAgent> myAgent;
    std::string casualWalk = "Walk", warning = "StandingFireLoop", lookAround = "Idle2";
    bool toPlayLookaround = true;
    bool toPlayWarningAnim = false;
    float myTimer = 0;

    void StopLookAround();
    void ActivateMyAI();

    void onEnable() override;
    void onFrame() override;

private:
    void setPatrol(bool on);
    bool initialised_ = false;
};
