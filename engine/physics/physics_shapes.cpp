/*
 * Turns a collider and its object's scale into a Bullet shape. makeShape picks by kind and passes
 * meshes on to meshOrHull, which builds a hull for a body or wraps the shared triangle tree from
 * meshShape. Bullet reads triangles and height samples in place, so the meshes cache and the
 * caller's store must outlive the shapes that use them. localOffset gives the matching local
 * position and has to make the same choice between mesh and grid as makeShape.
 */
#include "engine/physics/physics_impl.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace eng {

// Builds one unscaled triangle tree per mesh and returns the cached one after that; the cache owns
// it. A mesh without triangles is not cached, so it is looked at again on the next call.
btBvhTriangleMeshShape* PhysicsSystem::Impl::meshShape(const MeshRef& ref) {
    if (!ref) return nullptr;
    const MeshData* m = ref.get();
    auto it = meshes.find(m);
    if (it != meshes.end()) return it->second.bvh.get();
    if (m->indices.size() < 3 || m->positions.empty()) return nullptr;
    MeshShape s;
    // Bullet gets bare pointers into the mesh's vectors; this reference keeps them alive, and
    // keeps the map key's address from being reused.
    s.keep = ref;
    s.array = std::make_unique<btTriangleIndexVertexArray>(
        int(m->indices.size() / 3), reinterpret_cast<int*>(const_cast<std::uint32_t*>(m->indices.data())),
        int(3 * sizeof(std::uint32_t)), int(m->positions.size()),
        reinterpret_cast<btScalar*>(const_cast<Vec3*>(m->positions.data())), int(sizeof(Vec3)));
    s.bvh = std::make_unique<btBvhTriangleMeshShape>(s.array.get(), true);
    btBvhTriangleMeshShape* out = s.bvh.get();
    meshes.emplace(m, std::move(s));
    return out;
}

Vec3 PhysicsSystem::Impl::localOffset(const Collider& c) {
    // The mesh test mirrors makeShape, where a mesh wins over the grid. Heights from 2 to 10,
    // width 100 and depth 60 give center + (50, 6, 30).
    if (auto* t = dynamic_cast<const TerrainCollider*>(&c); t && !t->mesh && t->gridValid()) {
        float lo = 0, hi = 0;
        if (!t->heights.empty()) {
            auto [mn, mx] = std::minmax_element(t->heights.begin(), t->heights.end());
            lo = *mn;
            hi = *mx;
        }
        // Bullet centres a height field on its bounds.
        return c.center + Vec3(t->width * 0.5f, (lo + hi) * 0.5f, t->depth * 0.5f);
    }
    return c.center;
}

std::unique_ptr<btCollisionShape> PhysicsSystem::Impl::makeShape(const Collider& c, Vec3 objScale, bool forBody, std::vector<float>& store) {
    const Vec3 s = absv(objScale);
    const float smax = std::max({s.x, s.y, s.z});
    switch (c.kind()) {
        case Collider::Kind::Box: {
            auto& b = static_cast<const BoxCollider&>(c);
            const Vec3 h = absv(scale(s, b.size)) * 0.5f;
            auto shape = std::make_unique<btBoxShape>(bt(h));
            const float m = std::min({h.x, h.y, h.z});
            // The margin is a fifth of the smallest half extent, held between 0.0001 and 0.04: a
            // plate 0.1 thick gets 0.05 * 0.2 = 0.01, where a fixed 0.04 would take up most of its
            // half thickness.
            shape->setMargin(std::min(0.04f, std::max(m * 0.2f, 1e-4f)));
            return shape;
        }
        case Collider::Kind::Sphere: {
            auto& sp = static_cast<const SphereCollider&>(c);
            return std::make_unique<btSphereShape>(std::max(std::fabs(sp.radius) * smax, 1e-4f));
        }
        case Collider::Kind::Capsule: {
            auto& cp = static_cast<const CapsuleCollider&>(c);
            const int axis = std::clamp(cp.direction, 0, 2);
            const float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
            const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
            const float r = std::max(std::fabs(cp.radius) * across, 1e-4f);
            // Bullet wants the length between the cap centres. Radius 0.5 and height 2, scaled by
            // 3 along the axis alone, give 6 - 1 = 5; a capsule shorter than its two caps ends at
            // 0, a sphere.
            const float h = std::max(std::fabs(cp.height) * along - 2 * r, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
        case Collider::Kind::Mesh:
            return meshOrHull(c, static_cast<const MeshCollider&>(c).mesh, objScale, forBody);
        case Collider::Kind::Terrain: {
            auto& t = static_cast<const TerrainCollider&>(c);
            if (t.mesh) return meshOrHull(c, t.mesh, objScale, forBody);
            if (!t.gridValid()) {
                log::error("TerrainCollider on " + c.object().path() + ": the height grid is unusable (rows " +
                           std::to_string(t.rows) + ", cols " + std::to_string(t.cols) + ", " +
                           std::to_string(t.heights.size()) + " heights)");
                return nullptr;
            }
            // Bullet reads the samples in place; the entry keeps its own copy.
            store = t.heights;
            if (store.empty()) store.assign(std::size_t(t.rows) * std::size_t(t.cols), 0.0f);
            auto [mn, mx] = std::minmax_element(store.begin(), store.end());
            auto shape = std::make_unique<btHeightfieldTerrainShape>(t.cols, t.rows, store.data(), 1.0f, *mn, *mx,
                                                                     1, PHY_FLOAT, false);
            // A row of n samples spans n - 1 cells: 101 columns over a width of 50 give 0.5 per
            // cell, before the object's scale.
            shape->setLocalScaling(btVector3(t.width / float(t.cols - 1) * s.x, s.y, t.depth / float(t.rows - 1) * s.z));
            shape->buildAccelerator();  // long rays skip the flat chunks they pass high above
            return shape;
        }
    }
    return nullptr;
}

std::unique_ptr<btCollisionShape> PhysicsSystem::Impl::meshOrHull(const Collider& c, const MeshRef& mesh, Vec3 scale, bool forBody) {
    if (!mesh) {
        log::error(c.typeName() + " on " + c.object().path() + " has no mesh");
        return nullptr;
    }
    if (forBody) {
        // Moving triangle meshes do not collide well; a moving body uses the mesh's hull.
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vec3& p : mesh->positions) hull->addPoint(bt(p), false);
        hull->recalcLocalAabb();
        hull->setLocalScaling(bt(scale));
        return hull;
    }
    btBvhTriangleMeshShape* bvh = meshShape(mesh);
    if (!bvh) {
        log::error(c.typeName() + " on " + c.object().path() + ": mesh \"" + mesh.name() + "\" has no triangles");
        return nullptr;
    }
    // The wrapper holds the scale but does not own bvh, which must stay in meshes while this shape
    // lives.
    return std::make_unique<btScaledBvhTriangleMeshShape>(bvh, bt(scale));
}

}  // namespace eng
