#include "engine/physics/physics_impl.h"

#include <algorithm>

namespace eng {

struct PhysicsSystem::Impl::Found {
    Collider* collider;
    float fraction;
    btVector3 normal;
};

struct PhysicsSystem::Impl::RayFilter : btCollisionWorld::RayResultCallback {
    const Impl* impl;
    int mask;
    bool all;
    std::vector<Found> found;
    Found best{nullptr, 1, {}};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kStandalone && o->getUserPointer()) {
            const Collider* c = static_cast<const ColliderEntry*>(o->getUserPointer())->collider;
            return (mask >> c->object().layer()) & 1;
        }
        return true;  // a body: its parts are filtered one by one
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = -1;
        if (r.m_localShapeInfo) child = r.m_localShapeInfo->m_triangleIndex;
        Collider* c = impl->colliderOf(r.m_collisionObject, child);
        if (!c || !((mask >> c->object().layer()) & 1)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (all) {
            found.push_back({c, r.m_hitFraction, normal});
            // Inside one mesh or terrain this shortens the ray to the nearest crossing found
            // so far (only the nearest per collider is kept); other colliders see it whole.
            return r.m_hitFraction;
        }
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            best = {c, r.m_hitFraction, normal};
        }
        return m_closestHitFraction;
    }
};

void PhysicsSystem::Impl::ensureSynced(World& w) {
    if (syncedFrame == w.clock().frameCount) return;
    syncStatics();
    syncedFrame = w.clock().frameCount;
}

RayHit PhysicsSystem::Impl::makeHit(const Found& f, Vec3 origin, Vec3 dir, float length) const {
    RayHit h;
    h.distance = f.fraction * length;
    h.point = origin + dir * h.distance;
    h.normal = vec(f.normal).normalized();
    h.collider = f.collider;
    h.object = &f.collider->object();
    h.root = &h.object->root();
    h.body = bodyOfCollider(*f.collider);
    return h;
}

bool PhysicsSystem::Impl::prepareRay(Vec3& dir, float& maxDistance) const {
    const float len = dir.length();
    if (!(len > 1e-8f) || !(maxDistance > 0)) return false;
    dir = dir / len;
    if (!(maxDistance < kLongestRay)) maxDistance = kLongestRay;
    return true;
}

void PhysicsSystem::Impl::castRay(Vec3 origin, Vec3 dir, float length, RayFilter& cb) {
    cb.impl = this;
    const btVector3 from = bt(origin), to = bt(origin + dir * length);
    world.rayTest(from, to, cb);
}

// ---- PhysicsSystem ------------------------------------------------------------------------------

bool PhysicsSystem::raycast(Vec3 origin, Vec3 dir, physics::RayHit& hit, float maxDistance, int mask) {
    if (!impl_->prepareRay(dir, maxDistance)) return false;
    if (World* w = World::current()) impl_->ensureSynced(*w);
    Impl::RayFilter cb;
    cb.mask = mask;
    cb.all = false;
    impl_->castRay(origin, dir, maxDistance, cb);
    if (!cb.best.collider) return false;
    hit = impl_->makeHit(cb.best, origin, dir, maxDistance);
    return true;
}

std::vector<physics::RayHit> PhysicsSystem::raycastAll(Vec3 origin, Vec3 dir, float maxDistance, int mask) {
    std::vector<physics::RayHit> out;
    if (!impl_->prepareRay(dir, maxDistance)) return out;
    if (World* w = World::current()) impl_->ensureSynced(*w);
    Impl::RayFilter cb;
    cb.mask = mask;
    cb.all = true;
    impl_->castRay(origin, dir, maxDistance, cb);
    // A mesh may be crossed several times; keep each collider's nearest crossing.
    std::sort(cb.found.begin(), cb.found.end(), [](const Impl::Found& a, const Impl::Found& b) {
        return a.fraction < b.fraction;
    });
    std::vector<const Collider*> seen;
    for (const Impl::Found& f : cb.found) {
        if (std::find(seen.begin(), seen.end(), f.collider) != seen.end()) continue;
        seen.push_back(f.collider);
        out.push_back(impl_->makeHit(f, origin, dir, maxDistance));
    }
    return out;
}

// ---- free functions -----------------------------------------------------------------------------

namespace physics {

bool raycast(Vec3 origin, Vec3 dir, RayHit& hit, float maxDistance, int mask) {
    PhysicsSystem* ps = PhysicsSystem::current();
    return ps && ps->raycast(origin, dir, hit, maxDistance, mask);
}
bool raycast(const Ray& ray, RayHit& hit, float maxDistance, int mask) {
    return raycast(ray.origin, ray.direction, hit, maxDistance, mask);
}
bool raycast(Vec3 origin, Vec3 dir, float maxDistance, int mask) {
    RayHit h;
    return raycast(origin, dir, h, maxDistance, mask);
}
std::vector<RayHit> raycastAll(Vec3 origin, Vec3 dir, float maxDistance, int mask) {
    PhysicsSystem* ps = PhysicsSystem::current();
    return ps ? ps->raycastAll(origin, dir, maxDistance, mask) : std::vector<RayHit>{};
}
std::vector<RayHit> raycastAll(const Ray& ray, float maxDistance, int mask) {
    return raycastAll(ray.origin, ray.direction, maxDistance, mask);
}
void syncTransforms() {
    if (PhysicsSystem* ps = PhysicsSystem::current()) ps->syncTransforms();
}
Vec3 gravity() {
    PhysicsSystem* ps = PhysicsSystem::current();
    return ps ? ps->gravity() : Vec3{0, -9.81f, 0};
}
void setGravity(Vec3 g) {
    if (PhysicsSystem* ps = PhysicsSystem::current()) ps->setGravity(g);
}

}  // namespace physics

}  // namespace eng
