// Occlusion and the sky's quads: what a box of solid hides is left out and nothing that shows is
// (a town looks the same with its hidden meshes left out), and the sky still covers every pixel
// whichever way the eye looks when only its quads in view are sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/data/scenes.h"
#include "engine/render/camera.h"
#include "engine/render/mat4.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/occlusion.h"
#include "engine/render/renderer.h"
#include "game/art/meshes_showcase.h"

using namespace eng;

namespace {
/// A wall 6 m wide, 4 m high and 1 m thick, 10 m ahead of an eye at the origin looking along +z.
struct WallAhead {
    render::Mat4 viewProj = render::Mat4::perspective(40, 16.0f / 9, 0.3f, 1000) * render::Mat4::view({}, Quat{});
    MeshData::OccluderBox wall{{0, 0, 10}, {{3, 0, 0}, {0, 2, 0}, {0, 0, 0.5f}}};
    render::OcclusionBuffer buffer;
    explicit WallAhead(const render::Mat4& model = {}, Vec3 eye = {}) {
        buffer.begin(viewProj, eye, 0.3f, 160, 90);
        buffer.addBox(wall, model);
    }
};
}  // namespace

TEST(Occlusion, OnlyWhatLiesWhollyBehindABoxIsHidden) {
    WallAhead w;
    ASSERT_FALSE(w.buffer.empty());
    struct Case {
        const char* what;
        Vec3 lo, hi;
        bool hidden;
    };
    const Case cases[] = {
        {"a crate right behind the wall", {-0.5f, -0.5f, 14.5f}, {0.5f, 0.5f, 15.5f}, true},
        {"a soldier far behind it", {-0.3f, -1, 40}, {0.3f, 0.8f, 40.6f}, true},
        {"a truck wider than the wall", {-5, -1, 15}, {5, 1, 18}, false},
        {"a mast above it", {-0.2f, -1, 15}, {0.2f, 5, 15.4f}, false},
        {"a crate beside it", {4, -0.5f, 15}, {5, 0.5f, 16}, false},
        {"a crate in front of it", {-0.5f, -0.5f, 6}, {0.5f, 0.5f, 7}, false},
        {"a beam through it", {-0.5f, -0.5f, 9}, {0.5f, 0.5f, 12}, false},
        {"a box round the eye", {-1, -1, -1}, {1, 1, 1}, false},
        {"a box behind the eye", {-1, -1, -20}, {1, 1, -15}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(w.buffer.hidden(c.lo, c.hi), c.hidden) << c.what;

    // Its edge cells hold only what they hold whole: a post straddling the wall's side seen from
    // the eye (x / z = 3 / 9.5) shows, one just inside it does not.
    EXPECT_FALSE(w.buffer.hidden({9.3f, -0.2f, 30}, {9.7f, 0.2f, 30.2f})) << "straddling the wall's edge";
    EXPECT_TRUE(w.buffer.hidden({8.4f, -0.2f, 30}, {8.8f, 0.2f, 30.2f})) << "just inside the wall's edge";

    // The wall placed by its object's pose: turned edge on round its middle, it hides only a
    // strip as wide as it is thick.
    const Vec3 wideLo{-1.5f, -0.5f, 14.5f}, wideHi{1.5f, 0.5f, 15.5f};
    EXPECT_TRUE(w.buffer.hidden(wideLo, wideHi));
    const WallAhead edgeOn(render::Mat4::trs({0, 0, 10}, Quat::euler(0, 90, 0), Vec3::one()) *
                           render::Mat4::trs({0, 0, -10}, Quat{}, Vec3::one()));
    EXPECT_FALSE(edgeOn.buffer.hidden(wideLo, wideHi));
    EXPECT_TRUE(edgeOn.buffer.hidden({-0.1f, -0.5f, 20}, {0.1f, 0.5f, 20.2f})) << "a post right behind its edge";
    // Seen from inside the box nothing is drawn: its faces all turn away (the renderer culls them).
    const WallAhead inside({}, {0, 0, 10});
    EXPECT_TRUE(inside.buffer.empty());
}

TEST(Occlusion, ABuiltMeshCarriesItsBoxesWhereverItIsPlaced) {
    mesh::MeshBuilder part;
    part.occluder({0, 1, 0}, {2, 2, 4});
    mesh::MeshBuilder whole;
    whole.add(part.build(), {5, 0, 0}, Quat::euler(0, 90, 0), {1, 2, 1});
    const MeshData m = whole.build();
    ASSERT_EQ(m.occluders.size(), 1u);
    const MeshData::OccluderBox& b = m.occluders[0];
    EXPECT_NEAR(b.centre.x, 5, 1e-4f);
    EXPECT_NEAR(b.centre.y, 2, 1e-4f) << "scaled by 2 in y";
    EXPECT_NEAR(std::fabs(b.axes[0].z), 1, 1e-4f) << "turned: its x half-edge now runs along z";
    EXPECT_NEAR(b.axes[1].y, 2, 1e-4f);
    EXPECT_NEAR(std::fabs(b.axes[2].x), 2, 1e-4f);

    // A block of flats hides what is behind its walls: the box is its walls' block.
    const MeshRef building = assets::mesh("building_tall");
    ASSERT_TRUE(building);
    ASSERT_EQ(building->occluders.size(), 1u);
    const MeshData::OccluderBox& block = building->occluders[0];
    EXPECT_NEAR(block.centre.y, 7.5f, 1e-4f);
    EXPECT_NEAR(block.axes[0].x + block.axes[1].y + block.axes[2].z, 5 + 7.5f + 5, 1e-4f);
}

TEST(Occlusion, ATownLooksTheSameWithItsHiddenMeshesLeftOut) {
    World world;
    world.screen() = {640, 360};
    game::art::buildShowcase(world, {.buildings = 40, .soldiers = 30});
    world.frame(1.0 / 60);
    std::vector<std::uint8_t> with, without;
    auto draw = [&](bool occlusion, std::vector<std::uint8_t>& rgba) {
        render::setOcclusionCulling(occlusion);
        for (int i = 0; i < 2; ++i)  // the second frame draws from the still batch
            if (!render::renderOffscreen(world, 640, 360, rgba)) return false;
        return true;
    };
    const bool drew = draw(false, without);
    const render::RenderStats all = render::lastStats();
    const bool drewWith = draw(true, with);
    const render::RenderStats culled = render::lastStats();
    render::setOcclusionCulling(true);
    if (!drew || !drewWith) GTEST_SKIP() << render::lastError();
    if (culled.facesLeftOut == 0) GTEST_SKIP() << "this renderer leaves the culling to the GPU";
    EXPECT_EQ(all.meshesHidden, 0);
    EXPECT_GT(culled.meshesHidden, 40) << "soldiers and blocks behind the front rows";
    EXPECT_LT(culled.triangles, all.triangles);
    ASSERT_EQ(with.size(), without.size());
    long differ = 0;
    for (std::size_t i = 0; i < with.size(); i += 4)
        differ += with[i] != without[i] || with[i + 1] != without[i + 1] || with[i + 2] != without[i + 2];
    EXPECT_EQ(differ, 0) << "pixels that changed when hidden meshes were left out";
}

TEST(Sky, EveryPixelIsPaintedWhicheverWayTheEyeLooks) {
    World world;
    constexpr int W = 160, H = 90;
    world.screen() = {W, H};
    GameObject* camObj = world.createObject("Camera");
    auto* cam = camObj->add<Camera>();
    struct Case {
        float pitch, yaw, roll, fov;
    };
    const Case cases[] = {{0, 0, 0, 40},  {-89, 30, 0, 60}, {89, 200, 0, 60}, {10, 45, 35, 40},
                          {-5, 300, 0, 120}, {0, 90, 0, 3},  {-30, 170, -20, 90}};
    std::vector<std::uint8_t> rgba;
    for (const Case& c : cases) {
        camObj->transform().setRotation(Quat::euler(c.pitch, c.yaw, c.roll));
        cam->fieldOfView = c.fov;
        // A magenta frame first: the sky's frame clears no colour, so a quad left out shows it.
        cam->clearFlags = ClearFlags::SolidColor;
        cam->background = {1, 0, 1, 1};
        if (!render::renderOffscreen(world, W, H, rgba)) GTEST_SKIP() << render::lastError();
        cam->clearFlags = ClearFlags::Skybox;
        ASSERT_TRUE(render::renderOffscreen(world, W, H, rgba));
        long holes = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) holes += rgba[i] > 200 && rgba[i + 1] < 40 && rgba[i + 2] > 200;
        EXPECT_EQ(holes, 0) << "pitch " << c.pitch << " yaw " << c.yaw << " roll " << c.roll << " field " << c.fov;
    }
}
