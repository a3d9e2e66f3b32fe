// Meshes of the moving actors built from parts, so their parts can turn (registered with the
// asset catalogue like the others; units are metres, they stand on y = 0 and face +z):
//
//   Helicopter (content/templates/Helicopter.json)
//     heli_body        cabin, canopy, tail boom, fin and skids; the mast top at kHeliMastTop
//       Rotor          heli_rotor, four blades turning about its own y axis
//       TailRotor      heli_tail_rotor, two blades turning about its own x axis, at kHeliTailRotor
//   Dog (the attack dog of mission 8; pivots at the joints, so clips turn the parts naturally)
//     Body             dog_body, the trunk round its centre at kDogBodyHeight
//       Head           dog_head, pivot at the neck (kDogNeck from the body's centre)
//       Tail           dog_tail, pivot at its root (kDogTailRoot)
//       FrontLeftLeg, FrontRightLeg, BackLeftLeg, BackRightLeg
//                      dog_leg, pivot at the hip, hanging down (kDogLegs: the four hips)
//   Tank (mission 10)
//     tank_hull        hull and tracks
//       Turret         tank_turret with its gun along +z, pivot on the hull's top at kTankTurret
//         RocketFirePos  (no mesh) the muzzle, kTankMuzzle in the turret's frame
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace game::art {

inline constexpr eng::Vec3 kHeliMastTop{0, 3.5f, 0.6f};
inline constexpr eng::Vec3 kHeliTailRotor{0.22f, 2.8f, -6.7f};

inline constexpr float kDogBodyHeight = 0.55f;
inline constexpr eng::Vec3 kDogNeck{0, 0.12f, 0.38f};
inline constexpr eng::Vec3 kDogTailRoot{0, 0.08f, -0.4f};
inline constexpr float kDogLegLength = 0.42f;
inline constexpr std::array<eng::Vec3, 4> kDogLegs{{{-0.12f, -0.08f, 0.3f}, {0.12f, -0.08f, 0.3f},
                                                    {-0.12f, -0.08f, -0.3f}, {0.12f, -0.08f, -0.3f}}};

inline constexpr eng::Vec3 kTankTurret{0, 1.35f, -0.3f};
inline constexpr eng::Vec3 kTankMuzzle{0, 0.4f, 5.3f};

/// The part meshes above, by name.
const std::vector<std::string>& actorMeshNames();

}  // namespace game::art
