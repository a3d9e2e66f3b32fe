// Collider: the shape of a scene object for rays and collisions. The concrete shapes are
// BoxCollider, SphereCollider, CapsuleCollider (primitive_colliders.h), MeshCollider and
// TerrainCollider (mesh_collider.h, terrain_collider.h).
//
// A collider is in the physics world while it is enabled and its object is active in the
// hierarchy: it joins in onEnable (so a ray cast in the same frame sees it) and leaves in
// onDisable. Its layer is its object's layer. Without a Rigidbody on its object or an ancestor it
// is static and follows its object's world pose (scale included) at every physics step; with
// one it is a part of that body's shape.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Rigidbody;

namespace physics::detail {
struct ColliderEntry;
struct BodyEntry;

/// A pointer into the physics world that a copied component (a template spawn) never inherits.
template <class T>
struct EntryPtr {
    T* p = nullptr;
    EntryPtr() = default;
    EntryPtr(const EntryPtr&) {}
    EntryPtr& operator=(const EntryPtr&) { return *this; }
};
}  // namespace physics::detail

class Collider : public Component {
public:
    enum class Kind { Box, Sphere, Capsule, Mesh, Terrain };

    bool isTrigger = false;
    Vec3 center{};  ///< in the object's local (scaled) space

    virtual Kind kind() const = 0;

    /// What the shape is made from; the physics world rebuilds the shape when this changes.
    struct Signature {
        Vec3 center{}, size{};
        float a = 0, b = 0;
        int n = 0;
        const void* data = nullptr;
        bool trigger = false;
        bool operator==(const Signature&) const = default;
    };
    virtual Signature signature() const = 0;

    void onEnable() override;
    void onDisable() override;

    /// Rebuilds the shape after its fields were changed at run time (size, radius, trigger...).
    void refresh();
    /// Whether the collider is in the physics world now.
    bool inWorld() const { return entry_.p != nullptr; }
    /// The body this collider is a part of, or nullptr when it is static.
    Rigidbody* attachedRigidbody() const;

    /// The shape as world-space triangles (three points each), appended to `out`. Spheres and
    /// capsules give their bounding box. Used by the walkable mesh and debug views.
    virtual void appendWorldTriangles(std::vector<Vec3>& out) const = 0;

    physics::detail::EntryPtr<physics::detail::ColliderEntry> entry_;  // owned by the PhysicsSystem
};

/// Appends the 12 triangles of a box given in `obj`-local space (centre, full size) in world space.
void appendBoxTriangles(const Transform& t, Vec3 center, Vec3 size, std::vector<Vec3>& out);

}  // namespace eng
