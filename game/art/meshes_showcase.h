// A desert-town scene built from the game's art: for previews, renderer tests and benchmarks.
#pragma once

#include "engine/core/math.h"

namespace eng {
class GameObject;
class World;
namespace render {
struct DrawList;
}
}  // namespace eng

namespace game::art {

struct ShowcaseOptions {
    int buildings = 10;
    int soldiers = 8;
    bool vehicles = true;
    bool props = true;
};

/// Terrain, a town of buildings round the origin, soldiers, props and vehicles, a sun and a
/// camera on a dune to the south looking at the town. Returns the camera's object ("Main Camera").
eng::GameObject* buildShowcase(eng::World& world, const ShowcaseOptions& options = {});
/// A mission HUD for screens of w x h pixels: health bar, counters, buttons, icons, crosshair.
void fillShowcaseHud(eng::render::DrawList& list, int w, int h);

}  // namespace game::art
