// The jet store, the map's markers and the briefing on the real scenes.
#include <gtest/gtest.h>

#include "../game_scene.h"
#include "engine/ui/graphic.h"
#include "game/jet/jet_map.h"
#include "game/jet/jet_mission.h"
#include "game/jet/jet_store.h"

using namespace eng;

namespace {
bool shown(GameScene& s, const char* name) { return s.find(name) != nullptr; }
}  // namespace

TEST(JetStore, AFirstVisitOwnsEveryJetAndFliesTheFirst) {
    GameScene s;
    s.start("GameStore");
    EXPECT_EQ(s.store.getInt("JetSelected", -1), 0);
    for (int n = 0; n <= 10; ++n) EXPECT_EQ(s.store.getString("Jet" + std::to_string(n) + "Purchased"), "True");
    EXPECT_EQ(s.store.getInt("NoOfGuidedMissiles", 0), 10);
    EXPECT_EQ(s.store.getInt("NoOfMissiles", 0), 15);
    EXPECT_TRUE(shown(s, "EquippedJets"));
    EXPECT_FALSE(shown(s, "BuyBtn"));
}

TEST(JetStore, BuyingAJetSpendsItsPriceAndFliesItNext) {
    GameScene s;
    s.store.setInt("JetSelected", 0);
    s.store.setString("Jet0Purchased", "True");
    s.store.setInt("TotalCash", 3500);
    s.start("GameStore");
    auto* store = s.component<JetStoreController>("StoreController");
    ASSERT_NE(store, nullptr);
    store->UpwardSelectionBtn();
    store->UpwardSelectionBtn();  // jet 2 costs exactly what there is
    EXPECT_TRUE(shown(s, "Jet2"));
    EXPECT_TRUE(shown(s, "BuyBtn"));
    EXPECT_EQ(s.component<ui::Text>("PriceTag")->text, "3500");
    store->BuyWithCoins();
    EXPECT_EQ(s.store.getInt("TotalCash", -1), 0);
    EXPECT_EQ(s.store.getInt("JetSelected", -1), 2);
    EXPECT_EQ(s.store.getString("Jet2Purchased"), "True");
    EXPECT_TRUE(shown(s, "EquippedJets"));
    store->UpwardSelectionBtn();  // jet 3: too dear now
    store->BuyWithCoins();
    EXPECT_TRUE(shown(s, "notEnoughCOins"));
    EXPECT_EQ(s.store.getInt("JetSelected", -1), 2);
    store->GetCoinsClicked();
    EXPECT_FALSE(shown(s, "notEnoughCOins"));
    EXPECT_EQ(store->category(), JetStoreController::Coins);
    store->BuyWithCoins();  // coin packs: only the click
    EXPECT_EQ(s.store.getInt("TotalCash", -1), 0);
}

TEST(JetStore, MissilePacksAddTheirGrant) {
    GameScene s;
    s.store.setInt("TotalCash", 5000);
    s.start("GameStore");
    auto* store = s.component<JetStoreController>("StoreController");
    store->GuidedMissilesSelected();
    store->UpwardSelectionBtn();  // the second pack: 10 for 1800
    store->BuyWithCoins();
    EXPECT_EQ(s.store.getInt("TotalCash", -1), 3200);
    EXPECT_EQ(s.store.getInt("NoOfGuidedMissiles", -1), 20);
    EXPECT_EQ(s.component<ui::Text>("totalGuidedMissilesText")->text, "20");
    store->MissilesSelected();
    store->UpwardSelectionBtn();
    store->UpwardSelectionBtn();
    store->UpwardSelectionBtn();  // past the last pack it stays on the last
    store->BuyWithCoins();
    EXPECT_EQ(s.store.getInt("TotalCash", -1), 1700);
    EXPECT_EQ(s.store.getInt("NoOfMissiles", -1), 45);
}

TEST(JetMap, MarkersFollowTheMissionsWon) {
    struct Case {
        int open;
        const char* tags[6];
    };
    for (Case c : {Case{0, {"CurrentMission", "LockedMission", "LockedMission", "LockedMission", "LockedMission", "LockedMission"}},
                   Case{3, {"UnlockedMission", "UnlockedMission", "CurrentMission", "LockedMission", "LockedMission", "LockedMission"}},
                   Case{6, {"UnlockedMission", "UnlockedMission", "UnlockedMission", "UnlockedMission", "UnlockedMission", "CurrentMission"}}}) {
        GameScene s;
        if (c.open) s.store.setInt("JetMissionsOpen", c.open);
        s.start("JetMissionMap");
        for (int n = 1; n <= 6; ++n) {
            GameObject* m = s.find(("Scene" + std::to_string(n) + "d").c_str());
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->tag(), c.tags[n - 1]) << "open " << c.open << ", marker " << n;
        }
    }
}

TEST(JetMap, AWonMissionOpensTheNextOnceAndNeverPastTheLast) {
    GameScene s;
    EXPECT_EQ(jet::openMissions(), 1);
    jet::missionWon(1);
    EXPECT_EQ(jet::openMissions(), 2);
    jet::missionWon(1);  // replaying an earlier mission opens nothing new
    EXPECT_EQ(jet::openMissions(), 2);
    jet::missionWon(6);
    EXPECT_EQ(jet::openMissions(), 2);
    s.store.setInt("JetMissionsOpen", 99);  // a damaged value reads as the last mission
    EXPECT_EQ(jet::openMissions(), 6);
}

TEST(Briefing, TypesTheMissionsTextLetterByLetter) {
    EXPECT_EQ(TypeWriter::briefingFor("Scene3d").size(), 129u);
    GameScene s;
    s.store.setString("level", "Scene3d");
    s.start("mission2");
    auto* tw = s.component<TypeWriter>("Mission");
    ASSERT_NE(tw, nullptr);
    auto* text = s.component<ui::Text>("textComp");
    // Each letter waits one frame and then the pause, which the frames round up.
    const double least = 129 * (1.0 / 60 + tw->letterPause), most = 129 * (2.0 / 60 + tw->letterPause);
    s.seconds(least - 0.1);
    EXPECT_FALSE(tw->done());
    EXPECT_GT(text->text.size(), 60u);
    EXPECT_LT(text->text.size(), 129u);
    s.seconds(most - least + 0.2);
    EXPECT_TRUE(tw->done());
    EXPECT_EQ(text->text, TypeWriter::briefingFor("Scene3d"));
}

TEST(Briefing, TheCanopyButtonFliesTheBriefedMission) {
    GameScene s;
    s.store.setString("level", "Scene2d");
    s.start("mission2");
    s.component<Mission>("Mission")->canopyDown();
    EXPECT_TRUE(s.reach("Scene2d", 8));
}
