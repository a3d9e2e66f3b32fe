/*
 * Turns an indexed triangle mesh into a flat list of world-space corners, three per triangle, and
 * registers the collider's mesh field.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng {

ENG_COMPONENT(MeshCollider) {
    t.base<Collider>();
    t.field("mesh", &MeshCollider::mesh);
}

void appendMeshTriangles(const Transform& t, const MeshData& mesh, std::vector<Vec3>& out) {
    // A trailing partial triangle is dropped: 8 indices give 8 / 3 * 3 = 6.
    const std::size_t n = mesh.indices.size() / 3 * 3;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t k = mesh.indices[i];
        out.push_back(k < mesh.positions.size() ? t.transformPoint(mesh.positions[k]) : t.position());
    }
}

void MeshCollider::appendWorldTriangles(std::vector<Vec3>& out) const {
    if (mesh) appendMeshTriangles(transform(), *mesh, out);
}

}  // namespace eng
