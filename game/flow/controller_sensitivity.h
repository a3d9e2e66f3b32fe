// ControllerSensitivity: the controller-choice and sensitivity dialog. Its one class-wide flag is
// here: `AllowedFire`, set once the dialog has been confirmed (or, where no dialog is shown, once
// the mission controller or the built-in player has chosen touch controls), read by the aiming
// controller before a touch shot. It lasts for the run of the app; a fresh World starts a fresh run.
// The control choice itself is the aiming controller's (FPSInputController, game/combat).
#pragma once

struct ControllerSensitivity {
    static bool AllowedFire;
};
