// Every mission's binocular intro sweeps over its own ground: each point of the camera's path is
// above the ground under it, and it looks at the ground, not at the sky or into the earth (a
// mission lifted onto a plateau must lift its sweep too).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/physics/physics.h"
#include "game/cutscenes/intro_camera_path.h"
#include "game/flow/mission_state.h"

using namespace eng;

namespace {
// The height of the first thing a ray straight down from high above (x, z) meets.
bool groundUnder(float x, float z, float& height) {
    physics::RayHit hit;
    if (!physics::raycast(Vec3{x, 2000, z}, Vec3{0, -1, 0}, hit, 4000)) return false;
    height = hit.point.y;
    return true;
}
}  // namespace

TEST(IntroSweep, EveryMissionsCameraFliesAboveItsGroundAndLooksAtIt) {
    Prefs store;
    setPrefs(&store);
    store.setString("FirstTime", "Done");
    {
        World world;
        SceneManager& sm = SceneManager::of(world);
        ASSERT_TRUE(sm.setContentRoot(std::string(SNIPER_SOURCE_DIR) + "/content"));
        for (int n = 2; n <= 10; ++n) {
            const std::string level = "Level" + std::to_string(n);
            store.setInt("LoadLevelNow", n);
            flow::mission().SkipLevelDescNum = n;
            ASSERT_TRUE(sm.loadNow(level));
            world.frame(1.0 / 60);
            auto paths = world.findComponents<IntroCameraPath>(true);
            ASSERT_EQ(paths.size(), 1u) << level;
            const IntroCameraPath& sweep = *paths.front();
            ASSERT_FALSE(sweep.points.empty()) << level;
            float h = 0;
            for (const Vec3& p : sweep.points) {
                ASSERT_TRUE(groundUnder(p.x, p.z, h)) << level << ": no ground under an intro point";
                EXPECT_GT(p.y, h + 0.5f) << level << ": an intro point at height " << p.y << " is under the ground";
            }
            ASSERT_TRUE(groundUnder(sweep.lookAt.x, sweep.lookAt.z, h)) << level;
            EXPECT_NEAR(sweep.lookAt.y, h, 12.0f) << level << ": the intro looks far off the ground";
        }
    }
    setPrefs(nullptr);
}
