// What every mesh maker of game/art shares: the military palette of soldiers, vehicles and their
// gear, rotations by degrees about one axis, and a box placed into a mesh being built.
#pragma once

#include "engine/core/math.h"
#include "engine/render/mesh_builder.h"

namespace game::art::kit {

constexpr eng::Color kOlive{0.38f, 0.40f, 0.24f};
constexpr eng::Color kOliveDark{0.27f, 0.29f, 0.18f};
constexpr eng::Color kKhaki{0.66f, 0.58f, 0.40f};
constexpr eng::Color kKhakiDark{0.50f, 0.44f, 0.30f};
constexpr eng::Color kGun{0.15f, 0.15f, 0.16f};
constexpr eng::Color kTyre{0.12f, 0.12f, 0.12f};
constexpr eng::Color kGlass{0.35f, 0.45f, 0.52f};
constexpr eng::Color kSteel{0.62f, 0.64f, 0.66f};

inline eng::Quat rotX(float degrees) { return eng::Quat::euler(degrees, 0, 0); }
inline eng::Quat rotY(float degrees) { return eng::Quat::euler(0, degrees, 0); }
inline eng::Quat rotZ(float degrees) { return eng::Quat::euler(0, 0, degrees); }

// A box of `size` centred at `centre`, turned by `r`, added to `b`.
inline void box(eng::mesh::MeshBuilder& b, eng::Vec3 centre, eng::Vec3 size, eng::Color c, eng::Quat r = {}) {
    b.add(eng::mesh::box(size, c), centre, r);
}

}  // namespace game::art::kit
