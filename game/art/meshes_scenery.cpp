// Far desert scenery, seen past the edge of a mission's ground:
//   "desert_butte"  a flat-topped rock mesa in strata, about 80 m across and 55 m high
//   "desert_spire"  a narrow rock tower in strata, about 24 m across and 70 m high
// Both stand on y = 0 and sink a few metres below it, so they sit on uneven ground. They are
// seen through the haze from hundreds of metres, so a few sides per band are enough.
#include <memory>

#include "engine/data/assets.h"
#include "engine/render/mesh_builder.h"
#include "game/art/shape_kit.h"

namespace {
using eng::Color;
using eng::Vec3;
namespace mesh = eng::mesh;
using game::art::kit::rotY;

constexpr Color kRockRed{0.66f, 0.45f, 0.32f};
constexpr Color kRockPale{0.78f, 0.62f, 0.46f};
constexpr Color kRockDark{0.52f, 0.36f, 0.27f};
constexpr Color kScree{0.74f, 0.6f, 0.44f};

struct Band {
    float bottomRadius, topRadius, height;
    Color color;
};

// Bands stacked from the ground up, each turned a little against the one below, so the faces of
// neighbouring strata do not line up.
eng::MeshData stack(const Band* bands, int count, int sides) {
    mesh::MeshBuilder b;
    float y = -4;
    for (int i = 0; i < count; ++i) {
        const Band& band = bands[i];
        b.add(mesh::frustum(band.bottomRadius, band.topRadius, band.height, sides, band.color),
              {0, y + band.height * 0.5f, 0}, rotY(float(i) * 17));
        y += band.height;
    }
    return b.build();
}

eng::MeshData makeButte() {
    const Band bands[] = {
        {52, 40, 10, kScree},     // the slope of fallen rock round the foot
        {40, 37, 14, kRockRed},
        {37, 36, 6, kRockPale},
        {36, 33, 18, kRockRed},
        {33, 32, 5, kRockDark},
        {32, 30, 6, kRockPale},   // the cap rock
    };
    return stack(bands, int(sizeof bands / sizeof bands[0]), 7);
}

eng::MeshData makeSpire() {
    const Band bands[] = {
        {16, 11, 12, kScree},
        {11, 9, 20, kRockRed},
        {9, 8.5f, 6, kRockPale},
        {8.5f, 6.5f, 22, kRockRed},
        {6.5f, 5.5f, 8, kRockDark},
        {5.5f, 4.5f, 6, kRockPale},
    };
    return stack(bands, int(sizeof bands / sizeof bands[0]), 6);
}

[[maybe_unused]] const bool registered = [] {
    eng::assets::registerMesh("desert_butte", [](const std::string&) { return std::make_shared<eng::MeshData>(makeButte()); });
    eng::assets::registerMesh("desert_spire", [](const std::string&) { return std::make_shared<eng::MeshData>(makeSpire()); });
    return true;
}();
}  // namespace
