// Detail levels and material batches: the coarse copies of a mesh keep its shape (thin parts keep
// both sides) with fewer triangles, and one is drawn when its error stays under a pixel (a zoomed
// scope or a taller screen brings the detail back); small
// meshes of one material share a draw, and a batched mesh moved, turned, scaled or mirrored
// still shows where the camera says it is.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/data/scenes.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mat4.h"
#include "engine/render/mesh_detail.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

using namespace eng;

namespace {
/// A ball of `rings` x `segments` flat-shaded quads (two triangles each), radius 1, outward normals.
MeshData ball(int rings, int segments) {
    MeshData m;
    auto at = [&](int r, int s) {
        float th = kPi * float(r) / float(rings), ph = 2 * kPi * float(s) / float(segments);
        return Vec3{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            Vec3 q[4] = {at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)};
            for (int k : {0, 1, 2, 0, 2, 3}) {
                m.indices.push_back(std::uint32_t(m.positions.size()));
                m.positions.push_back(q[k]);
                m.normals.push_back((q[0] + q[1] + q[2] + q[3]).normalized());
                m.colors.push_back({0.2f, 0.6f, 0.3f, 1});
                m.uvs.push_back({0, 0});
            }
        }
    m.computeBounds();
    return m;
}
}  // namespace

TEST(MeshDetail, TheCoarseCopyKeepsTheShapeWithFewerTriangles) {
    const MeshData full = ball(16, 24);
    float error = 0;
    const MeshData coarse = render::coarseMesh(full, 1.0f / 3, &error);
    ASSERT_FALSE(coarse.indices.empty());
    EXPECT_LT(coarse.indices.size() * 5, full.indices.size() * 2) << "well under half the triangles";
    EXPECT_GT(coarse.indices.size(), 3u * 20) << "still a closed shape, not a few slivers";
    EXPECT_GT(error, 0.05f);
    EXPECT_LT(error, 0.6f) << "no vertex moved further than a cell's diagonal";
    for (std::size_t i = 0; i < coarse.positions.size(); ++i) {
        const Vec3 p = coarse.positions[i];
        EXPECT_LT(p.length(), 1.01f) << "inside the original bounds";
        EXPECT_GT(p.length(), 1.0f - error - 1e-4f) << "near the original surface, as far as the error says";
        EXPECT_GT(dot(coarse.normals[i], p), 0) << "faces outward as the original did";
        EXPECT_NEAR(coarse.colors[i].g, 0.6f, 1e-4f) << "keeps the colours";
    }

    struct Case {
        const char* what;
        MeshData mesh;
    };
    MeshData cube = ball(2, 4);  // 16 triangles: nothing to gain
    MeshData bad = ball(16, 24);
    for (auto& i : bad.indices) i += 1u << 30;  // every triangle points past the vertices
    const Case none[] = {{"a tiny mesh", cube}, {"indices out of range", bad}, {"an empty mesh", MeshData{}}};
    for (const Case& c : none) {
        EXPECT_TRUE(render::coarseMesh(c.mesh, 0.3f).indices.empty()) << c.what;
        EXPECT_TRUE(render::detailLevels(c.mesh).empty()) << c.what;
    }
}

TEST(MeshDetail, AThinPartKeepsBothSidesAndLevelsGrowCoarser) {
    // A rod ten times longer than it is thick, like a soldier's arm: cells a quarter of its length
    // are wider than the rod, but it must not fold into a flat strip that vanishes edge on.
    MeshData rod = ball(8, 12);
    for (Vec3& p : rod.positions) p = {p.x * 0.05f, p.y * 0.5f, p.z * 0.05f};
    rod.computeBounds();
    const std::vector<render::DetailLevel> levels = render::detailLevels(rod);
    ASSERT_FALSE(levels.empty());
    std::size_t before = rod.indices.size();
    float errorBefore = 0;
    for (const render::DetailLevel& l : levels) {
        EXPECT_LE(l.mesh.indices.size() * 3, before * 2) << "each level saves a third";
        EXPECT_GT(l.error, errorBefore) << "and moves its vertices further";
        before = l.mesh.indices.size();
        errorBefore = l.error;
        bool left = false, right = false, front = false, back = false;
        for (const Vec3& n : l.mesh.normals) {
            left |= n.x < -0.5f, right |= n.x > 0.5f, back |= n.z < -0.5f, front |= n.z > 0.5f;
        }
        EXPECT_TRUE(left && right && front && back) << "a level of " << l.mesh.indices.size() / 3 << " triangles";
    }
}

TEST(MeshDetail, ALevelIsChosenWhenItsErrorStaysUnderAPixel) {
    struct Case {
        float error, distance, fov;
        int height;
        bool coarse;
    };
    const Case cases[] = {
        {0.05f, 150, 40, 720, true},   // a soldier's limb across the valley
        {0.05f, 10, 40, 720, false},   // the same up close
        {0.05f, 150, 4, 720, false},   // across the valley through a 10x scope
        {0.8f, 150, 40, 720, false},   // a house's windows across the valley
        {0.12f, 150, 40, 720, true},   // coarser: fine on a 720-line view...
        {0.12f, 150, 40, 1080, false}, // ...but one pixel too many on a taller screen
        {0.05f, 0, 40, 720, false},    // at the eye
        {0.05f, -3, 40, 720, false},   // the eye inside the bounds
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.error <= render::allowedError(c.distance, c.fov, c.height), c.coarse)
            << "error " << c.error << " at " << c.distance << " with a field of " << c.fov << " on " << c.height;
}

namespace {
constexpr int W = 320, H = 180;

/// A world without fog and one camera of 40 degrees at the origin looking along +z, on black.
struct BlackRoom {
    World world;
    GameObject* camObj = nullptr;
    Camera* cam = nullptr;
    BlackRoom() {
        world.screen() = {W, H};
        SceneManager::of(world).settings().fog = false;
        camObj = world.createObject("Camera");
        cam = camObj->add<Camera>();
        cam->fieldOfView = 40;
        cam->clearFlags = ClearFlags::SolidColor;
        cam->background = {0, 0, 0, 1};
    }
};
bool near(Color a, Color b, float tol) {
    return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
}
}  // namespace

TEST(MaterialBatches, SmallMeshesOfOneMaterialShareADrawAndStillShowWhereTheyStand) {
    World world;
    world.screen() = {W, H};
    RenderSettings& rs = SceneManager::of(world).settings();
    rs.fog = false;
    GameObject* sun = world.createObject("Sun");
    sun->transform().setRotation(Quat::euler(50, -30, 0));
    sun->add<Light>();
    GameObject* camObj = world.createObject("Camera");
    auto* cam = camObj->add<Camera>();
    cam->fieldOfView = 40;
    cam->clearFlags = ClearFlags::SolidColor;
    cam->background = {0, 0, 0, 1};

    // Nine crates in a row, one of them mirrored, turned and stretched; two of another colour.
    std::vector<GameObject*> crates;
    for (int i = 0; i < 9; ++i) {
        GameObject* o = world.createObject("Crate");
        o->transform().setPosition({-8.0f + 2 * i, 0, 20});
        auto* mr = o->add<MeshRenderer>(assets::mesh("crate"));
        mr->color = i < 7 ? Color{1, 0.2f, 0.2f, 1} : Color{0.2f, 0.2f, 1, 1};
        crates.push_back(o);
    }
    crates[3]->transform().setLocalScale({-1.2f, 0.8f, 1});
    crates[3]->transform().setRotation(Quat::euler(0, 35, 0));
    world.frame(1.0 / 60);

    std::vector<std::uint8_t> rgba;
    if (!render::renderOffscreen(world, W, H, rgba)) GTEST_SKIP() << render::lastError();
    const render::RenderStats st = render::lastStats();
    EXPECT_EQ(st.batchedMeshes, 9);
    EXPECT_EQ(st.drawCalls, 3) << "red, red mirrored and blue: one draw each";

    // Each crate shows its colour at its projected centre: winding, placement and tint survive.
    const render::Mat4 viewProj = render::Mat4::perspective(cam->fieldOfView, float(W) / H, cam->nearClip, cam->farClip) *
                          render::Mat4::view(camObj->transform().position(), camObj->transform().rotation());
    for (int i = 0; i < 9; ++i) {
        Vec3 c;
        float r;
        crates[std::size_t(i)]->get<MeshRenderer>()->worldBounds(c, r);
        const float* m = viewProj.m;
        const float cx = m[0] * c.x + m[4] * c.y + m[8] * c.z + m[12], cy = m[1] * c.x + m[5] * c.y + m[9] * c.z + m[13];
        const float cw = m[3] * c.x + m[7] * c.y + m[11] * c.z + m[15];
        const int px = int((cx / cw * 0.5f + 0.5f) * W), py = int((0.5f - cy / cw * 0.5f) * H);
        ASSERT_TRUE(px >= 0 && px < W && py >= 0 && py < H) << i;
        const std::uint8_t* p = &rgba[(std::size_t(py) * W + px) * 4];
        const Color got{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
        const bool blue = i >= 7;
        EXPECT_TRUE(blue ? got.b > got.r : got.r > got.b) << "crate " << i << " at " << px << "," << py;
        EXPECT_FALSE(near(got, {0, 0, 0, 1}, 0.02f)) << "crate " << i << " is drawn";
    }
}

TEST(MaterialBatches, AFarMeshIsDrawnFromACoarseLevelAndANearOneInFull) {
    BlackRoom room;
    World& world = room.world;
    Camera* cam = room.cam;
    for (float z : {6.0f, 90.0f}) {
        GameObject* o = world.createObject("Crate");
        o->transform().setPosition({0, 0, z});
        o->add<MeshRenderer>(assets::mesh("crate"))->color = {1, 0.2f, 0.2f, 1};
    }
    world.frame(1.0 / 60);
    std::vector<std::uint8_t> rgba;
    if (!render::renderOffscreen(world, W, H, rgba)) GTEST_SKIP() << render::lastError();
    EXPECT_EQ(render::lastStats().batchedMeshes, 2);
    EXPECT_EQ(render::lastStats().coarseMeshes, 1) << "only the far crate";
    cam->fieldOfView = 2;  // through a strong scope the far crate fills the view: full detail again
    world.frame(1.0 / 60);
    ASSERT_TRUE(render::renderOffscreen(world, W, H, rgba));
    EXPECT_EQ(render::lastStats().coarseMeshes, 0);
}

TEST(MaterialBatches, OnlyFacesTurnedToTheEyeInsideTheViewAreSent) {
    BlackRoom room;
    World& world = room.world;
    GameObject* camObj = room.camObj;
    Camera* cam = room.cam;
    // Two crates on one patch of ground: one ahead, one beside the eye outside the view.
    GameObject* ahead = nullptr;
    for (Vec3 at : {Vec3{0, -0.5f, 8}, Vec3{16, -0.5f, 4}}) {
        GameObject* o = world.createObject("Crate");
        o->transform().setPosition(at);
        o->transform().setRotation(Quat::euler(0, 30, 0));
        o->add<MeshRenderer>(assets::mesh("crate"))->color = {1, 0.2f, 0.2f, 1};
        if (!ahead) ahead = o;
    }
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 2; ++i) {  // the second frame draws them from the still batch
        world.frame(1.0 / 60);
        if (!render::renderOffscreen(world, W, H, rgba)) GTEST_SKIP() << render::lastError();
    }
    const render::RenderStats st = render::lastStats();
    if (st.facesLeftOut == 0) GTEST_SKIP() << "this renderer leaves the culling to the GPU";
    EXPECT_EQ(st.batchedMeshes, 2);
    EXPECT_GT(st.triangles, 0);
    EXPECT_GT(st.facesLeftOut, st.triangles) << "the back of the crate ahead and all of the one beside";
    // The crate ahead still shows whole: every face it turns to the eye was sent.
    Vec3 c;
    float r;
    ahead->get<MeshRenderer>()->worldBounds(c, r);
    const render::Mat4 vp = render::Mat4::perspective(cam->fieldOfView, float(W) / H, cam->nearClip, cam->farClip) *
                            render::Mat4::view(camObj->transform().position(), camObj->transform().rotation());
    const float* m = vp.m;
    for (float dx : {-0.3f, 0.0f, 0.3f})
        for (float dy : {-0.3f, 0.0f, 0.3f}) {
            const Vec3 q = c + Vec3{dx, dy, 0};
            const float cx = m[0] * q.x + m[4] * q.y + m[8] * q.z + m[12], cy = m[1] * q.x + m[5] * q.y + m[9] * q.z + m[13];
            const float cw = m[3] * q.x + m[7] * q.y + m[11] * q.z + m[15];
            const int px = int((cx / cw * 0.5f + 0.5f) * W), py = int((0.5f - cy / cw * 0.5f) * H);
            const std::uint8_t* p = &rgba[(std::size_t(py) * W + px) * 4];
            EXPECT_TRUE(p[0] > 30 && p[0] > 2 * p[2]) << "the red crate ahead is drawn at " << px << "," << py;
        }
}

TEST(MaterialBatches, ALargeMeshSendsOnlyItsFacesTurnedToTheEye) {
    BlackRoom room;
    World& world = room.world;
    // A ball too large for a batch (its own draw, in chunks), seen whole from outside: its far
    // half faces away. Turned and mirrored, so the test runs in the mesh's own units both ways.
    auto big = std::make_shared<MeshData>(ball(48, 64));
    GameObject* o = world.createObject("Ball");
    o->transform().setPosition({0, 0, 12});
    o->transform().setRotation(Quat::euler(20, 50, 0));
    o->transform().setLocalScale({-2, 2, 2});
    o->add<MeshRenderer>(MeshRef("big ball", big));
    world.frame(1.0 / 60);
    std::vector<std::uint8_t> rgba;
    if (!render::renderOffscreen(world, W, H, rgba)) GTEST_SKIP() << render::lastError();
    const render::RenderStats st = render::lastStats();
    if (st.facesLeftOut == 0) GTEST_SKIP() << "this renderer leaves the culling to the GPU";
    const long all = long(big->indices.size() / 3);
    EXPECT_EQ(st.triangles + st.facesLeftOut, all);
    // From 12 m a ball of radius 2 shows 42 % of its surface.
    EXPECT_GT(st.facesLeftOut, all * 50 / 100) << "the far side faces away";
    EXPECT_LT(st.facesLeftOut, all * 65 / 100) << "the near side is sent";
    // Its middle and four points round it show the ball's green: no face toward the eye was lost.
    for (auto [x, y] : {std::pair{W / 2, H / 2}, {W / 2 - 30, H / 2}, {W / 2 + 30, H / 2}, {W / 2, H / 2 - 30}, {W / 2, H / 2 + 30}}) {
        const std::uint8_t* p = &rgba[(std::size_t(y) * W + x) * 4];
        EXPECT_TRUE(p[1] > 20 && p[1] > p[0] && p[1] > p[2]) << "green at " << x << "," << y;
    }
}

TEST(MaterialBatches, ALargeMeshPlacedAsMadeLooksAsOneMovedThere) {
    // The ground is mostly placed as made and skips the model matrix: the same ball made 12 m
    // ahead and placed at the origin, or made at the origin and placed 12 m ahead, looks the same.
    std::vector<std::uint8_t> pictures[2];
    for (int k = 0; k < 2; ++k) {
        BlackRoom room;
        GameObject* sun = room.world.createObject("Sun");
        sun->transform().setRotation(Quat::euler(50, -30, 0));
        sun->add<Light>();
        auto big = std::make_shared<MeshData>(ball(48, 64));
        if (k == 0) {
            for (Vec3& p : big->positions) p = p * 2 + Vec3{0, 0, 12};
            big->computeBounds();
        }
        GameObject* o = room.world.createObject("Ball");
        if (k == 1) {
            o->transform().setPosition({0, 0, 12});
            o->transform().setLocalScale({2, 2, 2});
        }
        o->add<MeshRenderer>(MeshRef("big ball", big));
        room.world.frame(1.0 / 60);
        if (!render::renderOffscreen(room.world, W, H, pictures[k])) GTEST_SKIP() << render::lastError();
    }
    long differ = 0, lit = 0;
    for (std::size_t i = 0; i < pictures[0].size(); i += 4) {
        lit += pictures[0][i + 1] > 20;
        for (int c = 0; c < 3; ++c) differ += std::abs(int(pictures[0][i + c]) - int(pictures[1][i + c])) > 2;
    }
    EXPECT_GT(lit, W * H / 20) << "the ball shows";
    EXPECT_LT(differ, W * H / 200) << "channels that differ by more than rounding";
}

TEST(MaterialBatches, StillMeshesStayInTheirBuffersUntilOneMovesOrChanges) {
    BlackRoom room;
    World& world = room.world;
    GameObject* camObj = room.camObj;
    Camera* cam = room.cam;
    std::vector<GameObject*> crates;
    for (int i = 0; i < 4; ++i) {
        GameObject* o = world.createObject("Crate");
        o->transform().setPosition({-6.0f + 4 * i, 0, 20});
        o->add<MeshRenderer>(assets::mesh("crate"))->color = {1, 0.2f, 0.2f, 1};
        crates.push_back(o);
    }
    // Far behind the eye, on patches of their own: skipped while the camera looks the other way.
    for (int i = 0; i < 3; ++i) {
        GameObject* o = world.createObject("Behind");
        o->transform().setPosition({-60.0f + 60 * i, 0, -80});
        o->add<MeshRenderer>(assets::mesh("crate"));
    }
    auto frame = [&](std::vector<std::uint8_t>& rgba) {
        world.frame(1.0 / 60);
        return render::renderOffscreen(world, W, H, rgba);
    };
    auto pixelAt = [&](const std::vector<std::uint8_t>& rgba, Vec3 p) {
        const render::Mat4 vp = render::Mat4::perspective(cam->fieldOfView, float(W) / H, cam->nearClip, cam->farClip) *
                                render::Mat4::view(camObj->transform().position(), camObj->transform().rotation());
        const float* m = vp.m;
        const float cx = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], cy = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        const float cw = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        const int px = int((cx / cw * 0.5f + 0.5f) * W), py = int((0.5f - cy / cw * 0.5f) * H);
        const std::uint8_t* q = &rgba[(std::size_t(py) * W + px) * 4];
        return Color{q[0] / 255.0f, q[1] / 255.0f, q[2] / 255.0f, 1};
    };

    std::vector<std::uint8_t> first, later;
    if (!frame(first)) GTEST_SKIP() << render::lastError();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(frame(later));
        EXPECT_EQ(later, first) << "frame " << i + 2 << " from the still batch shows what the first showed";
        EXPECT_EQ(render::lastStats().batchedMeshes, 4) << "the crates behind the eye are skipped";
    }

    // One crate moves up out of its place, another turns blue: both show at once.
    auto centreOf = [](GameObject* o) {
        Vec3 c;
        float r;
        o->get<MeshRenderer>()->worldBounds(c, r);
        return c;
    };
    const Vec3 was = centreOf(crates[1]), first0 = centreOf(crates[0]);
    EXPECT_GT(pixelAt(later, was).r, 0.2f);
    crates[1]->transform().setPosition({-2, 3, 20});
    crates[2]->get<MeshRenderer>()->color = {0.2f, 0.2f, 1, 1};
    ASSERT_TRUE(frame(later));
    EXPECT_LT(pixelAt(later, was).r, 0.05f) << "the moved crate left its place";
    EXPECT_GT(pixelAt(later, centreOf(crates[1])).r, 0.2f) << "and shows where it went";
    const Color blue = pixelAt(later, centreOf(crates[2]));
    EXPECT_GT(blue.b, blue.r) << "the tint shows";
    for (int i = 0; i < 2; ++i) {  // still again in their new state
        std::vector<std::uint8_t> again;
        ASSERT_TRUE(frame(again));
        EXPECT_EQ(again, later);
    }
    // A crate taken away goes from the picture.
    crates[0]->setActive(false);
    ASSERT_TRUE(frame(later));
    EXPECT_LT(pixelAt(later, first0).r, 0.05f);
    EXPECT_EQ(render::lastStats().batchedMeshes, 3);
}
