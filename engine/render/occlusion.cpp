#include "engine/render/occlusion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::render {

namespace {
constexpr float kFar = std::numeric_limits<float>::infinity();

Vec3 turn(const Mat4& m, Vec3 v) {  // a direction through the model's turn and scale, not its move
    return {m.m[0] * v.x + m.m[4] * v.y + m.m[8] * v.z, m.m[1] * v.x + m.m[5] * v.y + m.m[9] * v.z,
            m.m[2] * v.x + m.m[6] * v.y + m.m[10] * v.z};
}
}  // namespace

void OcclusionBuffer::begin(const Mat4& viewProj, Vec3 eye, float nearZ, int cellsX, int cellsY) {
    viewProj_ = viewProj;
    eye_ = eye;
    near_ = nearZ;
    w_ = std::max(cellsX, 1);
    h_ = std::max(cellsY, 1);
    depth_.assign(std::size_t(w_) * std::size_t(h_), kFar);
    drawn_ = false;
}

bool OcclusionBuffer::project(Vec3 p, Corner& out) const {
    const float* m = viewProj_.m;
    const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (!(w > near_)) return false;
    out = {(x / w * 0.5f + 0.5f) * float(w_), (y / w * 0.5f + 0.5f) * float(h_), w};
    return true;
}

void OcclusionBuffer::addBox(const MeshData::OccluderBox& box, const Mat4& model) {
    const Vec3 c = model.transformPoint(box.centre);
    const Vec3 a[3] = {turn(model, box.axes[0]), turn(model, box.axes[1]), turn(model, box.axes[2])};
    for (int i = 0; i < 3; ++i) {
        const Vec3 &u = a[(i + 1) % 3], &v = a[(i + 2) % 3];
        Vec3 n = cross(u, v);
        if (dot(n, a[i]) < 0) n = -n;  // outwards along +a[i]
        for (float s : {1.0f, -1.0f}) {
            const Vec3 fc = c + a[i] * s;
            if (!(dot(n * s, eye_ - fc) > 0)) continue;  // turned away: the near faces cover the box
            Corner q[4];
            if (!project(fc - u - v, q[0]) || !project(fc + u - v, q[1]) || !project(fc + u + v, q[2]) ||
                !project(fc - u + v, q[3]))
                continue;  // reaching the eye's plane: left out rather than clipped
            fillQuad(q);
        }
    }
}

void OcclusionBuffer::fillQuad(const Corner (&q)[4]) {
    float area2 = 0;
    for (int i = 0; i < 4; ++i) area2 += q[i].x * q[(i + 1) % 4].y - q[(i + 1) % 4].x * q[i].y;
    if (!(std::fabs(area2) > 1e-6f)) return;
    const float sgn = area2 > 0 ? 1.0f : -1.0f;
    // Edge i is a x + b y + c >= 0 inside; a cell is covered whole when the corner where that is
    // least is inside every edge (for a cell's x: a (x + [a < 0]) + b (y + [b < 0]) + c >= 0).
    float ea[4], eb[4], ec[4];
    for (int i = 0; i < 4; ++i) {
        const Corner &p = q[i], &n = q[(i + 1) % 4];
        ea[i] = -(n.y - p.y) * sgn;
        eb[i] = (n.x - p.x) * sgn;
        ec[i] = -(ea[i] * p.x + eb[i] * p.y);
    }
    // 1 / w across the face, from the larger of the two triangles that make it.
    const int k = std::fabs((q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[2].x - q[0].x) * (q[1].y - q[0].y)) >=
                          std::fabs((q[2].x - q[0].x) * (q[3].y - q[0].y) - (q[3].x - q[0].x) * (q[2].y - q[0].y))
                      ? 1
                      : 2;
    const Corner &p0 = q[0], &p1 = q[k], &p2 = q[k + 1];
    const float i0 = 1 / p0.w, i1 = 1 / p1.w, i2 = 1 / p2.w;
    const float det = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    if (!(std::fabs(det) > 1e-9f)) return;
    const float A = ((i1 - i0) * (p2.y - p0.y) - (i2 - i0) * (p1.y - p0.y)) / det;
    const float B = ((p1.x - p0.x) * (i2 - i0) - (p2.x - p0.x) * (i1 - i0)) / det;
    const float C = i0 - A * p0.x - B * p0.y;
    // Over the face 1 / w is never below its least corner's: a floor against rounding.
    const float floorInv = std::min({1 / q[0].w, 1 / q[1].w, 1 / q[2].w, 1 / q[3].w});
    const float dxA = A < 0 ? 1.0f : 0.0f, dyB = B < 0 ? 1.0f : 0.0f;

    float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
    for (const Corner& p : q) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(w_, int(std::ceil(maxX)));
    const int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(h_, int(std::ceil(maxY)));
    for (int y = y0; y < y1; ++y) {
        // The row's covered cells are a span: each edge bounds x from one side.
        float from = float(x0), to = float(x1 - 1);
        for (int e = 0; e < 4; ++e) {
            const float rest = eb[e] * (float(y) + (eb[e] < 0 ? 1.0f : 0.0f)) + ec[e] + (ea[e] < 0 ? ea[e] : 0.0f);
            if (ea[e] > 0) from = std::max(from, std::ceil(-rest / ea[e]));
            else if (ea[e] < 0) to = std::min(to, std::floor(-rest / ea[e]));
            else if (rest < 0) to = -1;
        }
        if (!(from <= to)) continue;
        float* row = &depth_[std::size_t(y) * std::size_t(w_)];
        const float rowInv = B * (float(y) + dyB) + C + A * dxA;
        for (int x = int(from), end = int(to); x <= end; ++x) {
            const float inv = std::max(rowInv + A * float(x), floorInv);
            const float far = 1.0001f / inv;  // a hair farther than the face: rounding never brings it nearer
            if (far < row[x]) row[x] = far;
        }
        drawn_ = true;
    }
}

bool OcclusionBuffer::hidden(Vec3 lo, Vec3 hi) const {
    if (!drawn_) return false;
    float minX = kFar, maxX = -kFar, minY = kFar, maxY = -kFar, nearest = kFar;
    for (int i = 0; i < 8; ++i) {
        Corner p;
        if (!project({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}, p)) return false;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        nearest = std::min(nearest, p.w);
    }
    const int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(w_, int(std::ceil(maxX)));
    const int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(h_, int(std::ceil(maxY)));
    if (x0 >= x1 || y0 >= y1) return false;  // off the picture: the view's sides deal with it
    for (int y = y0; y < y1; ++y) {
        const float* row = &depth_[std::size_t(y) * std::size_t(w_)];
        for (int x = x0; x < x1; ++x)
            if (!(row[x] < nearest)) return false;
    }
    return true;
}

}  // namespace eng::render
