#include "engine/physics/physics_system.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/physics/physics_impl.h"

namespace eng {

static bool registeredPhysics = registerSystem<PhysicsSystem>();

PhysicsSystem::Impl::~Impl() {
    // Components may outlive the system (a world torn down without hooks): let go of them.
    for (auto& b : bodies) {
        world.removeRigidBody(b->body.get());
        b->rb->entry_.p = nullptr;
    }
    for (auto& c : colliders) {
        if (c->object) world.removeCollisionObject(c->object.get());
        c->collider->entry_.p = nullptr;
    }
}

// ---- PhysicsSystem ------------------------------------------------------------------------------

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {}
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::current() {
    World* w = World::current();
    if (!w) return nullptr;
    // Looked up once per world: rays come by the hundred in a frame. A world's id is never
    // reused, so a world made where an old one stood is looked up afresh.
    static std::uint32_t cachedWorld = 0;
    static PhysicsSystem* cached = nullptr;
    if (w->id() != cachedWorld) {
        cached = w->system<PhysicsSystem>();
        cachedWorld = w->id();
    }
    return cached;
}

void PhysicsSystem::simulate(World& w, float step) {
    if (!(step > 0)) return;
    impl_->beforeStep();
    impl_->world.stepSimulation(step, 0, step);
    impl_->afterStep(step);
    impl_->syncedFrame = ~0ull;  // statics may have moved in the hooks before the next query
    impl_->collectContacts(w);
}

void PhysicsSystem::sceneUnloaded(World&) {
    impl_->touching.clear();
    // Meshes of the old scene are let go once nothing uses them.
    for (auto it = impl_->meshes.begin(); it != impl_->meshes.end();) {
        bool used = false;
        for (auto& c : impl_->colliders)
            if (auto* s = dynamic_cast<btScaledBvhTriangleMeshShape*>(c->shape.get()))
                used = used || s->getChildShape() == it->second.bvh.get();
        it = used ? std::next(it) : impl_->meshes.erase(it);
    }
}

void PhysicsSystem::syncTransforms() {
    impl_->syncStatics();
    if (World* w = World::current()) impl_->syncedFrame = w->clock().frameCount;
}

Vec3 PhysicsSystem::gravity() const { return impl_->gravity; }
void PhysicsSystem::setGravity(Vec3 g) {
    impl_->gravity = g;
    impl_->world.setGravity(bt(g));
}
std::size_t PhysicsSystem::colliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsSystem::bodyCount() const { return impl_->bodies.size(); }

void PhysicsSystem::addCollider(Collider& c) { impl_->addCollider(c); }
void PhysicsSystem::removeCollider(Collider& c) { impl_->removeCollider(c); }
void PhysicsSystem::refreshCollider(Collider& c) {
    if (ColliderEntry* e = c.entry_.p) {
        impl_->detach(*e);
        impl_->place(*e);
    }
}
void PhysicsSystem::addBody(Rigidbody& rb) { impl_->addBody(rb); }
void PhysicsSystem::removeBody(Rigidbody& rb) { impl_->removeBody(rb); }
Rigidbody* PhysicsSystem::bodyOf(const Collider& c) const { return impl_->bodyOfCollider(c); }

}  // namespace eng
