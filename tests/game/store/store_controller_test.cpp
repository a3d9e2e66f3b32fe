// The store screen's cash display and its ways out.
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "game/store/store_controller.h"
#include "../selection/menu_scene_fixture.h"

TEST(StoreScreen, CashTextFollowsTheStoredCash) {
    MenuScene s;
    s.store.setInt("TotalCash", 480);
    s.start("Store");
    auto* cash = s.component<eng::ui::Text>("totalCashText");
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->text, "480");
    s.store.setInt("TotalCash", 1510);  // a reward paid while the screen is open
    s.frame();
    EXPECT_EQ(cash->text, "1510");
}

TEST(StoreScreen, RepeatedTapsStartOneLoadAndTheFirstDestinationWins) {
    MenuScene s;
    s.start("Store");
    auto* store = s.component<StoreController>("StoreController");
    ASSERT_NE(store, nullptr);
    store->LevelSelectionLoad();
    store->LevelSelectionLoad();
    store->LoadLevel("OperationsSelect");
    EXPECT_TRUE(s.world->find("fadeOutGO"));
    int before = s.scenes->loadCount();
    ASSERT_TRUE(s.reach("MissionSelection"));
    for (int i = 0; i < 10; ++i) s.frame();
    EXPECT_EQ(s.scenes->currentName(), "MissionSelection");
    EXPECT_EQ(s.scenes->loadCount() - before, 1);
}
