/*
 * Supplies a terrain's surface as world-space triangles, three points each, from its mesh if one
 * is set and otherwise from the height grid. The grid path runs only once gridValid() accepts it,
 * because the spacing divisions need at least two rows and columns and heightAt() does no range
 * check.
 */
#include "engine/physics/terrain_collider.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/mesh_collider.h"

namespace eng {

ENG_COMPONENT(TerrainCollider) {
    t.base<Collider>();
    t.field("width", &TerrainCollider::width);
    t.field("depth", &TerrainCollider::depth);
    t.field("rows", &TerrainCollider::rows);
    t.field("cols", &TerrainCollider::cols);
    t.field("heights", &TerrainCollider::heights);
    t.field("mesh", &TerrainCollider::mesh);
}

bool TerrainCollider::gridValid() const {
    return rows >= 2 && cols >= 2 && width > 0 && depth > 0 &&
           (heights.empty() || heights.size() == std::size_t(rows) * std::size_t(cols));
}

float TerrainCollider::heightAt(int row, int col) const {
    if (heights.empty()) return 0;
    // Samples lie row after row: with 5 columns, row 2 and column 3 give index 13. Callers keep
    // row and col inside the grid.
    return heights[std::size_t(row) * std::size_t(cols) + std::size_t(col)];
}

void TerrainCollider::setFlat(float w, float d, int r, int c) {
    width = w;
    depth = d;
    rows = r;
    cols = c;
    heights.clear();
}

void TerrainCollider::appendWorldTriangles(std::vector<Vec3>& out) const {
    if (mesh) {
        appendMeshTriangles(transform(), *mesh, out);
        return;
    }
    if (!gridValid()) return;
    const float dx = width / float(cols - 1), dz = depth / float(rows - 1);
    auto at = [&](int r, int c) { return transform().transformPoint(center + Vec3(c * dx, heightAt(r, c), r * dz)); };
    // The loops stop one short because each cell also reads r + 1 and c + 1. A 3 x 3 grid has 4
    // cells of two triangles, so 24 points are appended to whatever out already holds.
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) {
            const Vec3 a = at(r, c), b = at(r, c + 1), cc = at(r + 1, c + 1), d = at(r + 1, c);
            // Counter-clockwise seen from above in this left-handed frame: a, d, c then a, c, b.
            out.push_back(a); out.push_back(d); out.push_back(cc);
            out.push_back(a); out.push_back(cc); out.push_back(b);
        }
}

}  // namespace eng
