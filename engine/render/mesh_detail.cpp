/*
 * Makes simplified copies of a mesh and works out how much simplification a view can hide. A copy
 * is built in passes: measure the bounds, assign each vertex to a grid cell, average each cell,
 * then rebuild the triangles whose corners fell into three different cells. The list of levels
 * repeats this with growing cells, starting from the full mesh each time, so each level's error is
 * measured against the original and does not build on an earlier one. That error is in mesh units,
 * while the allowed error is in world units, so a caller comparing them has to account for the
 * object's scale.
 */
#include "engine/render/mesh_detail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace eng::render {

namespace {
// Running sum and number of the vertices in one grid cell; their quotient is the cell's mean.
struct Cell {
    Vec3 sum{};
    int count = 0;
};
}  // namespace

MeshData coarseMesh(const MeshData& d, float cellSize, float* error) {
    MeshData out;
    if (error) *error = 0;
    const std::size_t n = d.positions.size();
    const std::size_t tris = d.indices.size() / 3;
    // Written as a negated comparison so that a NaN cell size is rejected along with zero and
    // negative ones.
    if (n == 0 || tris < 24 || !(cellSize > 0)) return out;
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (Vec3 p : d.positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // Cells per axis: about cellSize wide, but at least two across any axis with an extent.
    std::array<int, 3> cells{};
    std::array<float, 3> width{}, low{lo.x, lo.y, lo.z};
    const std::array<float, 3> ext{hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
    for (int a = 0; a < 3; ++a) {
        // An extent of 10 with cells of 3 gives 4 cells, each 2.5 wide. A flat axis gets a single
        // cell, and its width of 1 only avoids dividing by zero.
        cells[a] = ext[a] > 1e-6f ? std::clamp(int(std::ceil(ext[a] / cellSize)), 2, 1024) : 1;
        width[a] = ext[a] > 1e-6f ? ext[a] / float(cells[a]) : 1.0f;
    }
    // Numbers the cells with x running fastest, then y, then z. The clamp is for vertices on the
    // upper bound: 10 / 2.5 is 4, one past the last cell, and becomes 3.
    auto cellOf = [&](Vec3 p) {
        const float v[3] = {p.x, p.y, p.z};
        std::uint32_t idx = 0;
        for (int a = 2; a >= 0; --a)
            idx = idx * std::uint32_t(cells[a]) + std::uint32_t(std::clamp(int((v[a] - low[a]) / width[a]), 0, cells[a] - 1));
        return idx;
    };
    std::vector<std::uint32_t> cellIndex(n);
    std::unordered_map<std::uint32_t, Cell> grid;
    for (std::size_t i = 0; i < n; ++i) {
        cellIndex[i] = cellOf(d.positions[i]);
        Cell& c = grid[cellIndex[i]];
        c.sum = c.sum + d.positions[i];
        ++c.count;
    }
    std::unordered_map<std::uint32_t, Vec3> centres;
    for (const auto& [k, c] : grid) centres[k] = c.sum * (1.0f / float(c.count));
    float moved = 0;
    // The farthest any vertex is from its cell's mean, which becomes the error reported for the
    // copy.
    for (std::size_t i = 0; i < n; ++i) moved = std::max(moved, (d.positions[i] - centres[cellIndex[i]]).length());

    // Each surviving triangle once per facing: the same three cells in the same turn are one.
    std::unordered_set<std::uint64_t> kept;
    for (std::size_t t = 0; t < tris; ++t) {
        const std::uint32_t ia = d.indices[t * 3], ib = d.indices[t * 3 + 1], ic = d.indices[t * 3 + 2];
        if (ia >= n || ib >= n || ic >= n) continue;
        std::array<std::uint32_t, 3> c{cellIndex[ia], cellIndex[ib], cellIndex[ic]};
        // Two corners in one cell become one point, so the triangle has shrunk to a line or a
        // point.
        if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) continue;
        // Starts the three cells at the smallest without changing their turn: (7, 2, 5) becomes
        // (2, 5, 7), while the opposite facing (7, 5, 2) becomes (2, 7, 5) and stays distinct.
        std::rotate(c.begin(), std::min_element(c.begin(), c.end()), c.end());
        const std::uint64_t key = (std::uint64_t(c[0]) << 42) ^ (std::uint64_t(c[1]) << 21) ^ std::uint64_t(c[2]);
        if (!kept.insert(key).second) continue;
        const Vec3 a = centres[cellIndex[ia]], b = centres[cellIndex[ib]], cc = centres[cellIndex[ic]];
        Vec3 normal = cross(b - a, cc - a);
        // Three different cell means can still lie on one line, which leaves no direction to
        // normalize.
        if (normal.sqrLength() < 1e-14f) continue;
        normal = normal.normalized();
        // Face the way the original triangle faced, whichever way the mesh winds.
        Vec3 was{};
        for (std::uint32_t i : {ia, ib, ic})
            if (i < d.normals.size()) was = was + d.normals[i];
        if (dot(normal, was) < 0) normal = normal * -1.0f;
        Color col{0, 0, 0, 0};
        for (std::uint32_t i : {ia, ib, ic}) {
            Color v = i < d.colors.size() ? d.colors[i] : Color::white();
            col = {col.r + v.r / 3, col.g + v.g / 3, col.b + v.b / 3, col.a + v.a / 3};
        }
        const Vec2 uv = ia < d.uvs.size() ? d.uvs[ia] : Vec2{};
        // Each triangle gets three vertices of its own, all with the face's normal, the mean
        // colour and the first corner's uv.
        for (Vec3 p : {a, b, cc}) {
            out.indices.push_back(std::uint32_t(out.positions.size()));
            out.positions.push_back(p);
            out.normals.push_back(normal);
            out.colors.push_back(col);
            out.uvs.push_back(uv);
        }
    }
    // Compares three times the kept triangles with twice the old ones: of 24 triangles, 16 pass
    // and 17 do not. The error stays 0 when the copy is refused.
    if (out.indices.empty() || out.indices.size() / 3 * 3 > tris * 2) return MeshData{};  // saves too little
    out.computeBounds();
    if (error) *error = moved;
    return out;
}

std::vector<DetailLevel> detailLevels(const MeshData& mesh) {
    std::vector<DetailLevel> levels;
    if (mesh.positions.empty()) return levels;
    Vec3 lo = mesh.positions[0], hi = lo;
    for (Vec3 p : mesh.positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const float longest = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    if (!(longest > 0)) return levels;
    std::size_t before = mesh.indices.size();
    // Cells shrink by the square root of two from level to level: halving them each time left
    // gaps (a soldier's head went from 68 triangles to 19), so far meshes kept more than a pixel needs.
    for (float part : {32.0f, 22.6f, 16.0f, 11.3f, 8.0f, 5.66f, 4.0f, 2.83f, 2.0f}) {
        DetailLevel l;
        l.mesh = coarseMesh(mesh, longest / part, &l.error);
        // A refused size does not end the search, as larger cells may still save enough. The
        // comparison stays with the last accepted level, so small savings add up until one level
        // is worth keeping.
        if (l.mesh.indices.empty() || l.mesh.indices.size() * 3 > before * 2) continue;
        before = l.mesh.indices.size();
        levels.push_back(std::move(l));
    }
    return levels;
}

float allowedError(float distance, float fieldOfViewDeg, int viewHeight, float maxPixels) {
    if (!(distance > 0) || viewHeight <= 0) return 0;
    // The field is clamped short of 0 and 180 degrees, where the tangent would vanish or blow up.
    // At distance 10, with 90 degrees and 1000 pixels, one pixel allows 10 * 1 / 500 = 0.02 units.
    const float tanHalf = std::tan(std::clamp(fieldOfViewDeg, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
    // Half the view's height spans distance * tanHalf world units.
    return maxPixels * distance * tanHalf / (0.5f * float(viewHeight));
}

}  // namespace eng::render
