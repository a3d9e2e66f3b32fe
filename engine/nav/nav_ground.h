// The height of the ground the walkable mesh was built from, under a point.
//
// Why: the walkable mesh is built on a grid of voxels whose tops lie up to one height step
// (0.2 m by default) above the ground they stand for; on flat ground at the bottom of the map
// exactly one step. Points on the mesh float by that much, so agents walking it and points the
// system hands out are put back on the ground itself. The triangles are kept in a grid of cells
// over the map, so a query tests only the few triangles of one cell.
#pragma once

#include <cstdint>
#include <vector>

namespace eng::nav {

class GroundHeights {
public:
    /// `verts`: 9 floats per triangle; `keep`: non-zero for the triangles to keep.
    void build(const std::vector<float>& verts, const std::vector<unsigned char>& keep);
    void clear();
    bool empty() const { return verts_.empty(); }
    /// The highest kept surface under (x, z) between `low` and `high`; false when none.
    bool height(float x, float z, float low, float high, float& out) const;

private:
    float minX_ = 0, minZ_ = 0, inverseCell_ = 1;
    int cols_ = 0, rows_ = 0;
    std::vector<std::uint32_t> start_;  // per cell, where its triangles begin in tris_ (cells + 1)
    std::vector<std::uint32_t> tris_;   // triangle indices, cell by cell
    std::vector<float> verts_;          // the kept triangles, 9 floats each
};

}  // namespace eng::nav
