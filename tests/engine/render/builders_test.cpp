// Mesh and texture builders: closed shapes face outwards (the renderer culls back faces, so an
// inside-out triangle is a hole), parts keep their faces through moves and mirrors, terrain
// faces up, and canvas drawing composites or cuts as asked.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/data/assets.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/texture_builder.h"
#include "game/art/meshes.h"
#include "game/art/textures.h"

using namespace eng;

namespace {
// Every triangle's winding normal points away from `centre`, matches the stored normal, and the
// mesh is well formed.
void expectOutward(const MeshData& m, Vec3 centre, const std::string& label) {
    ASSERT_EQ(m.indices.size() % 3, 0u) << label;
    ASSERT_EQ(m.normals.size(), m.positions.size()) << label;
    ASSERT_EQ(m.colors.size(), m.positions.size()) << label;
    ASSERT_GT(m.indices.size(), 0u) << label;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.positions.size()) << label;
        Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        Vec3 n = cross(b - a, c - a);
        if (n.length() < 1e-7f) continue;  // degenerate slivers at poles are harmless
        Vec3 mid = (a + b + c) / 3.0f;
        EXPECT_GT(dot(n, mid - centre), 0) << label << " triangle " << i / 3 << " faces inwards";
        EXPECT_GT(dot(n.normalized(), m.normals[m.indices[i]]), 0.99f) << label << " normal disagrees with winding";
    }
}
}  // namespace

TEST(MeshBuilder, PrimitivesFaceOutwardsAndFitTheirSize) {
    struct Case {
        const char* name;
        MeshData mesh;
        Vec3 halfExtent;
    } cases[] = {
        {"box", mesh::box({2, 4, 6}), {1, 2, 3}},
        {"cylinder", mesh::cylinder(1, 3, 8), {1, 1.5f, 1}},
        {"frustum", mesh::frustum(1, 0.5f, 2, 7), {1, 1, 1}},
        {"cone", mesh::cone(1, 2, 6), {1, 1, 1}},
        {"sphere", mesh::sphere(1.5f, 5, 8), {1.5f, 1.5f, 1.5f}},
        {"capsule", mesh::capsule(0.5f, 3, 8), {0.5f, 1.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        expectOutward(c.mesh, {0, 0, 0}, c.name);
        // Height is exact; round shapes reach their radius only at their corners.
        EXPECT_NEAR(c.mesh.boundsMax.y, c.halfExtent.y, 1e-4f) << c.name;
        EXPECT_NEAR(c.mesh.boundsMin.y, -c.halfExtent.y, 1e-4f) << c.name;
        for (auto [lo, hi, e] : {std::tuple{c.mesh.boundsMin.x, c.mesh.boundsMax.x, c.halfExtent.x},
                                 std::tuple{c.mesh.boundsMin.z, c.mesh.boundsMax.z, c.halfExtent.z}}) {
            EXPECT_LE(hi, e + 1e-4f) << c.name;
            EXPECT_GE(hi, e * 0.85f) << c.name;
            EXPECT_GE(lo, -e - 1e-4f) << c.name;
            EXPECT_LE(lo, -e * 0.85f) << c.name;
        }
    }
    // The plane faces up.
    MeshData p = mesh::plane(4, 2);
    for (const Vec3& n : p.normals) EXPECT_NEAR(n.y, 1, 1e-5f);
}

TEST(MeshBuilder, AddedPartsKeepFacingOutThroughMovesScalesAndMirrors) {
    MeshData part = mesh::box({1, 1, 1}, {0.5f, 0.5f, 0.5f, 1});
    struct Case {
        Vec3 pos;
        Quat rot;
        Vec3 scale;
    } cases[] = {
        {{3, 1, -2}, Quat::euler(30, 45, 10), {1, 1, 1}},
        {{0, 0, 0}, Quat::euler(0, 90, 0), {2, 0.5f, 3}},
        {{1, 2, 3}, Quat::euler(10, 0, 0), {-1, 1, 1}},  // mirrored: the winding must flip back
        {{0, 0, 0}, Quat::identity(), {-1, -2, -1}},     // mirrored three times
    };
    for (const Case& c : cases) {
        mesh::MeshBuilder b;
        b.add(part, c.pos, c.rot, c.scale, {1, 0, 0, 1});
        MeshData m = b.build();
        expectOutward(m, c.pos, "moved box");
        EXPECT_EQ(m.colors[0], (Color{0.5f, 0, 0, 1})) << "tint multiplies vertex colours";
    }
}

TEST(MeshBuilder, TerrainFacesUpFollowsItsHeightsAndIsCentred) {
    const int n = 5;
    std::vector<float> h(n * n);
    for (int k = 0; k < n; ++k)
        for (int i = 0; i < n; ++i) h[k * n + i] = float((i * 7 + k * 3) % 5);  // rough on purpose
    MeshData t = mesh::terrain(h, n, n, 2, [](Vec3, Vec3) { return Color::white(); });
    EXPECT_EQ(t.indices.size(), std::size_t((n - 1) * (n - 1) * 2 * 3));
    for (std::size_t i = 0; i < t.indices.size(); i += 3) {
        Vec3 a = t.positions[t.indices[i]], b = t.positions[t.indices[i + 1]], c = t.positions[t.indices[i + 2]];
        EXPECT_GT(cross(b - a, c - a).y, 0) << "triangle " << i / 3 << " faces down";
    }
    EXPECT_FLOAT_EQ(t.boundsMin.x, -4);
    EXPECT_FLOAT_EQ(t.boundsMax.z, 4);
    // The corner sample (i = 4, k = 4) sits at (4, h, 4).
    bool found = false;
    for (const Vec3& p : t.positions) found |= (p.x == 4 && p.z == 4 && p.y == h[n * n - 1]);
    EXPECT_TRUE(found);
    // Too few samples is an empty mesh, not a crash.
    EXPECT_TRUE(mesh::terrain({1, 2}, 2, 2, 1, nullptr).indices.empty());
}

TEST(GameArt, EveryMeshIsMadeWellFormedAndStandsOnTheGround) {
    for (const std::string& name : game::art::meshNames()) {
        std::string full = name == "terrain:" ? "terrain:level1" : name;
        MeshRef m = assets::mesh(full);
        ASSERT_TRUE(m) << full;
        ASSERT_FALSE(m->indices.empty()) << full;
        for (std::uint32_t i : m->indices) ASSERT_LT(i, m->positions.size()) << full;
        bool soldierPart = name.rfind("soldier_", 0) == 0 || name == "rifle" || name == "terrain:";
        if (!soldierPart) EXPECT_NEAR(m->boundsMin.y, 0, 0.3f) << full << " should stand on y = 0";
    }
    // The same terrain name gives the same hills; another name others.
    EXPECT_EQ(game::art::terrainHeight("a", 200, 150), game::art::terrainHeight("a", 200, 150));
    EXPECT_NE(game::art::terrainHeight("a", 200, 150), game::art::terrainHeight("b", 200, 150));
    // The mesh agrees with the height function the game places objects with.
    MeshRef t = assets::mesh("terrain:level1");
    const Vec3& p = t->positions[t->positions.size() / 2];
    EXPECT_NEAR(p.y, game::art::terrainHeight("level1", p.x, p.z), 1e-3f);
}

TEST(TextureCanvas, OverCompositesAndReplaceCuts) {
    tex::TextureCanvas c(32, 32, Color::black());
    c.circle(16, 16, 8, {1, 0, 0, 0.5f});
    Color mid = c.pixel(16, 16);
    EXPECT_NEAR(mid.r, 0.5f, 0.01f);
    EXPECT_NEAR(mid.a, 1.0f, 0.01f) << "over an opaque pixel stays opaque";
    EXPECT_EQ(c.pixel(2, 2), Color::black()) << "outside the circle untouched";
    c.setBlend(tex::Blend::Replace);
    c.circle(16, 16, 4, Color::clear());
    EXPECT_EQ(c.pixel(16, 16).a, 0) << "replace cuts a transparent hole";
    EXPECT_NEAR(c.pixel(16, 16 + 6).r, 0.5f, 0.01f) << "the ring outside the hole stays";
    // Edges are anti-aliased: a pixel half covered is half blended.
    tex::TextureCanvas e(8, 8);
    e.rect(0, 0, 4.5f, 8, Color::white());
    EXPECT_NEAR(e.pixel(4, 3).a, 0.5f, 0.05f);
    EXPECT_EQ(e.pixel(3, 3).a, 1);
    auto built = e.build();
    ASSERT_EQ(built->rgba.size(), 8u * 8 * 4);
    EXPECT_EQ(built->rgba[(3 * 8 + 3) * 4 + 3], 255);
}

TEST(GameArt, EveryTextureIsMadeAndUsesTransparency) {
    for (const std::string& name : game::art::textureNames()) {
        TextureRef t = assets::texture(name);
        ASSERT_TRUE(t) << name;
        ASSERT_EQ(t->rgba.size(), std::size_t(t->width) * t->height * 4) << name;
        int clear = 0, solid = 0;
        for (std::size_t i = 3; i < t->rgba.size(); i += 4) clear += t->rgba[i] == 0, solid += t->rgba[i] > 200;
        EXPECT_GT(solid, 0) << name << " draws nothing";
        EXPECT_GT(clear, 0) << name << " has no see-through parts";
    }
}
