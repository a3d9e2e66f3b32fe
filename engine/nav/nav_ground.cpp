/*
 * Answers how high the ground is at a point, from the triangles themselves rather than the
 * walkable mesh. build copies the kept triangles, lays a uniform grid over their x-z bounds and
 * lists in each cell the triangles whose bounds touch it. height then looks in the single cell
 * under the point and returns the highest surface within a given band. Cell c owns the entries of
 * tris_ from start_[c] up to start_[c + 1], so the arrays must be rebuilt together.
 */
#include "engine/nav/nav_ground.h"

#include <algorithm>
#include <cmath>

namespace eng::nav {

namespace {
constexpr int kMaxCellsAcross = 1024;
}

void GroundHeights::clear() {
    start_.clear();
    tris_.clear();
    verts_.clear();
    cols_ = rows_ = 0;
}

void GroundHeights::build(const std::vector<float>& verts, const std::vector<unsigned char>& keep) {
    clear();
    // Nine floats make a triangle, three corners of x, y, z. The shorter input decides how many
    // are read.
    const std::size_t n = std::min(keep.size(), verts.size() / 9);
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (std::size_t i = 0; i < n; ++i) {
        if (!keep[i]) continue;
        const float* v = &verts[i * 9];
        // Upright faces hold nobody up.
        const float area = (v[3] - v[0]) * (v[8] - v[2]) - (v[5] - v[2]) * (v[6] - v[0]);
        // The value is twice the signed area seen from above, the same expression height divides
        // by, so dropping near-zero ones here keeps that division sound.
        if (std::fabs(area) < 1e-8f) continue;
        verts_.insert(verts_.end(), v, v + 9);
        for (int k = 0; k < 3; ++k) {
            lo[0] = std::min(lo[0], v[k * 3]), hi[0] = std::max(hi[0], v[k * 3]);
            lo[1] = std::min(lo[1], v[k * 3 + 2]), hi[1] = std::max(hi[1], v[k * 3 + 2]);
        }
    }
    const std::size_t count = verts_.size() / 9;
    // With nothing kept the object stays cleared, and height answers false.
    if (count == 0) return;
    // About one triangle per cell.
    const float w = std::max(hi[0] - lo[0], 1e-3f), d = std::max(hi[1] - lo[1], 1e-3f);
    // For example, 25 triangles over 10 by 10 units give sqrt(100 / 25) = 2 units a cell, hence 6
    // columns and 6 rows.
    float cell = std::sqrt(w * d / float(count));
    // The larger minimums stop a long, thin area from needing more than about 1024 cells along a
    // side.
    cell = std::max({cell, w / kMaxCellsAcross, d / kMaxCellsAcross, 1e-3f});
    minX_ = lo[0];
    minZ_ = lo[1];
    inverseCell_ = 1 / cell;
    cols_ = std::clamp(int(w * inverseCell_) + 1, 1, kMaxCellsAcross + 1);
    rows_ = std::clamp(int(d * inverseCell_) + 1, 1, kMaxCellsAcross + 1);

    // Each triangle goes into every cell its bounds touch: counted first, then placed.
    auto cellRange = [&](std::size_t t, int& c0, int& c1, int& r0, int& r1) {
        const float* v = &verts_[t * 9];
        const float x0 = std::min({v[0], v[3], v[6]}), x1 = std::max({v[0], v[3], v[6]});
        const float z0 = std::min({v[2], v[5], v[8]}), z1 = std::max({v[2], v[5], v[8]});
        // Clamping keeps a corner on the far edge inside the last cell despite rounding.
        c0 = std::clamp(int((x0 - minX_) * inverseCell_), 0, cols_ - 1);
        c1 = std::clamp(int((x1 - minX_) * inverseCell_), 0, cols_ - 1);
        r0 = std::clamp(int((z0 - minZ_) * inverseCell_), 0, rows_ - 1);
        r1 = std::clamp(int((z1 - minZ_) * inverseCell_), 0, rows_ - 1);
    };
    // One entry more than there are cells, and counts are stored one place late, so that the
    // running sum below turns them into start offsets.
    start_.assign(std::size_t(cols_) * std::size_t(rows_) + 1, 0);
    for (std::size_t t = 0; t < count; ++t) {
        int c0, c1, r0, r1;
        cellRange(t, c0, c1, r0, r1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) ++start_[std::size_t(r) * std::size_t(cols_) + std::size_t(c) + 1];
    }
    // Counts of 2, 0 and 3 lie as 0, 2, 0, 3 and become 0, 2, 2, 5: the middle cell is empty and
    // the last entry is the total.
    for (std::size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
    tris_.resize(start_.back());
    // A moving write position for each cell; start_ itself must stay unchanged for the lookups.
    std::vector<std::uint32_t> fill(start_.begin(), start_.end() - 1);
    for (std::size_t t = 0; t < count; ++t) {
        int c0, c1, r0, r1;
        cellRange(t, c0, c1, r0, r1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) tris_[fill[std::size_t(r) * std::size_t(cols_) + std::size_t(c)]++] = std::uint32_t(t);
    }
}

bool GroundHeights::height(float x, float z, float low, float high, float& out) const {
    if (verts_.empty()) return false;
    // Floor matters left of the grid: -0.5 becomes -1 and is refused, where a plain cast would
    // give 0.
    const int c = int(std::floor((x - minX_) * inverseCell_)), r = int(std::floor((z - minZ_) * inverseCell_));
    if (c < 0 || r < 0 || c >= cols_ || r >= rows_) return false;
    const std::size_t cell = std::size_t(r) * std::size_t(cols_) + std::size_t(c);
    bool found = false;
    // One cell is enough, since a triangle is listed in every cell its bounds touch.
    for (std::uint32_t i = start_[cell]; i < start_[cell + 1]; ++i) {
        const float* v = &verts_[std::size_t(tris_[i]) * 9];
        // Barycentric weights of (x, z) in the triangle seen from above, with a hair of slack
        // so that a point on a shared edge is not lost between two triangles.
        const float ax = v[0], az = v[2], bx = v[3] - ax, bz = v[5] - az, cx = v[6] - ax, cz = v[8] - az;
        const float det = bx * cz - bz * cx;
        const float px = x - ax, pz = z - az;
        const float u = (px * cz - pz * cx) / det, w = (bx * pz - bz * px) / det;
        constexpr float kSlack = -1e-4f;
        if (!(u >= kSlack && w >= kSlack && u + w <= 1 - kSlack)) continue;
        // Corner heights 0, 2 and 4 with u = 0.25 and w = 0.5 give 0 + 0.5 + 2 = 2.5.
        const float y = v[1] + u * (v[4] - v[1]) + w * (v[7] - v[1]);
        // Both ends of the band count as inside. Among stacked floors the highest wins, and out is
        // written only on a hit.
        if (y < low || y > high || (found && y <= out)) continue;
        out = y;
        found = true;
    }
    return found;
}

}  // namespace eng::nav
