// The operations' heavy guns on the real scene: operation 3's turrets fire on the player and hurt
// him while their gunners live and fall silent once the gunners are down; operation 4's tank is
// within its rocket's reach, so the rocket its gunner fires when the commander falls empties the
// player's bars; a rocket still flying when the mission is won does no harm.
#include <gtest/gtest.h>

#include "../game_scene.h"
#include "engine/ui/graphic.h"
#include "game/flow/mission_state.h"

namespace {
struct Operation : GameScene {
    int number = 0;
    void open(int n) {
        number = n;
        store.setInt("LevelLoadNow", n);
        store.setInt("AllLevelsClear", 0);
        start("MiddleEastScene");
        frame();
        eng::GameObject* bar = part("MissionRig/Canvas/HealthBar");
        ASSERT_NE(bar, nullptr);
        healthBar = bar->get<eng::ui::Image>();  // kept: the result screens hide the display
    }
    eng::ui::Image* healthBar = nullptr;
    eng::GameObject* part(const std::string& path) { return world->find("Operation" + std::to_string(number) + "/" + path); }
    float health() const { return healthBar ? healthBar->fillAmount : -1; }
};
}  // namespace

TEST(OperationGuns, TurretsHurtThePlayerUntilTheirGunnersFall) {
    Operation op;
    op.open(3);
    const float start = op.health();
    EXPECT_FLOAT_EQ(start, 1.0f);
    op.seconds(12);
    const float hurt = op.health();
    EXPECT_LT(hurt, start) << "the turrets never hurt the player";
    EXPECT_GT(hurt, 0.0f) << "two turrets should not kill him in twelve seconds";

    for (const char* gunner : {"Gunner", "Gunner (2)"}) {
        eng::GameObject* g = op.part(gunner);
        ASSERT_NE(g, nullptr) << gunner;
        eng::destroy(g);
    }
    op.seconds(1);  // a shot already in the air still lands
    const float after = op.health();
    op.seconds(12);
    EXPECT_FLOAT_EQ(op.health(), after) << "a turret fired with its gunner down";
}

TEST(OperationGuns, TheTanksRocketReachesTheHideOutWhenItsCommanderFalls) {
    Operation op;
    op.open(4);
    op.seconds(1);
    EXPECT_FLOAT_EQ(op.health(), 1.0f);
    eng::GameObject* commander = op.part("Tank Commander");
    ASSERT_NE(commander, nullptr);
    eng::destroy(commander);
    op.seconds(10);
    EXPECT_FLOAT_EQ(op.health(), 0.0f) << "the rocket never reached the player";
    EXPECT_NE(op.part("MissionRig/PopupCanvas/RewardedDialogueForPlayerHealthGO"), nullptr) << "no revive offer";
}

TEST(OperationGuns, ARocketStillFlyingWhenTheMissionIsWonDoesNoHarm) {
    Operation op;
    op.open(4);
    op.seconds(1);
    eng::GameObject* commander = op.part("Tank Commander");
    ASSERT_NE(commander, nullptr);
    eng::destroy(commander);
    op.seconds(4);  // the rocket is on its way
    flow::mission().isMissionComplete = true;
    op.seconds(6);
    EXPECT_FLOAT_EQ(op.health(), 1.0f);
    EXPECT_EQ(op.part("MissionRig/PopupCanvas/RewardedDialogueForPlayerHealthGO"), nullptr);
}
