// TerrainCollider: ground as a height grid, or as a mesh from the asset catalogue.
//
// The grid has `rows` x `cols` samples over `width` (local X) by `depth` (local Z) units, with the
// object's origin at its first corner. heights[r * cols + c] is the height at
// x = c * width / (cols - 1), z = r * depth / (rows - 1). When `mesh` is set the grid is unused.
#pragma once

#include <vector>

#include "engine/data/assets.h"
#include "engine/physics/collider.h"

namespace eng {

class TerrainCollider : public Collider {
public:
    float width = 100;
    float depth = 100;
    int rows = 2;
    int cols = 2;
    std::vector<float> heights;  ///< rows * cols samples; empty means flat at 0
    MeshRef mesh;

    Kind kind() const override { return Kind::Terrain; }
    /// Changing single heights in place needs refresh(); size and layout changes are noticed.
    Signature signature() const override {
        return {center, {width, 0, depth}, float(rows), float(cols), int(heights.size()),
                mesh ? static_cast<const void*>(mesh.get()) : static_cast<const void*>(heights.data()), isTrigger};
    }
    void appendWorldTriangles(std::vector<Vec3>& out) const override;

    /// Whether the grid is usable (at least 2 x 2, heights empty or rows * cols long).
    bool gridValid() const;
    /// The grid height at a sample, 0 when the heights are empty.
    float heightAt(int row, int col) const;
    /// Fills a flat grid (helper for code that builds terrain by hand).
    void setFlat(float w, float d, int r = 2, int c = 2);
};

}  // namespace eng
