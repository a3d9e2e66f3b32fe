#include "game/flow/controller_sensitivity.h"

#include "engine/core/world.h"

bool ControllerSensitivity::AllowedFire = false;

static const bool controllerSensitivityReset = eng::registerStaticReset([] { ControllerSensitivity::AllowedFire = false; });
