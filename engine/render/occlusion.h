// Occlusion: what the big solid shapes in view hide. Before the meshes are sent, the boxes of
// solid that meshes carry (MeshData::occluders: a building's block, a wall) are drawn on the CPU
// into a small depth picture, a cell for every few pixels; a mesh whose bounds lie wholly behind
// what that picture holds is left out of the frame.
//
// Both halves are conservative, so nothing that shows is ever left out:
// - a box marks only the cells its faces cover whole, each with the farthest depth the face has
//   over that cell, and only faces turned to the eye and wholly in front of it;
// - a mesh is hidden only when every cell its bounds touch holds a depth nearer than the nearest
//   corner of its bounds, and never when its bounds reach the eye's plane.
// Depth is the distance along the view (clip w), which is affine in the world, so the nearest
// point of a box is one of its corners; its inverse is affine across the screen, so a face's
// farthest point over a cell is one of the cell's corners.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/data/assets.h"
#include "engine/render/mat4.h"

namespace eng::render {

class OcclusionBuffer {
public:
    /// Starts a picture for a perspective view: `viewProj` maps the world to clip space, `eye`
    /// is where it looks from, `nearZ` its near plane; `cellsX` by `cellsY` cells cover the view.
    void begin(const Mat4& viewProj, Vec3 eye, float nearZ, int cellsX, int cellsY);
    /// Draws a box of solid placed by `model` (its faces turned to the eye).
    void addBox(const MeshData::OccluderBox& box, const Mat4& model);
    /// Whether the world box lo..hi lies wholly behind what was drawn.
    bool hidden(Vec3 lo, Vec3 hi) const;
    /// Whether anything was drawn since begin (with nothing drawn, nothing is hidden).
    bool empty() const { return !drawn_; }

private:
    struct Corner {
        float x, y, w;  // in cells, and the distance along the view
    };
    bool project(Vec3 p, Corner& out) const;
    void fillQuad(const Corner (&q)[4]);

    Mat4 viewProj_;
    Vec3 eye_;
    float near_ = 0;
    int w_ = 0, h_ = 0;
    bool drawn_ = false;
    std::vector<float> depth_;
};

}  // namespace eng::render
