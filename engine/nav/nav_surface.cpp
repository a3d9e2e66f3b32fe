/*
 * Gives both markers no fields, as rebuild() only tests their presence.
 */
#include "engine/nav/nav_surface.h"

#include "engine/core/registry.h"

namespace eng {

ENG_COMPONENT(NavWalkable) {}
ENG_COMPONENT(NavIgnore) {}

}  // namespace eng
