// Renders a small mission scene without a window and checks what reaches the picture: sky and
// fog, the soldiers where the camera's projection says they are, the interface text where its
// rectangles are, and the scope overlay's see-through circle.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/data/scenes.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/draw_list.h"
#include "game/art/meshes.h"
#include "game/art/textures.h"

using namespace eng;

namespace {
constexpr int W = 640, H = 360;

struct Image {
    std::vector<std::uint8_t> rgba;
    Color at(int x, int y) const {  // y from the top
        const std::uint8_t* p = &rgba[(std::size_t(y) * W + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
};

bool isMagenta(Color c) { return c.r > 0.8f && c.b > 0.8f && c.g < 0.35f; }

render::DrawItem textItem(float x, float y, float w, float h, const std::string& s) {
    render::DrawItem it;
    it.kind = render::DrawItem::Kind::Text;
    it.x = x, it.y = y, it.width = w, it.height = h;
    it.text = s;
    it.fontSize = 28;
    it.color = {1, 0, 1, 1};
    return it;
}

class OffscreenScene : public ::testing::Test {
protected:
    void SetUp() override {
        world.screen() = {W, H};
        RenderSettings& rs = SceneManager::of(world).settings();
        rs.fog = true;
        rs.fogStart = 40;
        rs.fogEnd = 400;

        GameObject* ground = world.createObject("Terrain");
        ground->add<MeshRenderer>(assets::mesh("terrain:offscreen_test"));
        auto groundY = [](float x, float z) { return game::art::terrainHeight("offscreen_test", x, z); };

        GameObject* house = world.createObject("Building");
        house->transform().setPosition({-9, groundY(-9, 30), 30});
        house->add<MeshRenderer>(assets::mesh("building"));

        for (int i = 0; i < 2; ++i) {
            float x = i == 0 ? -1.5f : 2.0f, z = 12.0f + i * 2;
            soldiers[i] = game::art::makeSoldierFigure(world, "Enemy_" + std::to_string(i));
            soldiers[i]->transform().setPosition({x, groundY(x, z), z});
        }
        GameObject* sun = world.createObject("Sun");
        sun->transform().setRotation(Quat::euler(50, -30, 0));
        sun->add<Light>();

        GameObject* camObj = world.createObject("Main Camera");
        camObj->setTag("MainCamera");
        camObj->transform().setPosition({0, groundY(0, 0) + 1.7f, 0});
        camObj->transform().setRotation(Quat::euler(2, 0, 0));  // a little down: sky above, ground below
        camera = camObj->add<Camera>();
        camera->fieldOfView = 50;
        world.frame(1.0 / 60);

        render::canvasDrawList().clear();
        render::guiDrawList().clear();
    }
    void TearDown() override {
        render::canvasDrawList().clear();
        render::guiDrawList().clear();
    }
    bool render(Image& img) {
        if (!render::renderOffscreen(world, W, H, img.rgba)) return false;
        return img.rgba.size() == std::size_t(W) * H * 4;
    }

    World world;
    GameObject* soldiers[2] = {};
    Camera* camera = nullptr;
};
}  // namespace

TEST_F(OffscreenScene, SceneSkyFogSoldiersAndText) {
    // English and Chinese lines on the canvas, in rectangles we can look inside.
    render::canvasDrawList().items.push_back(textItem(20, 20, 300, 40, "Mission Complete"));
    render::canvasDrawList().items.push_back(textItem(20, 300, 300, 40, "任务完成"));

    Image img;
    if (!render(img)) GTEST_SKIP() << "no GL context: " << render::lastError();
    render::writePng(std::string(SNIPER_BINARY_DIR) + "/offscreen_test.png", W, H, img.rgba);

    // Not blank: many colours, and no pixel left at the clear colour in the sky.
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < img.rgba.size(); i += 4)
        colours.insert(img.rgba[i] << 16 | img.rgba[i + 1] << 8 | img.rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u);

    // Sky: bluish at the top of the view, paler towards the horizon (the gradient).
    Color top = img.at(W - 20, 5);
    EXPECT_GT(top.b, top.r);
    Color lower = img.at(W - 20, H / 2 - 30);
    EXPECT_GT(top.b - top.r, lower.b - lower.r + 0.02f);

    // Text: magenta pixels inside both text rectangles and nowhere else.
    auto magentaIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += isMagenta(img.at(x, y));
        return n;
    };
    int english = magentaIn(20, 20, 320, 60), chinese = magentaIn(20, 300, 320, 340);
    EXPECT_GT(english, 300);
    EXPECT_GT(chinese, 300);
    EXPECT_EQ(magentaIn(0, 0, W, H), english + chinese);
    // Chinese glyphs are dense strokes spread across four characters, not one missing-glyph box each.
    EXPECT_GT(magentaIn(20, 300, 70, 340), 40);
    EXPECT_GT(magentaIn(110, 300, 160, 340), 40);

    // The soldiers show where the camera's projection puts them: compare with them hidden.
    std::vector<Vec3> points;
    for (GameObject* s : soldiers) points.push_back(camera->worldToScreenPoint(s->findChild("Hips/Torso")->transform().position() + Vec3{0, 0.3f, 0}));
    for (GameObject* s : soldiers) s->setActive(false);
    Image without;
    ASSERT_TRUE(render(without));
    for (const Vec3& p : points) {
        ASSERT_GT(p.z, 0);
        int x = int(p.x), y = H - 1 - int(p.y);  // screen points have their origin at the bottom left
        ASSERT_TRUE(x > 2 && x < W - 2 && y > 2 && y < H - 2);
        Color a = img.at(x, y), b = without.at(x, y);
        EXPECT_GT(std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b), 0.1f)
            << "no soldier at " << x << "," << y;
    }

    // Fog: with the fog pulled close the far ground turns to the fog colour.
    RenderSettings& rs = SceneManager::of(world).settings();
    rs.fogColor = {0.2f, 0.9f, 0.2f, 1};
    rs.fogStart = 0;
    rs.fogEnd = 1;
    render::canvasDrawList().clear();
    Image fogged;
    ASSERT_TRUE(render(fogged));
    Color g = fogged.at(W / 2, H - 5);
    EXPECT_NEAR(g.g, 0.9f, 0.02f);
    EXPECT_NEAR(g.r, 0.2f, 0.02f);
}

TEST_F(OffscreenScene, ScopeOverlayIsBlackOutsideItsCircleAndClearInside) {
    // The texture itself.
    TextureRef scope = assets::texture("scope_overlay");
    ASSERT_TRUE(scope);
    const int n = game::art::kScopeSize;
    ASSERT_EQ(scope->width, n);
    const float m = n * 0.5f, r = game::art::kScopeRadius;
    auto alphaAt = [&](float x, float y) { return scope->rgba[(std::size_t(y) * n + std::size_t(x)) * 4 + 3]; };
    struct Probe {
        float x, y;
        bool opaque;
    } probes[] = {
        {2, 2, true}, {n - 3.0f, n - 3.0f, true}, {m, 1, true}, {m + r + 4, m, true},   // outside the circle
        {m + r * 0.4f, m + r * 0.4f, false}, {m - r * 0.5f, m + r * 0.3f, false},      // inside, off the reticle
        {m + (r - 20) * 0.7071f, m - (r - 20) * 0.7071f, false},                        // just inside the rim
    };
    for (const Probe& p : probes) {
        if (p.opaque) EXPECT_EQ(alphaAt(p.x, p.y), 255) << p.x << "," << p.y;
        else EXPECT_EQ(alphaAt(p.x, p.y), 0) << p.x << "," << p.y;
        if (p.opaque) EXPECT_EQ(scope->rgba[(std::size_t(p.y) * n + std::size_t(p.x)) * 4], 0);  // black
    }
    // The reticle's centre line is drawn.
    EXPECT_GT(alphaAt(m - 0.5f, m + r * 0.2f), 200);

    // Drawn over the scene: black at the sides of the screen, the scene visible through the circle.
    render::DrawItem it;
    it.x = (W - H) / 2.0f, it.y = 0, it.width = H, it.height = H;
    it.texture = scope;
    render::guiDrawList().items.push_back(it);
    render::DrawItem left, right;
    left.x = 0, left.y = 0, left.width = (W - H) / 2.0f, left.height = H, left.color = Color::black();
    right = left;
    right.x = (W + H) / 2.0f;
    render::guiDrawList().items.push_back(left);
    render::guiDrawList().items.push_back(right);
    Image img;
    if (!render(img)) GTEST_SKIP() << "no GL context: " << render::lastError();
    render::writePng(std::string(SNIPER_BINARY_DIR) + "/offscreen_scope_test.png", W, H, img.rgba);
    auto dark = [](Color c) { return c.r + c.g + c.b < 0.02f; };
    EXPECT_TRUE(dark(img.at(5, 5)));
    EXPECT_TRUE(dark(img.at(W - 5, H / 2)));
    EXPECT_TRUE(dark(img.at(W / 2 - H / 2 + 3, 3)));  // the overlay's own corner
    EXPECT_FALSE(dark(img.at(W / 2 + 40, H / 2 - 40)));
    EXPECT_FALSE(dark(img.at(W / 2 - 60, H / 2 + 50)));
}
