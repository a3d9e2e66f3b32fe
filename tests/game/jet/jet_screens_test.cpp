// The jet store, the map's markers and the briefing on the real scenes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../game_scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/jet/booster.h"
#include "game/jet/flight_screen.h"
#include "game/jet/jet_flight.h"
#include "game/jet/damage.h"
#include "game/jet/jet_map.h"
#include "game/jet/jet_mission.h"
#include "game/jet/jet_store.h"

using namespace eng;

namespace {
bool shown(GameScene& s, const char* name) { return s.find(name) != nullptr; }

/// `check` on `scene` started, one frame in, at a 16:9 screen's, a wide phone's and a tablet's size.
void onEveryScreen(const char* scene, const std::function<void(GameScene&, Screen)>& check) {
    for (Screen size : {Screen{1280, 720}, Screen{2400, 1080}, Screen{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        GameScene s;
        s.world->screen() = size;
        s.start(scene);
        s.frame();
        check(s, size);
    }
}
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
    // The coins tab sells nothing here: no price row showing the last pack's 1500.
    EXPECT_TRUE(shown(s, "PriceTag"));
    store->CoinsSelected();
    EXPECT_FALSE(shown(s, "PriceTag"));
    store->JetsSelected();
    EXPECT_TRUE(shown(s, "PriceTag")) << "back with the jets";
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

// The store's top bar with the counters runs across the whole top edge on every screen shape, so
// the menu button at its left end sits on it instead of beside a bar stopped short.
TEST(JetStore, TheTopBarSpansEveryScreenUnderTheMenuButton) {
    onEveryScreen("GameStore", [](GameScene& s, Screen size) {
        auto* bar = s.component<ui::RectTransform>("StoreCanvas/TopBar");
        auto* back = s.component<ui::RectTransform>("StoreCanvas/BackBtn");
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(back, nullptr);
        const Rect b = bar->screenRect(), m = back->screenRect();
        EXPECT_NEAR(b.x, 0, 1);
        EXPECT_NEAR(b.width, size.width, 1);
        EXPECT_GE(m.x, b.x);
        EXPECT_GE(m.y, b.y - 1);
        EXPECT_LE(m.y + m.height, b.y + b.height + 1);
    });
}

// Each map marker stands between its number and its title on every screen shape: the labels are
// placed as fractions of the screen, so a marker left where a 16:9 screen had it drifts off them
// on a phone or a tablet, and a tap on the label finds nothing.
TEST(JetMap, EachMarkerStandsUnderItsLabelsOnEveryScreen) {
    onEveryScreen("JetMissionMap", [](GameScene& s, Screen size) {
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE("marker " + std::to_string(n));
            GameObject* marker = s.find(("Scene" + std::to_string(n) + "d").c_str());
            auto* number = s.component<ui::RectTransform>(("MapCanvas/Label" + std::to_string(n)).c_str());
            auto* title = s.component<ui::RectTransform>(("MapCanvas/Title" + std::to_string(n)).c_str());
            ASSERT_TRUE(marker && number && title);
            const Vec3 p = cam->worldToScreenPoint(marker->transform().position());
            const float x = p.x, y = float(size.height) - p.y;  // from the top, as the canvas has it
            const Rect a = number->screenRect(), b = title->screenRect();
            EXPECT_NEAR(x, a.x + a.width / 2, 0.02f * size.width);
            EXPECT_NEAR(x, b.x + b.width / 2, 0.02f * size.width);
            EXPECT_GT(y, a.y + a.height);
            EXPECT_LT(y, b.y);
        }
    });
}

// The pause and result screens stand alone in every jet mission: nothing of the flight's canvas
// (altitude, speed, fuel, its buttons and crosshair) shows through them or takes a tap, and it
// comes back when the flight goes on.
TEST(FlightScreen, TheFlightsReadoutsGoUnderThePauseAndResultScreens) {
    for (const char* scene : {"Scene1d", "Scene2d", "Scene3d", "Scene4d", "Scene5d", "Scene6d"}) {
        SCOPED_TRACE(scene);
        GameScene s;
        s.start(scene);
        s.component<ImpFunctions_jet>("ImpFunctions")->CalliberateBtn();
        s.frame();
        auto* ui = s.component<GameUI>("GameUI");
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(GameUI::flightCanvas(), nullptr);
        auto flying = [&] { return shown(s, "jetAltitude") && shown(s, "jetSpeed") && shown(s, "Crosshair"); };
        auto noneOfIt = [&] { return !shown(s, "jetAltitude") && !shown(s, "jetSpeed") && !shown(s, "Crosshair"); };
        EXPECT_TRUE(flying());

        // The boost and brake buttons held down as the pause comes up are let go with it.
        auto* booster = s.world->findComponent<Booster>();
        if (booster) booster->BoostStart();
        s.component<ImpFunctions_jet>("ImpFunctions")->startBrake();
        ui->Pause();
        s.frame();
        EXPECT_TRUE(noneOfIt()) << "under the pause screen";
        if (booster) EXPECT_FALSE(booster->boost) << "the boost let go";
        for (JetController* j : s.world->findComponents<JetController>()) EXPECT_FALSE(j->Brake) << "the brake let go";
        ui->Resume();
        s.frame();
        EXPECT_TRUE(flying()) << "back after the pause";

        s.component<GameManager>("GameUI")->GameOver();
        s.frame();
        EXPECT_TRUE(noneOfIt()) << "under the result screen";
        s.seconds(1);
        EXPECT_TRUE(noneOfIt());
    }
}
