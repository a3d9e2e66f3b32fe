/*
 * Registers the fields of the box, sphere and capsule colliders and turns each into world
 * triangles through appendBoxTriangles, so a sphere or capsule is stood for by a box.
 */
#include "engine/physics/primitive_colliders.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng {

ENG_COMPONENT(BoxCollider) {
    t.base<Collider>();
    t.field("size", &BoxCollider::size);
}
ENG_COMPONENT(SphereCollider) {
    t.base<Collider>();
    t.field("radius", &SphereCollider::radius);
}
ENG_COMPONENT(CapsuleCollider) {
    t.base<Collider>();
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
    t.field("direction", &CapsuleCollider::direction);
}

void BoxCollider::appendWorldTriangles(std::vector<Vec3>& out) const {
    appendBoxTriangles(transform(), center, size, out);
}

void SphereCollider::appendWorldTriangles(std::vector<Vec3>& out) const {
    // The bounding box, in local units: the radius is scaled by the largest axis.
    const Vec3 s = transform().lossyScale();
    const float m = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    const float d = 2 * radius * m;
    // The transform scales the box again, so each axis is divided first: radius 0.5 at scale (2,
    // 1, 4) gives d = 4 and local (2, 4, 1), a world cube of 4. A zero axis skips the division.
    Vec3 local{s.x != 0 ? d / std::fabs(s.x) : 0, s.y != 0 ? d / std::fabs(s.y) : 0, s.z != 0 ? d / std::fabs(s.z) : 0};
    appendBoxTriangles(transform(), center, local, out);
}

void CapsuleCollider::appendWorldTriangles(std::vector<Vec3>& out) const {
    Vec3 size{2 * radius, 2 * radius, 2 * radius};
    // At least as long as the two caps: radius 0.5 and height 0.6 give a cube of 1.
    const float len = std::max(height, 2 * radius);
    if (direction == 0) size.x = len;
    else if (direction == 2) size.z = len;
    else size.y = len;
    appendBoxTriangles(transform(), center, size, out);
}

}  // namespace eng
