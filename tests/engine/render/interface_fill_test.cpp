// Filled images on the interface: a full image draws whole, a partly filled one only its filled
// part, for horizontal, vertical and radial fills, and text next to them keeps drawing.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/draw_list.h"

using namespace eng;

namespace {
constexpr int W = 200, H = 200;

struct FillCase {
    const char* name;
    float fill;
    int method, origin;
    // Points inside the 100 x 100 quad at (50, 50), as fractions of it from its top left.
    std::vector<Vec2> drawn, cut;
};
}  // namespace

TEST(InterfaceFill, OnlyTheFilledPartOfAnImageIsDrawn) {
    const FillCase cases[] = {
        {"whole", 1.0f, 0, 0, {{0.1f, 0.1f}, {0.9f, 0.9f}, {0.5f, 0.5f}}, {}},
        {"horizontal from the left", 0.5f, 0, 0, {{0.2f, 0.5f}, {0.4f, 0.1f}}, {{0.6f, 0.5f}, {0.9f, 0.9f}}},
        {"horizontal from the right", 0.5f, 0, 1, {{0.6f, 0.5f}, {0.9f, 0.9f}}, {{0.2f, 0.5f}, {0.4f, 0.1f}}},
        {"vertical from the bottom", 0.5f, 1, 0, {{0.5f, 0.8f}, {0.1f, 0.6f}}, {{0.5f, 0.2f}, {0.9f, 0.4f}}},
        {"radial quarter from the bottom", 0.25f, 2, 0, {{0.25f, 0.75f}}, {{0.75f, 0.75f}, {0.25f, 0.25f}, {0.75f, 0.25f}}},
    };
    for (const FillCase& c : cases) {
        World world;
        world.screen() = {W, H};
        render::canvasDrawList().clear();
        render::guiDrawList().clear();
        render::DrawItem img;
        img.x = 50, img.y = 50, img.width = 100, img.height = 100;
        img.color = {1, 0, 0, 1};
        img.fill = c.fill;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.order = 0;
        render::guiDrawList().items.push_back(img);
        render::DrawItem bar = img;  // a whole image after it, in the same list
        bar.x = 0, bar.y = 170, bar.width = W, bar.height = 20, bar.fill = 1, bar.color = {0, 1, 0, 1}, bar.order = 1;
        render::guiDrawList().items.push_back(bar);
        std::vector<std::uint8_t> rgba;
        if (!render::renderOffscreen(world, W, H, rgba)) GTEST_SKIP() << "no GL context: " << render::lastError();
        render::guiDrawList().clear();
        auto red = [&](Vec2 f) {
            int x = 50 + int(f.x * 100), y = 50 + int(f.y * 100);
            return rgba[(std::size_t(y) * W + x) * 4] > 200;
        };
        for (Vec2 p : c.drawn) EXPECT_TRUE(red(p)) << c.name << " at " << p.x << "," << p.y;
        for (Vec2 p : c.cut) EXPECT_FALSE(red(p)) << c.name << " at " << p.x << "," << p.y;
        EXPECT_GT(rgba[(std::size_t(180) * W + 100) * 4 + 1], 200) << c.name << ": the whole bar after it";
    }
}
