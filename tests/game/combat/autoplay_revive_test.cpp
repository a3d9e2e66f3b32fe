// The built-in player shot down with a revive on offer, on the desktop's own video screen: he
// taps WATCH, waits out the video, closes its screen and plays on with half his health. A video
// that cannot be had (offline) leaves the offer up; he declines it then, and the failure follows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/scenario_steps.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_overlay.h"
#include "engine/platform/scripted.h"
#include "engine/ui/graphic.h"
#include "game/flow/mission_state.h"
#include "tests/support/mission_world.h"

using namespace eng;

namespace {
struct AutoplayRevive : ::testing::Test, testsupport::MissionWorld {
    ui::Image* healthBar = nullptr;
    void SetUp() override {
        store.setInt("LoadLevelNow", 1);
        store.setString("FirstTime", "Done");
        store.setInt("TotalBullets", 30);
        ASSERT_TRUE(load("Level1"));
        platform::useDesktop();
        frames(30);
        GameObject* bar = world->find("HealthBar");
        ASSERT_NE(bar, nullptr);
        healthBar = bar->get<ui::Image>();
    }
    void TearDown() override { platform::useScripted(); }
    // The built-in player for `seconds`, the world running beside it.
    void autoplay(double seconds) {
        std::string error;
        auto action = (*findScenarioStep("autoplay"))(nlohmann::json(seconds), nlohmann::json::object(), error);
        ASSERT_TRUE(action) << error;
        while (!action->advance(*world, error)) world->frame(1.0 / 60);
    }
    bool offerShown() { return world->find("RewardedDialogueForPlayerHealthGO") != nullptr; }
    bool overlayShown() {
        for (platform::PlatformOverlay* o : world->findComponents<platform::PlatformOverlay>())
            if (o->showing()) return true;
        return false;
    }
};
}  // namespace

TEST_F(AutoplayRevive, WatchesTheVideoToItsEndClosesItAndPlaysOn) {
    healthBar->fillAmount = 0;  // shot down
    frames(2);
    ASSERT_TRUE(offerShown());
    autoplay(1);
    EXPECT_TRUE(overlayShown()) << "the video's screen never came up";
    autoplay(6);  // the desktop video runs five seconds
    EXPECT_FALSE(overlayShown()) << "the video's screen was left open";
    EXPECT_FALSE(offerShown());
    EXPECT_NEAR(healthBar->fillAmount, 0.5f, 0.2f);
    EXPECT_FALSE(flow::mission().isGameOver);
    EXPECT_EQ(world->clock().timeScale, 1.0f);
}

TEST_F(AutoplayRevive, DeclinesAnOfferWhoseVideoCannotBeHad) {
    platform::useScripted();
    platform::script().fill = false;
    healthBar->fillAmount = 0;
    frames(2);
    ASSERT_TRUE(offerShown());
    autoplay(2);
    EXPECT_TRUE(flow::mission().isGameOver) << "the built-in player stayed on the offer";
    EXPECT_FALSE(offerShown());
}

// Hurt with kits in hand, he uses them (one, and another while still under half) before going on;
// not hurt, or with none left, he keeps on playing without them.
TEST_F(AutoplayRevive, UsesHisKitsWhenLowAndOnlyThen) {
    struct Case {
        float health;
        int kits, kitsLeft;
    } cases[] = {{0.3f, 3, 1}, {0.45f, 3, 2}, {0.9f, 3, 3}, {0.3f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.health) + " with " + std::to_string(c.kits) + " kits");
        store.setInt("TotalHealthKits", c.kits);
        ASSERT_TRUE(load("Level1"));
        frames(30);
        healthBar = world->find("HealthBar")->get<ui::Image>();
        healthBar->fillAmount = c.health;
        autoplay(1);
        EXPECT_EQ(store.getInt("TotalHealthKits"), c.kitsLeft);
        if (c.kitsLeft < c.kits) EXPECT_GE(healthBar->fillAmount, 0.5f);
        EXPECT_FALSE(flow::mission().isGameOver);
    }
}
