// PhysicsSystem: owns the Bullet world of one World. Colliders and bodies register themselves as
// they are enabled; the World steps it once per physics step (after every onPhysicsStep), then it
// writes the bodies back to their transforms and sends contact BEGIN events to both objects.
//
// Fast bodies use continuous collision detection, so a small sphere at 1,500 units/s still stops
// at, and reports, the first thing in its way.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace eng {

class PhysicsSystem : public System {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    void simulate(World& world, float step) override;
    void sceneUnloaded(World& world) override;
    int order() const override { return -100; }

    /// The physics system of the current world (nullptr when none).
    static PhysicsSystem* current();

    bool raycast(Vec3 origin, Vec3 dir, physics::RayHit& hit, float maxDistance, int mask);
    std::vector<physics::RayHit> raycastAll(Vec3 origin, Vec3 dir, float maxDistance, int mask);
    void syncTransforms();
    /// Answers rays through the physics library's general per-shape query instead of the exact
    /// tests of our own (slower; the reference the tests check the fast path against).
    void setReferenceRays(bool on);

    Vec3 gravity() const;
    void setGravity(Vec3 g);
    /// How many colliders and bodies are in the world (for tests and the debug overlay).
    std::size_t colliderCount() const;
    std::size_t bodyCount() const;

    // Called by the components.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void refreshCollider(Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    Rigidbody* bodyOf(const Collider& c) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
