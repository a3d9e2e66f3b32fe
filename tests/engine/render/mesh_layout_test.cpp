// How meshes go into GPU buffers: merging identical vertices and chunking large meshes must
// never change which triangles are drawn, nor their corners' attributes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_layout.h"

using namespace eng;
using render::MeshLayout;

namespace {
using Corner = std::array<float, MeshLayout::kFloatsPerVertex>;
using Tri = std::array<Corner, 3>;

// Lists a mesh corner's floats in the order a layout vertex is expected to hold them: position at
// 0 to 2, normal at 3 to 5, colour at 6 to 9, uv at 10 and 11. Tests below index corners by these
// numbers. Missing uvs read as a default Vec2, but positions, normals and colours must all reach
// index i.
Corner cornerOf(const MeshData& m, std::uint32_t i) {
    Vec3 p = m.positions[i], n = m.normals[i];
    Color c = m.colors[i];
    Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2{};
    return {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y};
}
std::vector<Tri> trianglesOf(const MeshData& m) {
    std::vector<Tri> out;
    // Testing t + 2 against the size avoids subtracting from an unsigned size, which would wrap on
    // an empty mesh. It also skips an incomplete triangle at the end: with 7 indices only t = 0
    // and t = 3 run.
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3)
        out.push_back({cornerOf(m, m.indices[t]), cornerOf(m, m.indices[t + 1]), cornerOf(m, m.indices[t + 2])});
    return out;
}
// Both first and count are in indices, not triangles, so a chunk's firstIndex and indexCount can
// be passed straight in.
std::vector<Tri> trianglesOf(const MeshLayout& l, std::uint32_t first, std::uint32_t count) {
    std::vector<Tri> out;
    auto corner = [&](std::uint32_t i) {
        Corner c;
        std::copy_n(&l.vertices[std::size_t(i) * MeshLayout::kFloatsPerVertex], c.size(), c.begin());
        return c;
    };
    for (std::uint32_t t = first; t + 2 < first + count; t += 3)
        out.push_back({corner(l.indices[t]), corner(l.indices[t + 1]), corner(l.indices[t + 2])});
    return out;
}

// A hilly grid big enough to be chunked.
MeshData bigTerrain(int samples) {
    // Heights lie row by row along x: with 97 samples, x = 2, z = 1 is element 99.
    std::vector<float> h(std::size_t(samples) * samples);
    for (int z = 0; z < samples; ++z)
        for (int x = 0; x < samples; ++x) h[std::size_t(z) * samples + x] = std::sin(x * 0.3f) * std::cos(z * 0.2f) * 4;
    return mesh::terrain(h, samples, samples, 5.0f, [](Vec3 p, Vec3) {
        return Color{0.5f + 0.001f * p.x, 0.4f, 0.3f + 0.001f * p.z, 1};
    });
}
}  // namespace

TEST(MeshLayout, SmallMeshKeepsItsTrianglesInOrderWithSharedCornersMerged) {
    // Three different sizes and three different colour channels, so a swapped axis or channel
    // would show up in the comparison.
    MeshData box = mesh::box({1, 2, 3}, {0.2f, 0.4f, 0.6f, 1});
    MeshLayout l = render::layoutMesh(box);
    ASSERT_EQ(l.chunks.size(), 1u);
    EXPECT_EQ(l.chunks[0].firstIndex, 0u);
    EXPECT_EQ(l.chunks[0].indexCount, box.indices.size());
    // The lists are compared unsorted, so the order of the triangles counts here, unlike in the
    // large mesh test.
    EXPECT_EQ(trianglesOf(l, 0, std::uint32_t(l.indices.size())), trianglesOf(box));
    // Each face is a flat quad: its two triangles share two corners, so 4 vertices, not 6.
    EXPECT_EQ(l.vertices.size() / MeshLayout::kFloatsPerVertex, 6u * 4u);
}

TEST(MeshLayout, CornersDifferingInAnyAttributeStaySeparate) {
    struct Case {
        const char* what;
        void (*change)(MeshData&);
    } cases[] = {
        {"position", [](MeshData& m) { m.positions[3].x += 1e-4f; }},
        {"normal", [](MeshData& m) { m.normals[3] = Vec3{0, 0, 1}; }},
        {"colour", [](MeshData& m) { m.colors[3].g = 0.5f; }},
        {"uv", [](MeshData& m) { m.uvs[3].x = 0.25f; }},
    };
    for (const Case& c : cases) {
        // Two triangles whose corners 0 and 3 are the same until one attribute of 3 changes.
        MeshData m;
        m.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0, 0, 0}, {1, 0, 1}, {1, 0, 0}};
        m.normals.assign(6, Vec3::up());
        m.colors.assign(6, Color::white());
        m.uvs.assign(6, Vec2{0, 0});
        m.indices = {0, 1, 2, 3, 4, 5};
        MeshLayout same = render::layoutMesh(m);
        // The control: corners 0 and 3 match, and so do 2 and 4, so six corners make four
        // vertices.
        EXPECT_EQ(same.vertices.size() / MeshLayout::kFloatsPerVertex, 4u) << c.what;
        c.change(m);
        MeshLayout l = render::layoutMesh(m);
        // Corner 3 now stands alone while 2 and 4 still merge, which makes five. The position case
        // moves it by only 0.0001, so nearly equal corners must not merge.
        EXPECT_EQ(l.vertices.size() / MeshLayout::kFloatsPerVertex, 5u) << c.what;
        EXPECT_EQ(trianglesOf(l, 0, 6), trianglesOf(m)) << c.what;
    }
}

TEST(MeshLayout, TrianglesWithIndicesPastTheVerticesAreDropped) {
    MeshData m = mesh::plane(2, 2);
    // Two good indices and one bad: the whole triangle has to go, not just the bad corner.
    m.indices.insert(m.indices.end(), {0, 1, 99});
    MeshLayout l = render::layoutMesh(m);
    EXPECT_EQ(l.indices.size(), m.indices.size() - 3);
    // Takes the bad triangle off the mesh again, leaving what the layout should hold. It must
    // happen before trianglesOf(m), which reads the mesh's arrays unchecked.
    m.indices.resize(m.indices.size() - 3);
    EXPECT_EQ(trianglesOf(l, 0, std::uint32_t(l.indices.size())), trianglesOf(m));

    MeshData broken;
    broken.positions = {{0, 0, 0}};
    broken.indices = {0, 5, 7};
    EXPECT_TRUE(render::layoutMesh(broken).indices.empty());
}

TEST(MeshLayout, LargeMeshChunksCoverEveryTriangleOnceInsideTheirSpheres) {
    MeshData t = bigTerrain(97);  // 96 x 96 cells, 18432 triangles
    MeshLayout l = render::layoutMesh(t, 1024);
    ASSERT_GT(l.chunks.size(), 8u);
    // Holds the index where the next chunk must start. Starting at 0, matching each firstIndex and
    // ending at the index count together rule out gaps and overlaps.
    std::uint32_t next = 0;
    std::vector<Tri> all;
    for (const render::MeshChunk& c : l.chunks) {
        EXPECT_EQ(c.firstIndex, next) << "chunks run on in order with no gap";
        // An empty chunk would pass the run-on check and give the sphere check nothing to test.
        ASSERT_GT(c.indexCount, 0u);
        next = c.firstIndex + c.indexCount;
        for (const Tri& tri : trianglesOf(l, c.firstIndex, c.indexCount)) {
            // The 0.001 of slack allows for float rounding on corners that lie right on the
            // sphere.
            for (const Corner& k : tri)
                EXPECT_LE(distance(Vec3{k[0], k[1], k[2]}, c.centre), c.radius + 1e-3f);
            all.push_back(tri);
        }
    }
    EXPECT_EQ(next, l.indices.size());
    // The same triangles as the mesh, each once (only their order changed).
    std::vector<Tri> want = trianglesOf(t);
    // Sorting removes the order of the triangles but keeps duplicates, so one drawn twice still
    // fails. The order of corners within a triangle still counts.
    std::sort(all.begin(), all.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(all, want);
    // Chunks are local: far smaller than the whole terrain.
    for (const render::MeshChunk& c : l.chunks) EXPECT_LT(c.radius, 0.3f * 96 * 5);
}

TEST(MeshLayout, SharedCornersKeepEveryFaceWithItsColourOnItsLastCorner) {
    MeshData t = bigTerrain(33);  // 32 x 32 cells, 2048 flat-shaded triangles
    MeshLayout chunked = render::layoutMesh(t, 256);
    // shareCorners changes its argument in place, so it works on a copy and chunked stays as the
    // reference.
    MeshLayout l = chunked;
    ASSERT_TRUE(render::shareCorners(l));
    EXPECT_EQ(l.indices.size(), chunked.indices.size());
    // 2048 triangles give a limit of 2048 * 11 / 10 = 2252 vertices in whole numbers.
    EXPECT_LT(l.vertices.size() / MeshLayout::kFloatsPerVertex, chunked.indices.size() / 3 * 11 / 10)
        << "about one vertex a triangle, not three";
    ASSERT_EQ(l.chunks.size(), chunked.chunks.size());
    // Triangle by triangle, in place: the same three positions in the same turning order, and
    // the last corner carries the face's normal and colour.
    auto at = [](const MeshLayout& m, std::uint32_t i) { return &m.vertices[std::size_t(i) * MeshLayout::kFloatsPerVertex]; };
    for (std::size_t k = 0; k + 2 < l.indices.size(); k += 3) {
        std::array<Vec3, 3> was, now;
        for (int c = 0; c < 3; ++c) {
            const float* w = at(chunked, chunked.indices[k + std::size_t(c)]);
            const float* n = at(l, l.indices[k + std::size_t(c)]);
            was[std::size_t(c)] = {w[0], w[1], w[2]};
            now[std::size_t(c)] = {n[0], n[1], n[2]};
        }
        // Finds how far the triangle was turned: with shift 1 the corners are now was[1], was[2],
        // was[0]. Turning keeps the winding, while swapping two corners would reverse it and fail
        // below. If no corner matches, shift falls to 2 and the position check fails.
        const int shift = now[0] == was[0] ? 0 : now[0] == was[1] ? 1 : 2;
        for (int c = 0; c < 3; ++c) ASSERT_EQ(now[std::size_t(c)], was[std::size_t((c + shift) % 3)]) << "triangle " << k / 3;
        // In a flat-shaded triangle each corner carries the same normal and colour, so the first
        // one can stand for the face.
        const float* face = at(chunked, chunked.indices[k]);
        const float* last = at(l, l.indices[k + 2]);
        // Floats 3 to 9 are the normal and colour; the uv at 10 and 11 is not compared.
        for (int f = 3; f < 10; ++f) ASSERT_EQ(last[f], face[f]) << "triangle " << k / 3 << " float " << f;
    }
    // A mesh whose corners differ inside a triangle (smooth shading) is left as it was.
    MeshData smooth = bigTerrain(5);
    smooth.colors[0] = {1, 0, 0, 1};
    MeshLayout s = render::layoutMesh(smooth, 0), before = s;
    EXPECT_FALSE(render::shareCorners(s));
    EXPECT_EQ(s.vertices, before.vertices);
    EXPECT_EQ(s.indices, before.indices);
}
