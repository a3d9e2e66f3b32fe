// The list-style store ("StoreList") and the ad placement calls.
#include <gtest/gtest.h>

#include "engine/platform/scripted.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/flow/flow_support.h"
#include "game/store/ad_calls.h"
#include "game/store/store_controller_qorv.h"
#include "../game_scene.h"

namespace {
// Plays the list store and the menu scenes as a player would and checks three kinds of result: the
// keys in the store, the texts and panels on screen, and the ad placements the scripted platform
// records. The fixture writes the cash before the scene starts, since the controller works from
// the stored total, then runs 1.2 s and only then looks the controller up. The ad tests need no
// controller, so they use the plain scene and compare placement counts taken before and after a
// stretch of play.
struct ListStore : GameScene {
    explicit ListStore(int cash) {
        store.setInt("TotalCash", cash);
        start("StoreList");
        seconds(1.2);
        ctl = component<StoreController_Qorv>("StoreController");
    }
    std::string label(const std::string& name) {
        auto* t = component<eng::ui::Text>(name.c_str());
        return t ? t->getText() : "<none>";
    }
    bool shown(const char* name) {
        eng::GameObject* o = find(name);
        // False for a missing object as well as for a hidden one, so an EXPECT_FALSE on this does
        // not prove that the object exists.
        return o && o->activeInHierarchy();
    }
    StoreController_Qorv* ctl = nullptr;
};
}  // namespace

TEST(ListStore, RowsBuyEquipAndLabelTheirState) {
    ListStore s(5000);
    ASSERT_NE(s.ctl, nullptr);
    EXPECT_EQ(s.label("priceTagweapons0"), "已装备");  // owned and equipped
    EXPECT_EQ(s.label("priceTagweapons2"), "     4500");
    s.ctl->BuyGun(3);  // 8000: too dear
    EXPECT_TRUE(s.shown("buyDialogue"));
    EXPECT_EQ(s.store.getInt("TotalCash", -1), 5000);
    EXPECT_EQ(s.store.getInt("GunEquipped", -1), 0);
    s.ctl->cancelClicked();
    // 5000 - 4500 leaves 500. The same call equips gun 2, so row 0 must fall back from the
    // equipped label to the select label.
    s.ctl->BuyGun(2);
    EXPECT_EQ(s.store.getInt("TotalCash", -1), 500);
    EXPECT_EQ(s.store.getInt("GunEquipped", -1), 2);
    EXPECT_EQ(s.label("priceTagweapons2"), "已装备");
    EXPECT_EQ(s.label("priceTagweapons0"), "选择");
    s.ctl->BuyGun(0);  // owned: equips without charging
    EXPECT_EQ(s.store.getInt("TotalCash", -1), 500);
    EXPECT_EQ(s.store.getInt("GunEquipped", -1), 0);
    EXPECT_EQ(s.label("priceTagweapons2"), "选择");
}

TEST(ListStore, CounterEasesToTheNewTotalAndThePanelHidesItself) {
    ListStore s(1000);
    s.ctl->BulletsClicked();
    s.ctl->BuyBullets(0);  // 300 for 25
    EXPECT_EQ(s.store.getInt("TotalCash", -1), 700);
    // The result of 50 includes the 25 bullets held before the purchase.
    EXPECT_EQ(s.store.getInt("TotalBullets", -1), 50);
    s.frame();
    EXPECT_TRUE(s.shown("cashFlasher"));
    const int early = std::stoi(s.label("cashFlusher"));
    EXPECT_GT(early, 700);  // still easing down from 1000
    // The stored total changes at once while the label lags behind it; by now the easing must have
    // landed exactly on 700.
    s.seconds(0.6);
    EXPECT_EQ(s.label("cashFlusher"), "700");
    EXPECT_EQ(s.label("bulletsFlusher"), "50");
    s.seconds(3);
    EXPECT_FALSE(s.shown("BG_Flasher"));
    // The flag is static and outlives the scene, so it has to be down again once the panel has
    // gone.
    EXPECT_FALSE(StoreController_Qorv::cashCounterBool);
}

TEST(ListStore, ProgressBarFillsAtTwentyClearedLevels) {
    // The fills expected are 0.05, 0.5 and a full 1.0.
    for (int cleared : {1, 10, 20}) {
        GameScene g;
        g.store.setInt("TotalNoOfLevelsCleared", cleared);
        g.start("StoreList");
        g.frame();
        EXPECT_FLOAT_EQ(g.component<eng::ui::Image>("LevelNumBar")->getFillAmount(), cleared / 20.0f);
        EXPECT_EQ(g.component<eng::ui::Text>("LevelNumTxt")->getText(), std::to_string(cleared));
    }
}

TEST(ListStore, CoinPackCompletedOnceCredited) {
    ListStore s(0);
    s.ctl->CoinsClicked();
    EXPECT_EQ(s.label("priceTagCoins1"), "US$4.99");
    s.ctl->BuyCoins(1);
    EXPECT_EQ(s.store.getInt("TotalCash", -1), 40000);
    EXPECT_TRUE(s.shown("purchaseDoneGO"));
    // Starting the scene again must not credit the completed pack a second time.
    s.start("StoreList");
    EXPECT_EQ(s.store.getInt("TotalCash", -1), 40000);
}

// The first scene of a run brings in the one "ADManager" and asks for "HomePage"; every later
// scene asks for "ReturnHomePage"; the template is loaded once.
TEST(AdPlacements, FirstSceneCreatesTheAdLayerObjectOnce) {
    GameScene g;
    g.start("MainMenu_New_backup");
    g.start("Store");
    g.start("MissionSelection");
    int managers = 0;
    for (eng::GameObject* o : g.world->roots()) managers += o->name() == "ADManager";
    EXPECT_EQ(managers, 1);
    const auto& p = eng::platform::script().placements;
    ASSERT_GE(p.size(), 3u);
    EXPECT_EQ(p[0].name, "HomePage");
    EXPECT_EQ(p[0].banner, 0);
    EXPECT_EQ(p[1].name, "ReturnHomePage");
    EXPECT_EQ(p[2].name, "ReturnHomePage");
    EXPECT_EQ(AssetsManager::instance().loads(), 1);
}

TEST(AdPlacements, ThirtySecondAdsCountOnlyUnpausedMenuTime) {
    GameScene g;
    g.start("Store");
    const int before = flow::adPlacementCount("Show30s");
    // 61 s holds two full 30 s periods, with a second to spare for frame rounding.
    g.seconds(61);
    EXPECT_EQ(flow::adPlacementCount("Show30s") - before, 2);
    eng::time().timeScale = 0;
    g.seconds(61);
    EXPECT_EQ(flow::adPlacementCount("Show30s") - before, 2);
}

TEST(AdPlacements, NoneDuringAMissionInPlay) {
    GameScene g;
    g.store.setString("FirstTime", "Done");
    g.start("Level1");
    // Counted after the start, so placements made while the mission loads do not matter. The 45 s
    // that follow are longer than one 30 s ad period.
    const std::size_t before = eng::platform::script().placements.size();
    g.seconds(45);
    EXPECT_EQ(eng::platform::script().placements.size(), before);
}
