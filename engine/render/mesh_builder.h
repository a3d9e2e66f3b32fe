// Mesh building: low-poly primitives and a builder that combines parts with transforms and
// colours. Every triangle gets its own three vertices with the face normal, so meshes shade flat.
//
// Winding: a triangle is clockwise when seen from the side its normal points to (the renderer
// culls the other side). Primitives are centred on the origin; plane and terrain lie in y = 0.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/assets.h"

namespace eng::mesh {

class MeshBuilder {
public:
    /// A triangle a, b, c, clockwise seen from its front. The normal follows from the winding.
    void triangle(Vec3 a, Vec3 b, Vec3 c, Color color, Vec2 ua = {0, 0}, Vec2 ub = {0, 1}, Vec2 uc = {1, 1});
    /// A triangle turned so that its front faces away from `inside` (for convex shapes).
    void triangleAwayFrom(Vec3 inside, Vec3 a, Vec3 b, Vec3 c, Color color, Vec2 ua = {0, 0}, Vec2 ub = {0, 1},
                          Vec2 uc = {1, 1});
    /// A quad a, b, c, d going round its edge; turned to face away from `inside`.
    void quadAwayFrom(Vec3 inside, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);
    /// Appends a part moved, turned and scaled, its vertex colours multiplied by `tint`.
    void add(const MeshData& part, Vec3 position = {}, Quat rotation = {}, Vec3 scale = Vec3::one(),
             Color tint = Color::white());
    /// Marks a box of solid, `size` across round `centre`, as hiding what is behind it
    /// (MeshData::occluders). Only for a box whose faces are drawn, or lie inside what is.
    void occluder(Vec3 centre, Vec3 size, Quat rotation = {});
    std::size_t triangleCount() const { return mesh_.indices.size() / 3; }
    /// The finished mesh, with its bounds.
    MeshData build();

private:
    MeshData mesh_;
};

MeshData box(Vec3 size, Color color = Color::white());
/// Upright (along y), centred, `sides` faces round.
MeshData cylinder(float radius, float height, int sides = 8, Color color = Color::white());
/// A cylinder with different radii at the bottom and the top (a tapered trunk, a barrel's hoop).
MeshData frustum(float bottomRadius, float topRadius, float height, int sides = 8, Color color = Color::white());
/// Base at -height/2, tip at +height/2.
MeshData cone(float radius, float height, int sides = 8, Color color = Color::white());
MeshData sphere(float radius, int rings = 5, int segments = 8, Color color = Color::white());
/// Upright, `height` from end to end (at least 2 x radius).
MeshData capsule(float radius, float height, int sides = 8, Color color = Color::white());
/// Lies in y = 0 facing up, centred.
MeshData plane(float width, float depth, Color color = Color::white());
/// A wedge: a box whose top slopes from full height at -z to zero at +z (ramps, roofs, noses).
MeshData wedge(Vec3 size, Color color = Color::white());

/// A height grid of samplesX x samplesZ heights (row-major, x fastest), `cellSize` metres apart,
/// centred on the origin. `colorOf(position, normal)` colours each triangle.
MeshData terrain(const std::vector<float>& heights, int samplesX, int samplesZ, float cellSize,
                 const std::function<Color(Vec3 position, Vec3 normal)>& colorOf);

}  // namespace eng::mesh
