// Level1's soldiers stand on its ground: standing at their posts and walking after the alarm,
// every soldier on the terrain has his feet within a few centimetres of its height (the
// walkable mesh they walk lies up to a height step above it).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/physics.h"
#include "engine/physics/terrain_collider.h"
#include "game/flow/mission_state.h"

using namespace eng;

TEST(SoldierFeet, Level1SoldiersStandAndWalkOnTheTerrain) {
    Prefs store;
    setPrefs(&store);
    store.setInt("LoadLevelNow", 1);
    store.setString("FirstTime", "False");
    {
        World world;
        SceneManager& sm = SceneManager::of(world);
        ASSERT_TRUE(sm.setContentRoot(std::string(SNIPER_SOURCE_DIR) + "/content"));
        flow::mission().SkipLevelDescNum = 1;
        ASSERT_TRUE(sm.loadNow("Level1"));
        std::vector<TerrainCollider*> terrains = world.findComponents<TerrainCollider>();
        ASSERT_EQ(terrains.size(), 1u);
        // The terrain's height under a point: its own hit among everything the ray meets.
        auto terrainAt = [&](Vec3 at, float& y) {
            for (const physics::RayHit& h : physics::raycastAll({at.x, at.y + 1, at.z}, {0, -1, 0}, 3, ~0))
                if (h.collider == terrains[0]) return y = h.point.y, true;
            return false;
        };

        int standing = 0, walking = 0;
        float worst = 0;
        std::string worstWho;
        auto look = [&] {
            for (GameObject* s : world.findAllWithTag("EnemyRoot")) {
                auto* agent = s->get<NavAgent>();
                if (!agent || !s->activeInHierarchy()) continue;
                const Vec3 at = s->transform().position();
                float ground;
                if (!terrainAt(at, ground)) continue;
                const float off = at.y - ground;
                if (std::fabs(off) > 0.5f) continue;  // on a roof or a tower, not on the terrain
                (agent->velocity().length() > 0.3f ? walking : standing) += 1;
                if (std::fabs(off) > worst) worst = std::fabs(off), worstWho = s->name();
            }
        };
        for (int i = 0; i < 5 * 60; ++i) {
            world.frame(1.0 / 60);
            look();
        }
        flow::mission().firstFire = true;  // the alarm: they run to their places
        for (int i = 0; i < 10 * 60; ++i) {
            world.frame(1.0 / 60);
            look();
        }
        flow::mission().firstFire = false;
        EXPECT_GT(standing, 60);
        EXPECT_GT(walking, 60);
        EXPECT_LT(worst, 0.04f) << worstWho << "'s feet are off the ground";
    }
    setPrefs(nullptr);
}
