// Detail levels: coarser copies of a mesh for when it covers few pixels. Each is made once per
// mesh by clustering its vertices on a grid over its bounds (every vertex in a cell moves to the
// cell's mean), dropping the triangles that collapse and flat-shading what is left. Every axis is
// at least two cells across, so a thin part (a soldier's arm, a barrel) keeps both its sides
// instead of folding flat. A level is chosen by how far its vertices moved, in pixels on screen:
// one pixel or less looks the same as the full mesh, and nothing is drawn by hand for it.
#pragma once

#include <vector>

#include "engine/data/assets.h"

namespace eng::render {

/// The coarse copy with cells of about `cell` (mesh units; each axis at least two cells across),
/// and in *error how far a vertex moved at most. Empty when it would not save at least a third
/// of the triangles (then the mesh is drawn as it is), or when the mesh is tiny or damaged.
MeshData coarseMesh(const MeshData& mesh, float cell, float* error = nullptr);

struct DetailLevel {
    MeshData mesh;
    float error = 0;  ///< how far a vertex moved at most, mesh units
};
/// Coarser and coarser copies (cells from 1/32 to 1/2 of the longest side, each step sqrt(2) larger), each
/// saving at least a third of the triangles of the one before; empty for a mesh with nothing to gain.
std::vector<DetailLevel> detailLevels(const MeshData& mesh);

/// The largest error (world units) that shows as at most `maxPixels` on a perspective view of
/// `viewHeight` pixels and this vertical field, at `distance` from the eye. Zero at the eye.
float allowedError(float distance, float fieldOfViewDeg, int viewHeight, float maxPixels = 1.0f);

}  // namespace eng::render
