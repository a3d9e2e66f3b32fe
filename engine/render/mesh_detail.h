// Detail levels: a coarser copy of a mesh for when it covers few pixels. Made once per mesh by
// clustering its vertices on a grid over its bounds (every vertex in a cell moves to the cell's
// mean), dropping the triangles that collapse and flat-shading what is left. A soldier's limb or
// a crate far off keeps its outline and colours with a fraction of the triangles, and nothing is
// drawn by hand for it.
#pragma once

#include "engine/data/assets.h"

namespace eng::render {

/// The coarse copy, with `cellsAcross` cells along the longest side of the bounds. Empty when
/// it would not save at least a third of the triangles (then the mesh is drawn as it is).
MeshData coarseMesh(const MeshData& mesh, int cellsAcross = 6);

/// Whether a mesh of `radius` at `distance` from a perspective camera with this vertical field
/// of view is small enough on screen for its coarse copy: its radius under 3 % of half the
/// view's height (about 11 pixels at 720 lines). A zoomed scope narrows the field and so brings
/// the full detail back at the same distance.
bool coarseEnough(float radius, float distance, float fieldOfViewDeg);

}  // namespace eng::render
