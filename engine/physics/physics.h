// Physics queries the game calls: closest and all-hits rays, with layer masks. Including this
// header also brings the colliders and the Rigidbody.
//
// Rays hit trigger colliders too. A ray that starts inside a collider does not report that
// collider. Colliders are seen as of the last physics step or the first query of the frame,
// whichever came later; syncTransforms() brings them up to date at once after moving objects.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/terrain_collider.h"

namespace eng {
class GameObject;
}

namespace eng::physics {

struct RayHit {
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;
    Component* collider = nullptr;  ///< the Collider hit
    GameObject* object = nullptr;   ///< the collider's object
    GameObject* root = nullptr;     ///< the top of that object's hierarchy
    Rigidbody* body = nullptr;      ///< the body the collider belongs to, if any
};

/// Every layer but 2, the "ignore raycast" layer.
constexpr int kDefaultRayMask = ~(1 << 2);
constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// The closest hit along `dir` (any length; normalised here) within maxDistance on the layers of
/// `mask`. False when nothing is hit.
bool raycast(Vec3 origin, Vec3 dir, RayHit& hit, float maxDistance = kInfinity, int mask = kDefaultRayMask);
bool raycast(const Ray& ray, RayHit& hit, float maxDistance = kInfinity, int mask = kDefaultRayMask);
/// Whether anything is hit at all.
bool raycast(Vec3 origin, Vec3 dir, float maxDistance = kInfinity, int mask = kDefaultRayMask);
/// One hit per collider (its nearest), sorted by distance.
std::vector<RayHit> raycastAll(Vec3 origin, Vec3 dir, float maxDistance = kInfinity, int mask = kDefaultRayMask);
std::vector<RayHit> raycastAll(const Ray& ray, float maxDistance = kInfinity, int mask = kDefaultRayMask);

/// Moves every static collider and kinematic body to its object's current pose now.
void syncTransforms();

Vec3 gravity();
void setGravity(Vec3 g);

}  // namespace eng::physics
