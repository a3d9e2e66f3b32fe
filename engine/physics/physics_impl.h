// The Bullet side of the PhysicsSystem, shared by its source files and by no one else: what is kept
// per collider and per body, and the system's Impl. Impl's member functions, by concern:
//   physics_system.cpp    the system's hooks (a step, a scene unloaded) and settings
//   physics_shapes.cpp    Bullet shapes made from a collider's fields
//   physics_entries.cpp   colliders and bodies entering, leaving and being rebuilt
//   physics_step.cpp      the world brought up to date before a step, written back after it; contacts
//   physics_rays.cpp      ray queries
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/ray_tree.h"

namespace eng {

namespace physics::detail {

inline btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat quat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Shapes longer than this are cut: an "unlimited" ray still needs an end point.
constexpr float kLongestRay = 100000;
// A manifold point nearer than this counts as touching.
constexpr float kTouchDistance = 0.01f;

inline bool near(Vec3 a, Vec3 b, float eps = 1e-5f) { return (a - b).sqrLength() <= eps * eps; }
inline bool near(Quat a, Quat b) { return std::fabs(dot(a, b)) > 1 - 1e-7f; }
inline Vec3 absv(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

enum ObjectKind { kStandalone = 0, kBody = 1 };

struct ColliderEntry {
    Collider* collider = nullptr;
    std::size_t index = 0;                        // in Impl::colliders
    std::unique_ptr<btCollisionShape> shape;      // null when the fields make no shape
    std::vector<float> heights;                   // a height field's samples, as Bullet reads them
    Vec3 builtScale{};
    std::unique_ptr<btCollisionObject> object;    // when static
    BodyEntry* body = nullptr;                    // when part of a body
    Collider::Signature signature;                // the fields the shape was made from
    int childIndex = -1;
    Vec3 lastPos{};
    Quat lastRot{};
    /// The collider's object and its ancestors when it was placed: its body can change only
    /// when this changes (bodies coming and going rearrange their colliders themselves).
    std::vector<const GameObject*> chain;
};

struct BodyEntry {
    Rigidbody* rb = nullptr;
    std::size_t index = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> shape;  // compound of the children, or empty
    std::vector<ColliderEntry*> children;
    bool direct = false;  // one collider, used as the body's shape itself (Bullet sweeps only convex shapes)
    bool kinematic = false;
    float mass = 1;
    Vec3 lastPos{};
    Quat lastRot{};
};

struct MeshShape {
    MeshRef keep;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
};

}  // namespace physics::detail

using namespace physics::detail;
using physics::RayHit;

struct PhysicsSystem::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    TrackedBroadphase broadphase;  // tells the ray trees what changed
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Vec3 gravity{0, -9.81f, 0};

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::unordered_map<const MeshData*, MeshShape> meshes;
    std::set<std::pair<std::uint64_t, std::uint64_t>> touching;  // collider pairs in contact
    std::uint64_t syncedFrame = ~0ull;

    Impl() {
        world.setGravity(bt(gravity));
        // A step brings only moving bodies' bounds up to date: static colliders and kinematic
        // bodies get theirs from syncStatics when they move, not every step whether or not.
        world.setForceUpdateAllAabbs(false);
    }
    ~Impl();

    // ---- shapes -----------------------------------------------------------------------------

    btBvhTriangleMeshShape* meshShape(const MeshRef& ref);
    /// Where the shape's own origin sits in the object's local space.
    static Vec3 localOffset(const Collider& c);
    /// Makes the collider's shape for an object scale; null (with a logged reason) when it has none.
    std::unique_ptr<btCollisionShape> makeShape(const Collider& c, Vec3 objScale, bool forBody, std::vector<float>& store);
    std::unique_ptr<btCollisionShape> meshOrHull(const Collider& c, const MeshRef& mesh, Vec3 scale, bool forBody);

    // ---- colliders and bodies ---------------------------------------------------------------

    BodyEntry* bodyFor(const Collider& c) const;
    static void recordChain(ColliderEntry& e);
    static bool reparented(const ColliderEntry& e);
    btTransform poseOf(const Collider& c) const;
    void makeStandalone(ColliderEntry& e);
    void dropStandalone(ColliderEntry& e);
    /// Puts a registered collider where it belongs: into its body's shape, or on its own.
    void place(ColliderEntry& e);
    void detach(ColliderEntry& e);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void rebuildBody(BodyEntry& b);
    void applySettings(BodyEntry& b);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);

    // ---- stepping and contacts --------------------------------------------------------------

    static std::uint64_t idOf(const Component* c) { return c->ownerId(); }
    struct Began;
    /// Colliders whose fields changed or that moved under another body (re-parented) are
    /// placed again.
    void replaceChanged();
    void syncStatics();
    void beforeStep();
    void afterStep(float step);
    Collider* colliderOf(const btCollisionObject* o, int childIndex) const;
    void collectContacts(World& w);
    static void deliver(World& w, ObjectRef obj, Rigidbody* body, const Contact& c);
    Rigidbody* bodyOfCollider(const Collider& c) const;

    // ---- rays -------------------------------------------------------------------------------

    struct Found;
    struct RayFilter;
    struct RayWalk;
    bool referenceRays = false;
    void ensureSynced(World& w);
    RayHit makeHit(const Found& f, Vec3 origin, Vec3 dir, float length) const;
    bool prepareRay(Vec3& dir, float& maxDistance) const;
    /// Our own walk of the ray trees (ray_tree.h), layers filtered at their leaves, exact tests
    /// for the primitive shapes.
    void castRay(RayWalk& walk);
    /// The library's general ray query (a convex cast per primitive): the reference for tests.
    void castRayReference(Vec3 origin, Vec3 dir, float length, RayFilter& cb);
};

}  // namespace eng
