// The game's generated meshes, registered with the asset catalogue (assets::mesh("jeep")):
//   "terrain:<name>"  rolling desert, the same hills for the same name; a name beginning "valley"
//                     gives a flat floor along z between steep sides
//   "building", "building_tall", "wall", "sandbag", "crate", "barrel", "tree",
//   "jeep", "truck", "oil_tanker", "tank", "helicopter", "boat", "jet",
//   "soldier_head", "soldier_torso", "soldier_arm", "soldier_leg", "rifle".
// Units are metres; objects stand on y = 0 and face +z (vehicles' fronts, soldiers' faces).
//
// Soldier parts are built round their joints, so animation clips turn them naturally:
//   Hips (no mesh, at kHipHeight above the feet)
//     Torso  mesh soldier_torso, pivot at the waist, shoulders at kShoulderHeight above it
//       Head     soldier_head, pivot at the neck
//       LeftArm  soldier_arm, pivot at the shoulder, hanging down
//       RightArm soldier_arm
//         Rifle  rifle, held at the hand, barrel along +z
//     LeftLeg  soldier_leg, pivot at the hip joint, hanging down
//     RightLeg soldier_leg
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace game::art {

constexpr float kHipHeight = 0.95f;
constexpr float kShoulderHeight = 0.58f;
constexpr float kShoulderWidth = 0.24f;  // from the spine to each shoulder joint
constexpr float kHipWidth = 0.1f;        // from the spine to each hip joint
constexpr float kArmLength = 0.62f;

/// Every mesh name the recipes serve (terrains as "terrain:" only).
const std::vector<std::string>& meshNames();

/// Ground height of terrain "terrain:<name>" at world x, z (the terrain object at the origin).
float terrainHeight(const std::string& name, float x, float z);
/// Size of every terrain, metres along x and z.
constexpr float kTerrainSize = 720;

/// A soldier figure of named child objects with mesh renderers, as listed above; `tint`
/// multiplies the uniform's colours. Returns the root (its own name), standing at the origin.
eng::GameObject* makeSoldierFigure(eng::World& world, const std::string& name, eng::Color tint = eng::Color::white(),
                                   eng::GameObject* parent = nullptr);

}  // namespace game::art
