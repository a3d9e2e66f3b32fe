// MeshLayout: how a mesh goes into GPU buffers. Identical vertices are merged (a flat-shaded quad
// needs four, not six), so the software vertex stage shades each once; and the triangles of a
// large mesh such as the terrain are grouped into chunks by position, so the renderer can skip
// the chunks outside the view instead of shading the whole mesh every frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/assets.h"

namespace eng::render {

/// A run of indices whose triangles lie together, with a sphere round them (mesh space).
struct MeshChunk {
    std::uint32_t firstIndex = 0, indexCount = 0;
    Vec3 centre;
    float radius = 0;
};

struct MeshLayout {
    static constexpr int kFloatsPerVertex = 12;  // position, normal, colour, uv
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    /// Cover every index exactly once, in order. A mesh below `chunkTriangles` x 2 triangles is
    /// one chunk and keeps its triangle order.
    std::vector<MeshChunk> chunks;
};

/// Lays the mesh out; indices that point past the vertices are dropped with their triangle.
MeshLayout layoutMesh(const MeshData& mesh, int chunkTriangles = 1024);

/// For a flat-shaded mesh (each triangle's corners share one normal and colour) drawn with its
/// colour taken from a triangle's last corner (GL's provoking vertex, `flat` in the shader):
/// each triangle keeps one vertex of its own, last, with its face's normal and colour, and takes
/// its other two corners from any vertex at the same position (and uv). A grid like the terrain
/// then needs about one vertex per triangle instead of three. Same triangles, winding and
/// chunks. False, leaving the layout as it was, when a triangle's corners differ.
bool shareCorners(MeshLayout& layout);

}  // namespace eng::render
