// Renders the showcase scene and keeps the picture (for looking at, not for checking pixels).
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/draw_list.h"
#include "game/art/meshes_showcase.h"

TEST(Preview, ShowcaseScene) {
    eng::World world;
    world.screen() = {1280, 720};
    game::art::buildShowcase(world);
    world.frame(1.0 / 60);
    // The draw lists are reached through free functions, not through the world, so they may hold
    // items from elsewhere. They are emptied before the HUD goes in, to keep those out of the
    // picture.
    eng::render::canvasDrawList().clear();
    eng::render::guiDrawList().clear();
    game::art::fillShowcaseHud(eng::render::guiDrawList(), 1280, 720);
    std::vector<std::uint8_t> rgba;
    if (!eng::render::renderOffscreen(world, 1280, 720, rgba)) GTEST_SKIP() << eng::render::lastError();
    EXPECT_TRUE(eng::render::writePng(std::string(SNIPER_BINARY_DIR) + "/render-preview.png", 1280, 720, rgba));
    // Leaves no HUD items for a later test in the same process.
    eng::render::guiDrawList().clear();
}
