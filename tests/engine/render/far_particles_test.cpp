// A particle sprite far out in the haze still reaches the picture, faded by the fog as far as the
// fog says and no more: the lightning over a mission's hills is 300 m and more away.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"

using namespace eng;

namespace {
constexpr int W = 320, H = 180;

/// Bright blue-white pixels of a flash 18 m across at `distance` straight ahead, over the sky.
int flashPixels(float distance, float fogEnd) {
    World world;
    world.screen() = {W, H};
    RenderSettings& rs = SceneManager::of(world).settings();
    rs.fog = true;
    rs.fogStart = 80;
    rs.fogEnd = fogEnd;
    GameObject* eye = world.createObject("Main Camera");
    eye->setTag("MainCamera");
    eye->add<Camera>()->fieldOfView = 60;
    GameObject* flash = world.createObject("Flash");
    flash->setActive(false);  // the fields first, then the burst as it wakes
    flash->transform().setPosition({0, 0, distance});
    auto* p = flash->add<ParticleSystem>();
    p->burst = 8;
    p->lifetime = 3;
    p->startSpeed = 0;
    p->startSize = 18 * distance / 400;  // the same size on the screen at every distance
    p->additive = true;
    p->startColor = p->endColor = {0.92f, 0.95f, 1, 1};
    flash->setActive(true);
    world.frame(1.0 / 60);
    std::vector<std::uint8_t> rgba;
    if (!render::renderOffscreen(world, W, H, rgba)) return -1;
    int n = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) n += rgba[i] > 217 && rgba[i + 1] > 217 && rgba[i + 2] > 229;
    return n;
}
}  // namespace

TEST(FarParticles, ShowThroughTheHazeUntilTheFogEnds) {
    if (flashPixels(50, 900) < 0) GTEST_SKIP() << "no GL context: " << render::lastError();
    const int near = flashPixels(50, 900);
    EXPECT_GT(near, 10);
    for (float d : {300.0f, 400.0f, 600.0f}) EXPECT_GT(flashPixels(d, 900), near / 3) << d << " m";
    EXPECT_EQ(flashPixels(600, 500), 0) << "past the fog's end nothing shows";
}
