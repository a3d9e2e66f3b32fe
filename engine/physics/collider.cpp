/*
 * Hands a collider's enabling, disabling and refreshing to its world's PhysicsSystem, and turns
 * boxes into world triangles. The system is looked up on each call, and a world without one makes
 * these calls do nothing.
 */
#include "engine/physics/collider.h"

#include <utility>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace eng {

ENG_COMPONENT(Collider) {
    t.field("isTrigger", &Collider::isTrigger);
    t.field("center", &Collider::center);
}

namespace {
PhysicsSystem* systemOf(const Component& c) { return c.object().world().system<PhysicsSystem>(); }
}  // namespace

void Collider::onEnable() {
    if (PhysicsSystem* ps = systemOf(*this)) ps->addCollider(*this);
}

void Collider::onDisable() {
    if (PhysicsSystem* ps = systemOf(*this)) ps->removeCollider(*this);
}

void Collider::refresh() {
    // Without an entry there is no shape to rebuild.
    if (!inWorld()) return;
    if (PhysicsSystem* ps = systemOf(*this)) ps->refreshCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    PhysicsSystem* ps = systemOf(*this);
    // Also nullptr without a physics system, so the collider then counts as static.
    return ps ? ps->bodyOf(*this) : nullptr;
}

void appendBoxTriangles(const Transform& t, Vec3 c, Vec3 size, std::vector<Vec3>& out) {
    const Vec3 h = size * 0.5f;
    Vec3 p[8];
    // Corner 5 (binary 101) is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        p[i] = t.transformPoint(c + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    // Two triangles per face; corners indexed by bits x=1, y=2, z=4.
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    const Vec3 mid = t.transformPoint(c);
    for (const auto& f : faces) {
        // Wound so that cross(b - a, c - a) points out of the box, whatever the object's scale.
        Vec3 a = p[f[0]], b = p[f[1]], cc = p[f[2]], d = p[f[3]];
        // Corners a and cc are opposite, so their midpoint is the face centre. For half size 1 at
        // the origin, face {1, 5, 7, 3} gives cross (-4, 0, 0) against centre (1, 0, 0): negative,
        // so b and d swap, turning both triangles.
        if (dot(cross(b - a, cc - a), (a + cc) * 0.5f - mid) < 0) std::swap(b, d);
        out.push_back(a); out.push_back(b); out.push_back(cc);
        out.push_back(a); out.push_back(cc); out.push_back(d);
    }
}

}  // namespace eng
