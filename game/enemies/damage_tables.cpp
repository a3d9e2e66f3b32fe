/*
 * Two fixed tables without state; unlisted missions and levels fall to the defaults.
 */
#include "game/enemies/damage_tables.h"

namespace enemies {

float healthPerHit(int mission) {
    switch (mission) {
        // At 0.05 a full bar lasts 20 hits.
        case 1: return 0.05f;
        case 2: case 4: return 0.071f;
        case 3: case 5: return 0.083f;
        case 6: case 7: case 8: case 9: return 0.1f;
        case 10: return 0.5f;
        default: return 0.166f;
    }
}

Armour armourFor(int level) {
    switch (level) {
        // The counter runs 2, 1, 0, -1: three hits of 0.333, which also use up a full bar.
        case 0: return {true, 2, 0.333f};
        case 1: return {true, 3, 0.25f};
        case 2: case 3: return {true, 4, 0.2f};
        case 4: return {true, 5, 0.166f};
        default: return {};
    }
}

}  // namespace enemies
