/*
 * Defines the shared flags and registers one reset that puts each of them back to false.
 */
#include "game/flow/control_choice.h"

#include "engine/core/world.h"

bool ControlChoice::firstFire = false;
bool ControlChoice::PlayWithTouchControls = false;
bool ControlChoice::PlayWithGamepad = false;
bool ControlChoice::PlayWithGyrocontrols = false;
bool ControlChoice::AllowedFire = false;
bool RifleReward::giveRewards = false;

// A flag added above needs a line here too, or its value would carry over into the next run.
static const bool controlChoiceReset = eng::registerStaticReset([] {
    ControlChoice::firstFire = false;
    ControlChoice::PlayWithTouchControls = false;
    ControlChoice::PlayWithGamepad = false;
    ControlChoice::PlayWithGyrocontrols = false;
    ControlChoice::AllowedFire = false;
    RifleReward::giveRewards = false;
});
