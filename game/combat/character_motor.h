// CharacterMotor: the sniper's movement component. The player stays at the hide-out, so it only
// keeps the requested move direction, the jump flag and the speed multiplier the look controller
// hands it; its velocity is what the rifle sway and the view bob read (zero while stationary).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

class CharacterMotor : public eng::Component {
public:
    eng::Vec3 inputMoveDirection;
    bool inputJump = false;
    float speedMultiplier = 1;
    /// Walking speed in units per second; 0 keeps the player at the hide-out.
    float walkSpeed = 0;
    eng::Vec3 velocity;

    void onFrame() override;
};
