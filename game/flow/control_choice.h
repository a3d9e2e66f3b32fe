// The player's control choice and the first-fire alarm, shared by the aiming controller, the
// controller dialog and the mission controller. They are process-wide (they outlive a scene and
// last for the run of the app); a fresh World starts a fresh run.
//
// The aiming controller keeps them as its own statics by aliasing these, e.g.
//   static inline bool& firstFire = ControlChoice::firstFire;
#pragma once

struct ControlChoice {
    static bool firstFire;              ///< the player's first shot: the only alarm of the enemies
    static bool PlayWithTouchControls;  ///< at most one of touch and gamepad is set;
    static bool PlayWithGamepad;        ///< both clear: no choice made yet in this run
    static bool PlayWithGyrocontrols;
    static bool AllowedFire;            ///< the controller dialog was confirmed
};

/// The rifle's reward flag: set when the bullets reward was paid, so the rifle refills its clip
/// (the rifle aliases it as its own static `giveRewards`).
struct RifleReward {
    static bool giveRewards;
};
