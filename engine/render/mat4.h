// Mat4: the 4 x 4 matrices the GL renderer hands to its shaders.
#pragma once

#include "engine/core/math.h"

namespace eng::render {

/// Column-major 4 x 4 matrix, as GL takes it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    /// The inverse of a rigid move (rotation and translation): the camera's view matrix.
    static Mat4 view(Vec3 eye, Quat r);
    /// Left-handed perspective: +z forward maps into -1..1 depth.
    static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Mat4 orthographic(float halfHeight, float aspect, float nearZ, float farZ);
};

}  // namespace eng::render
