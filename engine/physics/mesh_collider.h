// MeshCollider: a triangle mesh from the asset catalogue. Static meshes collide as the exact
// triangles; as a part of a moving Rigidbody the mesh acts as its convex hull.
#pragma once

#include "engine/data/assets.h"
#include "engine/physics/collider.h"

namespace eng {

class MeshCollider : public Collider {
public:
    MeshRef mesh;
    Kind kind() const override { return Kind::Mesh; }
    Signature signature() const override { return {center, {}, 0, 0, 0, mesh.get(), isTrigger}; }
    void appendWorldTriangles(std::vector<Vec3>& out) const override;
};

/// Appends every triangle of `mesh` (in `t`-local space) in world space.
void appendMeshTriangles(const Transform& t, const MeshData& mesh, std::vector<Vec3>& out);

}  // namespace eng
