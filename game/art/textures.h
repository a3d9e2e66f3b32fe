// The game's generated textures, registered with the asset catalogue (assets::texture("panel")):
//   "crosshair", "scope_overlay" (clear inside its circle, opaque black outside, with a reticle),
//   "blood_overlay", "button", "button_pressed", "panel",
//   "icon_health", "icon_bullet", "icon_coin", "icon_pause", "icon_scope", "icon_fire".
#pragma once

#include <string>
#include <vector>

namespace game::art {

/// Every texture name the recipes serve.
const std::vector<std::string>& textureNames();

/// The scope overlay's size in pixels and the radius of its clear circle (in the middle).
constexpr int kScopeSize = 512;
constexpr float kScopeRadius = 0.47f * kScopeSize;

}  // namespace game::art
