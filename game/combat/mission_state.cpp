/*
 * Holds combat's own mission state when COMBAT_HAS_FLOW is undefined, and registers its reset to
 * defaults.
 */
#include "game/combat/mission_state.h"

#include "engine/core/world.h"

namespace combat::mission {
#if !defined(COMBAT_HAS_FLOW)
StandIn& standIn() {
    static StandIn s;
    return s;
}
static const bool resetRegistered = eng::registerStaticReset([] { standIn() = StandIn{}; });
#endif
}  // namespace combat::mission
