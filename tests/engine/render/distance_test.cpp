// Far things: fog grows smoothly with distance all the way to fogEnd (half-precision shading once
// overflowed past 256 m and fogged everything beyond), meshes near the far plane still show over
// the sky, and a large chunked ground seen from inside has no holes wherever the camera looks.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/data/scenes.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/draw_list.h"

using namespace eng;

namespace {
constexpr int W = 320, H = 180;

// The buffer holds rows of W pixels, four bytes each, so the centre (160, 90) starts at byte (90 *
// 320 + 160) * 4 = 115840. Nothing checks x and y, which must lie inside W x H; the stored alpha
// is ignored.
Color pixel(const std::vector<std::uint8_t>& rgba, int x, int y) {
    const std::uint8_t* p = &rgba[(std::size_t(y) * W + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

MeshRef meshOf(const std::string& name, MeshData m) { return MeshRef(name, std::make_shared<MeshData>(std::move(m))); }

class FarScene : public ::testing::Test {
protected:
    // The draw lists live outside this fixture's world, so items left by an earlier test would
    // otherwise still be there to draw over the picture.
    void SetUp() override {
        render::canvasDrawList().clear();
        render::guiDrawList().clear();
        world.screen() = {W, H};
        GameObject* camObj = world.createObject("Main Camera");
        cam = camObj->add<Camera>();
        cam->fieldOfView = 60;
        cam->farClip = 2000;
    }
    // Steps the world one frame before drawing, so changes made since the last call are taken in.
    // True also promises a full-sized buffer, which pixel() relies on.
    bool render(std::vector<std::uint8_t>& rgba) {
        world.frame(1.0 / 60);
        return render::renderOffscreen(world, W, H, rgba) && rgba.size() == std::size_t(W) * H * 4;
    }
    World world;
    Camera* cam = nullptr;
};
}  // namespace

TEST_F(FarScene, FogFollowsDistanceToItsEnd) {
    RenderSettings& rs = SceneManager::of(world).settings();
    rs.fogStart = 80;
    rs.fogEnd = 900;
    rs.fogColor = {0.1f, 0.9f, 0.1f, 1};
    // One wall of two huge triangles a face (its fog is worked out per pixel) and one of a grid of
    // 8 m cells standing up (per vertex): both must follow the ramp.
    GameObject* wall = world.createObject("Wall");
    wall->add<MeshRenderer>(meshOf("far_wall", mesh::box({2000, 2000, 2}, {0.9f, 0.1f, 0.1f, 1})));
    // 161 samples a side make 160 cells, or 1280 m.
    const int n = 161;
    GameObject* grid = world.createObject("Grid");
    grid->add<MeshRenderer>(meshOf("far_grid", mesh::terrain(std::vector<float>(std::size_t(n) * n, 0.0f), n, n, 8,
                                                             [](Vec3, Vec3) { return Color{0.9f, 0.1f, 0.1f, 1}; })));
    // Terrain lies flat; the turn about x stands it up with its upper side towards the camera,
    // which looks along +z.
    grid->transform().setRotation(Quat::euler(-90, 0, 0));
    for (auto [d, big] : {std::pair{150.0f, true}, {400.0f, true}, {700.0f, true}, {150.0f, false}, {400.0f, false},
                          {700.0f, false}}) {
        wall->setActive(big);
        grid->setActive(!big);
        wall->transform().setPosition({0, 0, d});
        grid->transform().setPosition({0, 0, d});
        std::vector<std::uint8_t> clear, fogged;
        // The picture without fog gives the wall's lit colour, so lighting drops out of the
        // comparison.
        rs.fog = false;
        if (!render(clear)) GTEST_SKIP() << "no GL context: " << render::lastError();
        rs.fog = true;
        // The clear picture has just been drawn, so a failure here is a real one and not a missing
        // context.
        ASSERT_TRUE(render(fogged));
        Color a = pixel(clear, W / 2, H / 2), b = pixel(fogged, W / 2, H / 2);
        // Solves fogged = clear + (fog - clear) * amount for amount. Green suits this because the
        // wall has little of it and the fog much, keeping the divisor well away from zero.
        float amount = (b.g - a.g) / (rs.fogColor.g - a.g);
        // The ramp gives 70/820 = 0.085 at 150 m, 0.39 at 400 m and 0.756 at 700 m. The tolerance
        // equals about 25 m of distance, so the wall's 2 m thickness does not matter.
        EXPECT_NEAR(amount, (d - rs.fogStart) / (rs.fogEnd - rs.fogStart), 0.03f)
            << "at " << d << " m, " << (big ? "large triangles" : "small triangles");
    }
}

TEST_F(FarScene, MeshNearTheFarPlaneShowsOverTheSky) {
    SceneManager::of(world).settings().fog = false;
    GameObject* wall = world.createObject("Wall");
    wall->add<MeshRenderer>(meshOf("far_wall", mesh::box({4000, 4000, 2}, {0.9f, 0.1f, 0.1f, 1})));
    wall->transform().setPosition({0, 0, 1990});
    std::vector<std::uint8_t> img;
    if (!render(img)) GTEST_SKIP() << "no GL context: " << render::lastError();
    // The probes keep 5 pixels in from the border: with 60 degrees taken as the vertical angle,
    // the view at 1990 m is about 2043 m to each side, slightly more than the wall's 2000.
    for (int x : {5, W / 2, W - 5})
        for (int y : {5, H / 2, H - 5}) {
            Color c = pixel(img, x, y);
            EXPECT_GT(c.r, 0.3f) << x << "," << y;
            EXPECT_LT(c.b, 0.1f) << x << "," << y << " shows the sky";
        }
}

TEST_F(FarScene, ChunkedGroundHasNoHolesFromInside) {
    // 96 x 96 cells of 5 m: large enough that the renderer draws it chunk by chunk.
    const int n = 97;
    std::vector<float> heights(std::size_t(n) * n, 0.0f);
    MeshData ground = mesh::terrain(heights, n, n, 5.0f, [](Vec3, Vec3) { return Color{0.8f, 0.7f, 0.4f, 1}; });
    world.createObject("Ground")->add<MeshRenderer>(meshOf("flat_ground", std::move(ground)));
    SceneManager::of(world).settings().fog = false;
    cam->clearFlags = ClearFlags::SolidColor;
    // Magenta cannot be mistaken for the ground, whose colour has far more green than the 0.1
    // allowed below.
    cam->background = {1, 0, 1, 1};
    struct View {
        float x, z, yaw, pitch;
    } views[] = {{0, 0, 0, 20}, {0, 0, 90, 35}, {0, 0, 180, 20}, {0, 0, 270, 60},
                 {-200, -200, 45, 15}, {200, 150, 200, 25}, {60, -30, 130, 89}};
    for (const View& v : views) {
        cam->transform().setPosition({v.x, 3, v.z});
        cam->transform().setRotation(Quat::euler(v.pitch, v.yaw, 0));
        std::vector<std::uint8_t> img;
        if (!render(img)) GTEST_SKIP() << "no GL context: " << render::lastError();
        int holes = 0;
        // Only the lower 40% of the picture is searched. Even at the shallowest pitch, 15 degrees,
        // those rays meet the ground within about a dozen metres of a camera 3 m up, so ground
        // must fill every pixel there.
        for (int y = H * 6 / 10; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                Color c = pixel(img, x, y);
                holes += c.r > 0.9f && c.b > 0.9f && c.g < 0.1f;
            }
        EXPECT_EQ(holes, 0) << "looking " << v.yaw << " deg from " << v.x << "," << v.z;
    }
}
