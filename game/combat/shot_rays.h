// The physics combat asks for: the closest hit and all hits along a ray with a layer mask,
// a push on a hit body, forces on spawned debris, and switching an enemy's colliders off.
// They go to engine/physics when the build has it; a test (or a build without physics) can
// install its own RayWorld.
#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Component;
class GameObject;
}  // namespace eng

namespace combat {

struct ShotHit {
    eng::Vec3 point, normal;
    float distance = 0;
    eng::Component* collider = nullptr;
    eng::GameObject* object = nullptr;  ///< the collider's object (its tag decides the outcome)
    eng::GameObject* root = nullptr;    ///< the top of the collider's hierarchy
    eng::Component* body = nullptr;     ///< its rigid body, if any
};

/// Every layer but 2 ("ignore raycast").
constexpr int kDefaultMask = ~(1 << 2);
/// The bullet's sweep skips layers 2, 4, 26, 27 and 29.
constexpr int kBulletMask = ~((1 << 2) | (1 << 4) | (1 << 26) | (1 << 27) | (1 << 29));
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

/// What rays see. The default goes to engine/physics (or sees nothing without it).
struct RayWorld {
    std::function<bool(eng::Vec3 origin, eng::Vec3 dir, float maxDistance, int mask, ShotHit& hit)> closest;
    std::function<std::vector<ShotHit>(eng::Vec3 origin, eng::Vec3 dir, float maxDistance, int mask)> all;
};
/// Replaces the ray provider (nullptr restores the default).
void setRayWorld(const RayWorld* w);

bool raycast(eng::Vec3 origin, eng::Vec3 dir, ShotHit& hit, float maxDistance = kNoLimit, int mask = kDefaultMask);
/// Sorted by distance.
std::vector<ShotHit> raycastAll(eng::Vec3 origin, eng::Vec3 dir, float maxDistance, int mask);

/// Pushes the body a hit met with `force` at `point` (nothing without a body).
void pushAt(const ShotHit& hit, eng::Vec3 force, eng::Vec3 point);
/// Force and torque on the first rigid body of an object (spent cases, debris, rag-doll parts).
void addForce(eng::GameObject& obj, eng::Vec3 force);
void addTorque(eng::GameObject& obj, eng::Vec3 torque);
/// Sets the rigid body's mass, drag, angular drag and velocity (bullets).
void setupBody(eng::GameObject& obj, float mass, float drag, float angularDrag, eng::Vec3 velocity);
/// Switches every collider of an object and its descendants.
void setCollidersEnabled(eng::GameObject& root, bool on);

}  // namespace combat
