// Light: the scene's sun when it is Directional (its forward is the direction the light travels).
// The renderer uses the first enabled directional light, or the scene's render settings when
// there is none. Point lights are kept for scene data and not drawn.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class LightType { Directional = 0, Point = 1, Spot = 2 };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.95f, 0.85f, 1};
    float intensity = 1;
    float range = 10;
};

}  // namespace eng
