// How much one enemy hit costs the player, by mission and by the armour bought in the store.
#pragma once

namespace enemies {

/// Health fill one enemy hit takes in mission `mission` ("LoadLevelNow").
float healthPerHit(int mission);

struct Armour {
    bool equipped = false;
    int hitsRemaining = 0;  ///< the counter's start (it counts down to -1)
    float perHit = 0;       ///< armour fill one hit takes
    int hits() const { return equipped ? hitsRemaining + 1 : 0; }
};
/// The armour of "ArmourEquipped" = `level`; other values give no armour.
Armour armourFor(int level);

}  // namespace enemies
