#include "engine/render/mat4.h"

#include <cmath>
#include <cstring>

namespace eng::render {

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return std::fabs(w) > 1e-12f ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
}

Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
    // The columns are the rotated, scaled axes; using the engine's own quaternion rotation keeps
    // the renderer in step with Transform whatever the handedness.
    Vec3 ax = r * Vec3{s.x, 0, 0}, ay = r * Vec3{0, s.y, 0}, az = r * Vec3{0, 0, s.z};
    Mat4 o;
    o.m[0] = ax.x, o.m[1] = ax.y, o.m[2] = ax.z;
    o.m[4] = ay.x, o.m[5] = ay.y, o.m[6] = ay.z;
    o.m[8] = az.x, o.m[9] = az.y, o.m[10] = az.z;
    o.m[12] = t.x, o.m[13] = t.y, o.m[14] = t.z;
    return o;
}

Mat4 Mat4::view(Vec3 eye, Quat r) {
    Vec3 ax = r * Vec3::right(), ay = r * Vec3::up(), az = r * Vec3::forward();
    Mat4 o;  // rows are the camera axes: the transpose of the rotation
    o.m[0] = ax.x, o.m[4] = ax.y, o.m[8] = ax.z;
    o.m[1] = ay.x, o.m[5] = ay.y, o.m[9] = ay.z;
    o.m[2] = az.x, o.m[6] = az.y, o.m[10] = az.z;
    o.m[12] = -dot(ax, eye), o.m[13] = -dot(ay, eye), o.m[14] = -dot(az, eye);
    return o;
}

Mat4 Mat4::perspective(float fovY, float aspect, float n, float f) {
    float t = 1.0f / std::tan(fovY * 0.5f * kDeg2Rad);
    Mat4 o;
    std::memset(o.m, 0, sizeof o.m);
    o.m[0] = t / aspect;
    o.m[5] = t;
    o.m[10] = (f + n) / (f - n);
    o.m[11] = 1;  // w = z: the camera looks along +z
    o.m[14] = -2 * f * n / (f - n);
    return o;
}

Mat4 Mat4::orthographic(float halfH, float aspect, float n, float f) {
    Mat4 o;
    o.m[0] = 1.0f / (halfH * aspect);
    o.m[5] = 1.0f / halfH;
    o.m[10] = 2.0f / (f - n);
    o.m[14] = -(f + n) / (f - n);
    return o;
}

}  // namespace eng::render
