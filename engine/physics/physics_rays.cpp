#include "engine/physics/physics_impl.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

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

void PhysicsSystem::Impl::castRayReference(Vec3 origin, Vec3 dir, float length, RayFilter& cb) {
    cb.impl = this;
    const btVector3 from = bt(origin), to = bt(origin + dir * length);
    world.rayTest(from, to, cb);
}

// ---- the fast path: our own walk of the broadphase tree -------------------------------------------

namespace {

/// The nearest crossing of a triangle mesh or height grid, through the library's own walks.
struct TriangleHits : btTriangleRaycastCallback {
    btVector3 normal{0, 0, 0};
    bool hit = false;
    TriangleHits(const btVector3& from, const btVector3& to, btScalar limit) : btTriangleRaycastCallback(from, to) {
        m_hitFraction = limit;
    }
    btScalar reportHit(const btVector3& n, btScalar fraction, int, int) override {
        normal = n;
        hit = true;
        return fraction;
    }
};

/// The nearest hit of any other shape, through the library's general test.
struct SingleHit : btCollisionWorld::RayResultCallback {
    btVector3 normal{0, 0, 0};
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// The exact tests below take the segment o + t d, t in [0, 1], in the shape's own frame, and
// give the entering t and the local normal. A segment that starts inside misses.

bool rayBox(const btVector3& o, const btVector3& d, const btVector3& h, btScalar limit, btScalar& t, btVector3& n) {
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(d[k]) < btScalar(1e-12)) {
            if (o[k] < -h[k] || o[k] > h[k]) return false;
            continue;
        }
        const btScalar inv = btScalar(1) / d[k];
        btScalar t0 = (-h[k] - o[k]) * inv, t1 = (h[k] - o[k]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = k;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0 || enter < 0 || enter > limit) return false;
    t = enter;
    n.setZero();
    n[axis] = d[axis] > 0 ? -1 : 1;
    return true;
}

// The quadratics below run in double and find the discriminant from the nearest approach
// (b^2 - a c = a (r^2 - q^2), q the miss distance): a 400 m ray to a 15 cm head loses the whole
// answer to cancellation in float.

// The entering t of a sphere of radius r about c, or false (also when o is inside).
bool raySphere(const btVector3& o, const btVector3& d, const btVector3& c, btScalar r, btScalar limit, btScalar& t) {
    const double mx = o.x() - c.x(), my = o.y() - c.y(), mz = o.z() - c.z();
    const double dx = d.x(), dy = d.y(), dz = d.z();
    const double a = dx * dx + dy * dy + dz * dz, b = mx * dx + my * dy + mz * dz;
    const double rr = double(r) * r;
    if (!(a > 0) || b >= 0 || mx * mx + my * my + mz * mz <= rr) return false;  // away, or inside
    const double k = b / a, qx = mx - dx * k, qy = my - dy * k, qz = mz - dz * k;
    const double h = rr - (qx * qx + qy * qy + qz * qz);
    if (h < 0) return false;
    const double hit = (-b - std::sqrt(a * h)) / a;
    if (hit < 0 || hit > limit) return false;
    t = btScalar(hit);
    return true;
}

bool rayCapsule(const btVector3& o, const btVector3& d, int up, btScalar halfHeight, btScalar r, btScalar limit,
                btScalar& t, btVector3& n) {
    // Inside: nearer than r to the core segment.
    btVector3 core(0, 0, 0);
    core[up] = std::clamp(o[up], -halfHeight, halfHeight);
    if ((o - core).length2() <= r * r) return false;
    btScalar best = BT_LARGE_FLOAT;
    // The side: an infinite cylinder, kept where it lies between the caps.
    const int u = (up + 1) % 3, v = (up + 2) % 3;
    const double ou = o[u], ov = o[v], du = d[u], dv = d[v];
    const double a = du * du + dv * dv, b = ou * du + ov * dv, rr = double(r) * r;
    if (a > 1e-18 && b < 0) {
        const double k = b / a, qu = ou - du * k, qv = ov - dv * k;
        const double h = rr - (qu * qu + qv * qv);
        if (h >= 0) {
            const double hit = (-b - std::sqrt(a * h)) / a;
            const double along = o[up] + hit * d[up];
            if (hit >= 0 && hit <= limit && along >= -halfHeight && along <= halfHeight) best = btScalar(hit);
        }
    }
    // The caps: whole spheres at both ends (their inner halves lie inside the side).
    for (const btScalar end : {-halfHeight, halfHeight}) {
        btVector3 c(0, 0, 0);
        c[up] = end;
        btScalar hit;
        if (raySphere(o, d, c, r, std::min(limit, best), hit)) best = hit;
    }
    if (best > limit) return false;
    t = best;
    const btVector3 p = o + d * t;
    core.setZero();
    core[up] = std::clamp(p[up], -halfHeight, halfHeight);
    n = (p - core) / r;
    return true;
}

}  // namespace

struct PhysicsSystem::Impl::RayWalk {
    const Impl* impl = nullptr;
    int mask = 0;
    bool all = false;
    btVector3 from, to;
    btScalar reach = 1;           // the fraction beyond which nothing counts: the nearest hit so far
    std::vector<Found> found;     // all hits: each collider's nearest
    Found best{nullptr, 1, {}};

    RayWalk(const btVector3& f, const btVector3& t) : from(f), to(t) {}

    /// Both ray trees, nearer items first; items entered beyond the nearest hit so far are skipped.
    void walk(const TrackedBroadphase& bp) {
        RaySegment seg;
        const btVector3 d = to - from;
        for (int k = 0; k < 3; ++k) {
            seg.from[k] = from[k];
            // A tiny extent's inverse would overflow; a huge one says as well that the ray
            // never leaves its plane on this axis.
            seg.inverse[k] = std::fabs(d[k]) < btScalar(1e-20) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[k];
        }
        seg.prepare();
        auto visit = [this](const btBroadphaseProxy* p) { process(p); };
        bp.stillTree().cast(seg, reach, visit);
        bp.movingTree().cast(seg, reach, visit);
    }

    bool wanted(const Collider& c) const { return (mask >> c.object().layer()) & 1; }
    btScalar limit() const { return reach; }

    void report(Collider* c, btScalar t, const btVector3& normal) {
        if (all) found.push_back({c, t, normal});
        else if (t < best.fraction) {
            best = {c, t, normal};
            reach = t;
        }
    }

    void process(const btBroadphaseProxy* proxy) {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!o->getUserPointer()) return;
        if (o->getUserIndex() == kStandalone) {
            Collider* c = static_cast<const ColliderEntry*>(o->getUserPointer())->collider;
            if (wanted(*c)) testShape(c, o->getCollisionShape(), o->getWorldTransform(), o);
            return;
        }
        const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
        const btCollisionShape* shape = o->getCollisionShape();
        if (b->direct) {
            Collider* c = b->children[0]->collider;
            if (wanted(*c)) testShape(c, shape, o->getWorldTransform(), o);
        } else if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (const ColliderEntry* e : b->children) {
                if (e->childIndex < 0 || e->childIndex >= compound->getNumChildShapes() || !wanted(*e->collider)) continue;
                testShape(e->collider, compound->getChildShape(e->childIndex),
                          o->getWorldTransform() * compound->getChildTransform(e->childIndex), o);
            }
        }
    }

    void testShape(Collider* c, const btCollisionShape* shape, const btTransform& pose, const btCollisionObject* o) {
        const btScalar lim = limit();
        const btTransform inv = pose.inverse();
        const btVector3 lo = inv * from, lt = inv * to, ld = lt - lo;
        btScalar t;
        btVector3 n;
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: {
                const auto* box = static_cast<const btBoxShape*>(shape);
                if (rayBox(lo, ld, box->getHalfExtentsWithMargin(), lim, t, n)) report(c, t, pose.getBasis() * n);
                return;
            }
            case SPHERE_SHAPE_PROXYTYPE: {
                const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
                if (raySphere(lo, ld, btVector3(0, 0, 0), r, lim, t))
                    report(c, t, pose.getBasis() * ((lo + ld * t) / r));
                return;
            }
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto* cap = static_cast<const btCapsuleShape*>(shape);
                if (rayCapsule(lo, ld, cap->getUpAxis(), cap->getHalfHeight(), cap->getRadius(), lim, t, n))
                    report(c, t, pose.getBasis() * n);
                return;
            }
            case TERRAIN_SHAPE_PROXYTYPE: {
                // The library walks the grid cells under the ray only, skipping the chunks the
                // ray passes above (its accelerator, built with the shape).
                TriangleHits hits(lo, lt, lim);
                static_cast<const btHeightfieldTerrainShape*>(shape)->performRaycast(&hits, lo, lt);
                if (hits.hit) report(c, hits.m_hitFraction, pose.getBasis() * hits.normal);
                return;
            }
            case SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE: {
                const auto* scaled = static_cast<const btScaledBvhTriangleMeshShape*>(shape);
                const btVector3 s = scaled->getLocalScaling();
                const btVector3 inv(s.x() != 0 ? 1 / s.x() : 0, s.y() != 0 ? 1 / s.y() : 0, s.z() != 0 ? 1 / s.z() : 0);
                const btVector3 mo = lo * inv, mt = lt * inv;
                TriangleHits hits(mo, mt, lim);
                const_cast<btBvhTriangleMeshShape*>(scaled->getChildShape())->performRaycast(&hits, mo, mt);
                // A normal goes from mesh space to the scaled space by the inverse scale.
                if (hits.hit) report(c, hits.m_hitFraction, pose.getBasis() * (hits.normal * inv).normalized());
                return;
            }
            case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
                TriangleHits hits(lo, lt, lim);
                // The library's tree walk does not change the shape, though it is not marked so.
                const_cast<btBvhTriangleMeshShape*>(static_cast<const btBvhTriangleMeshShape*>(shape))->performRaycast(&hits, lo, lt);
                if (hits.hit) report(c, hits.m_hitFraction, pose.getBasis() * hits.normal);
                return;
            }
            default: {
                SingleHit hit;
                hit.m_closestHitFraction = lim;
                btTransform f = btTransform::getIdentity(), e = btTransform::getIdentity();
                f.setOrigin(from);
                e.setOrigin(to);
                btCollisionWorld::rayTestSingle(f, e, const_cast<btCollisionObject*>(o), shape, pose, hit);
                if (hit.m_collisionObject) report(c, hit.m_closestHitFraction, hit.normal);
                return;
            }
        }
    }
};

void PhysicsSystem::Impl::castRay(RayWalk& walk) {
    walk.impl = this;
    broadphase.refreshRayTrees();
    walk.walk(broadphase);
}

// ---- PhysicsSystem ------------------------------------------------------------------------------

bool PhysicsSystem::raycast(Vec3 origin, Vec3 dir, physics::RayHit& hit, float maxDistance, int mask) {
    if (!impl_->prepareRay(dir, maxDistance)) return false;
    if (World* w = World::current()) impl_->ensureSynced(*w);
    Impl::Found best{nullptr, 1, {}};
    if (impl_->referenceRays) {
        Impl::RayFilter cb;
        cb.mask = mask;
        cb.all = false;
        impl_->castRayReference(origin, dir, maxDistance, cb);
        best = cb.best;
    } else {
        Impl::RayWalk walk(bt(origin), bt(origin + dir * maxDistance));
        walk.mask = mask;
        walk.all = false;
        impl_->castRay(walk);
        best = walk.best;
    }
    if (!best.collider) return false;
    hit = impl_->makeHit(best, origin, dir, maxDistance);
    return true;
}

std::vector<physics::RayHit> PhysicsSystem::raycastAll(Vec3 origin, Vec3 dir, float maxDistance, int mask) {
    std::vector<physics::RayHit> out;
    if (!impl_->prepareRay(dir, maxDistance)) return out;
    if (World* w = World::current()) impl_->ensureSynced(*w);
    std::vector<Impl::Found> found;
    if (impl_->referenceRays) {
        Impl::RayFilter cb;
        cb.mask = mask;
        cb.all = true;
        impl_->castRayReference(origin, dir, maxDistance, cb);
        found = std::move(cb.found);
    } else {
        Impl::RayWalk walk(bt(origin), bt(origin + dir * maxDistance));
        walk.mask = mask;
        walk.all = true;
        impl_->castRay(walk);
        found = std::move(walk.found);
    }
    // A mesh may be crossed several times; keep each collider's nearest crossing.
    std::stable_sort(found.begin(), found.end(), [](const Impl::Found& a, const Impl::Found& b) {
        return a.fraction < b.fraction;
    });
    std::vector<const Collider*> seen;
    for (const Impl::Found& f : found) {
        if (std::find(seen.begin(), seen.end(), f.collider) != seen.end()) continue;
        seen.push_back(f.collider);
        out.push_back(impl_->makeHit(f, origin, dir, maxDistance));
    }
    return out;
}

void PhysicsSystem::setReferenceRays(bool on) { impl_->referenceRays = on; }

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
