/*
 * Grows one mesh triangle by triangle: each primitive splits its surface into triangles that end
 * in the same routine, which appends three fresh vertices and their indices. Most shapes do not
 * work out their winding by hand; they pass a point on the inner side, and the corner order is
 * turned when the normal points towards it. Finished parts can also be merged in under a
 * transform, with normals, winding and occluders adapted to it. Building hands the collected mesh
 * over with its bounds and leaves the builder empty.
 */
#include "engine/render/mesh_builder.h"

#include <cmath>

namespace eng::mesh {

void MeshBuilder::triangle(Vec3 a, Vec3 b, Vec3 c, Color color, Vec2 ua, Vec2 ub, Vec2 uc) {
    Vec3 n = cross(b - a, c - a).normalized();
    // Taken before the three pushes, so it is the index of the first new vertex: with 6 vertices
    // present the triangle uses 6, 7 and 8.
    auto base = std::uint32_t(mesh_.positions.size());
    for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(n);
        mesh_.colors.push_back(color);
        mesh_.uvs.push_back(uv);
    }
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::triangleAwayFrom(Vec3 inside, Vec3 a, Vec3 b, Vec3 c, Color color, Vec2 ua, Vec2 ub, Vec2 uc) {
    Vec3 n = cross(b - a, c - a);
    // Runs from the inner point to the triangle's centre. A negative dot product means the normal
    // looks inward; swapping b and c, with their uvs, then reverses both winding and normal.
    Vec3 out = (a + b + c) / 3.0f - inside;
    if (dot(n, out) < 0) triangle(a, c, b, color, ua, uc, ub);
    else triangle(a, b, c, color, ua, ub, uc);
}

void MeshBuilder::quadAwayFrom(Vec3 inside, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    // Decide the orientation once for the whole quad so both halves agree.
    Vec3 n = cross(b - a, c - a) + cross(c - a, d - a);
    // The summed normals of both halves are compared with the direction to the quad's centre,
    // which still gives an answer when the four corners are not quite in one plane.
    Vec3 out = (a + b + c + d) / 4.0f - inside;
    if (dot(n, out) < 0) {
        std::swap(b, d);
        triangle(a, b, c, color, {1, 0}, {1, 1}, {0, 1});
        triangle(a, c, d, color, {1, 0}, {0, 1}, {0, 0});
    } else {
        triangle(a, b, c, color, {0, 0}, {0, 1}, {1, 1});
        triangle(a, c, d, color, {0, 0}, {1, 1}, {1, 0});
    }
}

void MeshBuilder::add(const MeshData& part, Vec3 position, Quat rotation, Vec3 scale, Color tint) {
    auto base = std::uint32_t(mesh_.positions.size());
    // An odd number of negative factors mirrors the part, an even number only turns it: (-1, 1, 1)
    // mirrors, (-1, -1, 1) does not.
    bool mirrored = scale.x * scale.y * scale.z < 0;
    auto safeInv = [](float s) { return std::fabs(s) > 1e-8f ? 1.0f / s : 0.0f; };
    // Normals take the inverse scale so they stay perpendicular to a stretched surface: under
    // scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0) before normalizing. A factor near
    // zero yields 0 instead of a division by zero.
    Vec3 inv{safeInv(scale.x), safeInv(scale.y), safeInv(scale.z)};
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        mesh_.positions.push_back(position + rotation * eng::scale(part.positions[i], scale));
        // Positions set the vertex count; a shorter attribute list is filled up with an upward
        // normal, white or a zero uv, which keeps all the arrays the same length.
        Vec3 n = i < part.normals.size() ? part.normals[i] : Vec3::up();
        mesh_.normals.push_back((rotation * eng::scale(n, inv)).normalized());
        Color c = i < part.colors.size() ? part.colors[i] : Color::white();
        mesh_.colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        mesh_.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vec2{});
    }
    // Part indices count from the part's own first vertex, hence the added base. One or two
    // left-over indices at the end are ignored.
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        std::uint32_t a = base + part.indices[i], b = base + part.indices[i + 1], c = base + part.indices[i + 2];
        if (mirrored) std::swap(b, c);  // a mirror turns the winding inside out
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    for (const MeshData::OccluderBox& o : part.occluders)
        mesh_.occluders.push_back({position + rotation * eng::scale(o.centre, scale),
                                   {rotation * eng::scale(o.axes[0], scale), rotation * eng::scale(o.axes[1], scale),
                                    rotation * eng::scale(o.axes[2], scale)}});
}

// The axes are stored as half extents from the centre: a size of (2, 4, 6) gives axes of length 1,
// 2 and 3, turned by the rotation.
void MeshBuilder::occluder(Vec3 centre, Vec3 size, Quat rotation) {
    mesh_.occluders.push_back({centre,
                               {rotation * Vec3{size.x * 0.5f, 0, 0}, rotation * Vec3{0, size.y * 0.5f, 0},
                                rotation * Vec3{0, 0, size.z * 0.5f}}});
}

MeshData MeshBuilder::build() {
    MeshData out = std::move(mesh_);
    // A moved-from mesh has unspecified contents, so it is replaced by an empty one before the
    // builder can be used again.
    mesh_ = {};
    out.computeBounds();
    return out;
}

MeshData box(Vec3 size, Color color) {
    MeshBuilder b;
    Vec3 h = size * 0.5f;
    // Builds a corner from three signs. The four corners of each face below must go round its
    // edge, since the quad is split along its first and third corner; their direction does not
    // matter.
    auto P = [&](float sx, float sy, float sz) { return Vec3{sx * h.x, sy * h.y, sz * h.z}; };
    Vec3 o{};
    b.quadAwayFrom(o, P(-1, -1, 1), P(-1, 1, 1), P(1, 1, 1), P(1, -1, 1), color);      // +z
    b.quadAwayFrom(o, P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1), color);  // -z
    b.quadAwayFrom(o, P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), color);      // +x
    b.quadAwayFrom(o, P(-1, -1, -1), P(-1, 1, -1), P(-1, 1, 1), P(-1, -1, 1), color);  // -x
    b.quadAwayFrom(o, P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), color);      // +y
    b.quadAwayFrom(o, P(-1, -1, -1), P(-1, -1, 1), P(1, -1, 1), P(1, -1, -1), color);  // -y
    return b.build();
}

MeshData frustum(float r0, float r1, float height, int sides, Color color) {
    // Fewer than three sides would enclose no volume.
    sides = std::max(3, sides);
    MeshBuilder b;
    float y0 = -height * 0.5f, y1 = height * 0.5f;
    Vec3 o{};
    auto ring = [&](float r, float y, int i) {
        float a = 2 * kPi * float(i) / float(sides);
        return Vec3{std::cos(a) * r, y, std::sin(a) * r};
    };
    for (int i = 0; i < sides; ++i) {
        Vec3 a0 = ring(r0, y0, i), b0 = ring(r0, y0, i + 1), a1 = ring(r1, y1, i), b1 = ring(r1, y1, i + 1);
        // At a pointed top a1 and b1 coincide, so one triangle replaces the quad, whose second
        // half would have no area. The top cap is left out for the same reason.
        if (r1 > 1e-5f) b.quadAwayFrom(o, a0, a1, b1, b0, color);
        else b.triangleAwayFrom(o, a0, a1, b0, color);
        // The caps use a point one unit beyond the middle rather than the origin, so the offset
        // keeps its direction even when the height is zero and the cap passes through the origin.
        if (r0 > 1e-5f) b.triangleAwayFrom({0, 1, 0}, {0, y0, 0}, a0, b0, color);
        if (r1 > 1e-5f) b.triangleAwayFrom({0, -1, 0}, {0, y1, 0}, a1, b1, color);
    }
    return b.build();
}

MeshData cylinder(float radius, float height, int sides, Color color) {
    return frustum(radius, radius, height, sides, color);
}

MeshData cone(float radius, float height, int sides, Color color) { return frustum(radius, 0, height, sides, color); }

// A ring-and-segment sphere; a capsule is the same with its two halves pulled apart by `straight`
// and a wall between them.
static MeshData roundBody(float radius, float straight, int rings, int segments, Color color) {
    rings = std::max(2, rings);
    segments = std::max(3, segments);
    MeshBuilder b;
    // The first ring of the lower half. With 6 rings it is 3, where v is half of pi and the radius
    // is at its widest.
    int mid = rings / 2;
    auto point = [&](int ring, int seg, bool upper) {
        float v = kPi * float(ring) / float(rings);  // 0 at the top
        float a = 2 * kPi * float(seg) / float(segments);
        // Each half is shifted by half the straight length, up or down. For a sphere the shift is
        // zero and both halves meet.
        float y = std::cos(v) * radius + (upper ? straight : -straight) * 0.5f;
        return Vec3{std::sin(v) * std::cos(a) * radius, y, std::sin(v) * std::sin(a) * radius};
    };
    for (int r = 0; r < rings; ++r) {
        bool upper = r < mid;
        // The centre of the half being built, so its faces are judged against their own round
        // part.
        Vec3 inside{0, upper ? straight * 0.5f : -straight * 0.5f, 0};
        for (int s = 0; s < segments; ++s) {
            Vec3 a = point(r, s, upper), c = point(r + 1, s, upper), d = point(r + 1, s + 1, upper),
                 e = point(r, s + 1, upper);
            // At the top pole a and e are the same point, at the bottom pole c and d are, so those
            // rings need one triangle per segment instead of two.
            if (r == 0) b.triangleAwayFrom(inside, a, c, d, color);
            else if (r == rings - 1) b.triangleAwayFrom(inside, a, c, e, color);
            else b.quadAwayFrom(inside, a, c, d, e, color);
        }
    }
    // The same ring taken once as upper and once as lower gives the wall's two edges. Without a
    // straight part they coincide, and the wall would be a strip of empty quads.
    if (straight > 1e-6f)
        for (int s = 0; s < segments; ++s)
            b.quadAwayFrom({}, point(mid, s, true), point(mid, s, false), point(mid, s + 1, false),
                           point(mid, s + 1, true), color);
    return b.build();
}

MeshData sphere(float radius, int rings, int segments, Color color) {
    return roundBody(radius, 0, rings, segments, color);
}

MeshData capsule(float radius, float height, int sides, Color color) {
    // Height 2 with radius 0.5 leaves a straight part of 1. A height below the diameter leaves
    // none, and the result is a sphere of the full radius, taller than was asked.
    float straight = std::max(0.0f, height - 2 * radius);
    // An even ring count puts a ring on the equator, where the straight part is inserted.
    return roundBody(radius, straight, 6, sides, color);
}

MeshData plane(float width, float depth, Color color) {
    MeshBuilder b;
    float w = width * 0.5f, d = depth * 0.5f;
    // The reference point lies below the sheet because the origin is in its plane and would give
    // no direction to face away from.
    b.quadAwayFrom({0, -1, 0}, {-w, 0, -d}, {-w, 0, d}, {w, 0, d}, {w, 0, -d}, color);
    return b.build();
}

MeshData wedge(Vec3 size, Color color) {
    MeshBuilder b;
    Vec3 h = size * 0.5f;
    // The origin will not do here: it is the centre of the slope, so the slope's outward offset
    // would be zero. This point lies below the slope and away from the other faces.
    Vec3 o{0, -h.y * 0.4f, -h.z * 0.4f};  // inside the wedge
    Vec3 A{-h.x, -h.y, -h.z}, B{h.x, -h.y, -h.z}, C{h.x, -h.y, h.z}, D{-h.x, -h.y, h.z};
    Vec3 E{-h.x, h.y, -h.z}, F{h.x, h.y, -h.z};
    b.quadAwayFrom(o, A, B, C, D, color);  // bottom
    b.quadAwayFrom(o, A, E, F, B, color);  // back wall
    b.quadAwayFrom(o, E, D, C, F, color);  // slope
    b.triangleAwayFrom(o, A, E, D, color);
    b.triangleAwayFrom(o, B, F, C, color);
    return b.build();
}

MeshData terrain(const std::vector<float>& heights, int nx, int nz, float cell,
                 const std::function<Color(Vec3, Vec3)>& colorOf) {
    MeshBuilder b;
    // Too few samples give an empty mesh. The sides are checked before the casts, so no negative
    // count turns into a huge one, and the product is taken in the wider type.
    if (nx < 2 || nz < 2 || heights.size() < std::size_t(nx) * std::size_t(nz)) return b.build();
    // Half the grid's width on the negative side: 5 samples 2 apart run from -4 to 4.
    float x0 = -(nx - 1) * cell * 0.5f, z0 = -(nz - 1) * cell * 0.5f;
    float ux = 1.0f / float(nx - 1), uz = 1.0f / float(nz - 1);
    auto P = [&](int i, int k) { return Vec3{x0 + i * cell, heights[std::size_t(k) * nx + i], z0 + k * cell}; };
    auto UV = [&](int i, int k) { return Vec2{i * ux, k * uz}; };
    auto tri = [&](int ia, int ka, int ib, int kb, int ic, int kc) {
        Vec3 a = P(ia, ka), bb = P(ib, kb), c = P(ic, kc);
        Vec3 n = cross(bb - a, c - a);
        if (n.y < 0) {  // keep the front up
            std::swap(bb, c);
            std::swap(ib, ic);
            std::swap(kb, kc);
            n = -n;
        }
        // One colour for the whole triangle, asked for at its centre; without a colouring function
        // it is white.
        Color col = colorOf ? colorOf((a + bb + c) / 3.0f, n.normalized()) : Color::white();
        b.triangle(a, bb, c, col, UV(ia, ka), UV(ib, kb), UV(ic, kc));
    };
    for (int k = 0; k + 1 < nz; ++k)
        for (int i = 0; i + 1 < nx; ++i) {
            // Alternate the diagonal so ridges do not all run one way.
            if ((i + k) % 2 == 0) {
                tri(i, k, i, k + 1, i + 1, k + 1);
                tri(i, k, i + 1, k + 1, i + 1, k);
            } else {
                tri(i, k, i, k + 1, i + 1, k);
                tri(i + 1, k, i, k + 1, i + 1, k + 1);
            }
        }
    return b.build();
}

}  // namespace eng::mesh
