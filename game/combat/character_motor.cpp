/*
 * Turns the requested direction into a velocity each frame and moves the object by it only while
 * walkSpeed is above zero.
 */
#include "game/combat/character_motor.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

using namespace eng;

void CharacterMotor::onFrame() {
    // With walkSpeed 4 and speedMultiplier 0.5, a unit direction gives 2 units per second.
    velocity = inputMoveDirection * (walkSpeed * speedMultiplier);
    if (walkSpeed > 0) transform().translate(velocity * time().deltaTime, true);
}

ENG_COMPONENT(CharacterMotor) {
    t.field("walkSpeed", &CharacterMotor::walkSpeed);
    t.field("speedMultiplier", &CharacterMotor::speedMultiplier);
}
