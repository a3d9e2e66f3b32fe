#include "engine/render/mesh_detail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace eng::render {

namespace {
struct Cell {
    Vec3 sum{};
    int count = 0;
};
}  // namespace

MeshData coarseMesh(const MeshData& d, int cellsAcross) {
    MeshData out;
    const std::size_t n = d.positions.size();
    const std::size_t tris = d.indices.size() / 3;
    if (n == 0 || tris < 24 || cellsAcross < 2) return out;
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (Vec3 p : d.positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const Vec3 ext = hi - lo;
    const float cell = std::max({ext.x, ext.y, ext.z}) / float(cellsAcross);
    if (!(cell > 0)) return out;
    auto cellOf = [&](Vec3 p) {
        auto axis = [&](float v, float l) { return std::clamp(int((v - l) / cell), 0, cellsAcross); };
        return std::uint32_t(axis(p.x, lo.x) + (cellsAcross + 1) * (axis(p.y, lo.y) + (cellsAcross + 1) * axis(p.z, lo.z)));
    };
    std::vector<std::uint32_t> cellIndex(n);
    std::unordered_map<std::uint32_t, Cell> cells;
    for (std::size_t i = 0; i < n; ++i) {
        cellIndex[i] = cellOf(d.positions[i]);
        Cell& c = cells[cellIndex[i]];
        c.sum = c.sum + d.positions[i];
        ++c.count;
    }
    auto centre = [&](std::uint32_t c) {
        const Cell& k = cells[c];
        return k.sum * (1.0f / float(k.count));
    };

    // Each surviving triangle once per facing: the same three cells in the same turn are one.
    std::unordered_set<std::uint64_t> kept;
    for (std::size_t t = 0; t < tris; ++t) {
        const std::uint32_t ia = d.indices[t * 3], ib = d.indices[t * 3 + 1], ic = d.indices[t * 3 + 2];
        if (ia >= n || ib >= n || ic >= n) continue;
        std::array<std::uint32_t, 3> c{cellIndex[ia], cellIndex[ib], cellIndex[ic]};
        if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) continue;
        std::rotate(c.begin(), std::min_element(c.begin(), c.end()), c.end());
        const std::uint64_t key = (std::uint64_t(c[0]) << 42) ^ (std::uint64_t(c[1]) << 21) ^ std::uint64_t(c[2]);
        if (!kept.insert(key).second) continue;
        const Vec3 a = centre(cellIndex[ia]), b = centre(cellIndex[ib]), cc = centre(cellIndex[ic]);
        Vec3 normal = cross(b - a, cc - a);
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
        for (Vec3 p : {a, b, cc}) {
            out.indices.push_back(std::uint32_t(out.positions.size()));
            out.positions.push_back(p);
            out.normals.push_back(normal);
            out.colors.push_back(col);
            out.uvs.push_back(uv);
        }
    }
    if (out.indices.size() / 3 * 3 > tris * 2) return MeshData{};  // saves too little
    out.computeBounds();
    return out;
}

bool coarseEnough(float radius, float distance, float fieldOfViewDeg) {
    const float tanHalf = std::tan(std::clamp(fieldOfViewDeg, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
    return distance > 0 && radius < 0.03f * distance * tanHalf;
}

}  // namespace eng::render
