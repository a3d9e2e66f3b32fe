/*
 * Exposes a light's settings as named fields, tying each name to its member.
 */
#include "engine/render/light.h"

#include "engine/core/registry.h"

namespace eng {

ENG_COMPONENT(Light) {
    t.field("type", &Light::type);
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("range", &Light::range);
}

}  // namespace eng
