// The interface in few draws: icons, plain quads and text that do not overlap share draws, an
// item still lies over everything given before it, and a screen of more images than the atlas
// holds shows each its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "game/art/meshes_showcase.h"

using namespace eng;

namespace {
TextureRef solid(const std::string& name, int w, int h, Color c) {
    auto t = std::make_shared<TextureData>();
    t->width = w, t->height = h;
    t->rgba.resize(std::size_t(w) * std::size_t(h) * 4);
    for (std::size_t i = 0; i < t->rgba.size(); i += 4) {
        t->rgba[i] = std::uint8_t(c.r * 255), t->rgba[i + 1] = std::uint8_t(c.g * 255);
        t->rgba[i + 2] = std::uint8_t(c.b * 255), t->rgba[i + 3] = 255;
    }
    return TextureRef(name, t);
}

struct TestScreen {
    static constexpr int W = 400, H = 300;
    World world;
    std::vector<std::uint8_t> rgba;
    int order = 0;
    TestScreen() {
        world.screen() = {W, H};
        render::canvasDrawList().clear();
        render::guiDrawList().clear();
    }
    ~TestScreen() { render::guiDrawList().clear(); }
    void image(float x, float y, float size, const TextureRef& t) {
        render::DrawItem it;
        it.x = x, it.y = y, it.width = size, it.height = size;
        it.texture = t;
        it.order = order++;
        render::guiDrawList().items.push_back(it);
    }
    bool draw() { return render::renderOffscreen(world, W, H, rgba); }
    const std::uint8_t* at(int x, int y) const { return &rgba[(std::size_t(y) * W + std::size_t(x)) * 4]; }
};
}  // namespace

TEST(InterfaceDraws, AHeadsUpDisplayIsAFewDraws) {
    World world;
    world.screen() = {1280, 720};
    render::canvasDrawList().clear();
    render::guiDrawList().clear();
    game::art::fillShowcaseHud(render::guiDrawList(), 1280, 720);
    std::vector<std::uint8_t> rgba;
    const bool drew = render::renderOffscreen(world, 1280, 720, rgba);
    render::guiDrawList().clear();
    if (!drew) GTEST_SKIP() << render::lastError();
    // Nine images, two plain bars and three counters: the icons and bars in one draw, the text in another.
    EXPECT_LE(render::lastStats().interfaceDraws, 3);
}

TEST(InterfaceDraws, AnItemLiesOverWhatWasGivenBeforeIt) {
    TestScreen s;
    const TextureRef red = solid("red", 32, 32, {1, 0, 0, 1}), blue = solid("blue", 32, 32, {0, 0, 1, 1});
    const TextureRef bigGreen = solid("big green", 300, 300, {0, 1, 0, 1});  // too large for the atlas
    s.image(20, 20, 100, red);
    s.image(70, 20, 100, bigGreen);  // over the red square's right half
    s.image(120, 20, 100, blue);     // over the green one's right half
    s.image(20, 180, 100, red);      // alone: it may share the first red's draw
    if (!s.draw()) GTEST_SKIP() << render::lastError();
    struct Probe {
        int x, y;
        int channel;
        const char* what;
    };
    const Probe probes[] = {{40, 70, 0, "red alone"},
                            {95, 70, 1, "green over red"},
                            {150, 70, 2, "blue over green"},
                            {200, 70, 2, "blue alone"},
                            {70, 230, 0, "the second red"}};
    for (const Probe& p : probes) {
        const std::uint8_t* px = s.at(p.x, p.y);
        EXPECT_GT(px[p.channel], 200) << p.what;
        for (int c = 0; c < 3; ++c) {
            if (c != p.channel) EXPECT_LT(px[c], 60) << p.what;
        }
    }
    EXPECT_EQ(render::lastStats().interfaceDraws, 3) << "the two reds, the green, the blue";
}

TEST(InterfaceDraws, MoreImagesThanTheAtlasHoldsShowEachItsOwn) {
    TestScreen s;
    // 48 images of 200 x 200 (the atlas holds 16 of them), each its own colour, as small squares.
    std::vector<TextureRef> images;
    std::vector<Color> colours;
    for (int i = 0; i < 48; ++i) {
        const Color c{float(i % 4) / 3, float(i / 4 % 4) / 3, float(i / 16) / 2, 1};
        colours.push_back(c);
        images.push_back(solid("tile " + std::to_string(i), 200, 200, c));
        s.image(float(i % 8) * 48 + 8, float(i / 8) * 48 + 8, 40, images.back());
    }
    if (!s.draw()) GTEST_SKIP() << render::lastError();
    for (int i = 0; i < 48; ++i) {
        const std::uint8_t* px = s.at((i % 8) * 48 + 28, (i / 8) * 48 + 28);
        const Color& c = colours[std::size_t(i)];
        EXPECT_NEAR(px[0], c.r * 255, 3) << "tile " << i;
        EXPECT_NEAR(px[1], c.g * 255, 3) << "tile " << i;
        EXPECT_NEAR(px[2], c.b * 255, 3) << "tile " << i;
    }
}
