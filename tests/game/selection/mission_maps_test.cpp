// The map-style mission screens: which places show, what the markers read, the carousel and the
// briefing launcher starting their mission without touching the saved progress.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "game/selection/mission_maps.h"
#include "game/selection/selection_level.h"
#include "menu_scene_fixture.h"

using namespace eng;

namespace {
// Builds a small map of numbered places and checks which of the open, closed and current markers
// stays visible for a given saved progress. The saved keys must be written before build() runs,
// because activating the map at its end is what reads them. The same lists are kept here and in
// the map component, so a test can compare them by index, where index i stands for mission i + 1.
// The tests after the map ones use a plain MenuScene for the status markers, the carousel, the
// briefing launcher and the real map scene.
struct MapFixture : MenuScene {
    std::vector<GameObject*> open, closed, current;
    GameObject* blinker = nullptr;
    MissionActivator* map = nullptr;
    // Starts a scene first so that a world exists, then creates the map inactive and fills its
    // lists before waking it. The final frame lets the start-up work finish before a test looks at
    // the result.
    void build(int places) {
        start("LevelSelectionStarter");
        GameObject* root = world->createObject("Map");
        root->setActive(false);
        blinker = world->createObject("Blinker");
        map = root->add<MissionActivator>();
        for (int i = 0; i < places; ++i) {
            for (auto* list : {&open, &closed, &current}) {
                GameObject* o = world->createObject("Place");
                // The three looks of one place share a position 10 units further along x per
                // index, so the blinker's x tells which place it marks.
                o->transform().setPosition({float(i) * 10, 0, 0});
                list->push_back(o);
            }
            map->openPlaces.push_back(open.back());
            map->closedPlaces.push_back(closed.back());
            map->currentPlaces.push_back(current.back());
        }
        map->blinkerGO = blinker;
        // An arbitrary starting value that differs from the expected results of the partly cleared
        // maps, so a test can see whether the map replaced it.
        map->currentOpenMission = 7;
        root->setActive(true);
        frame();
    }
};
}  // namespace

TEST(MissionMaps, TheMapOpensClearedPlacesAndMarksTheNextOneCurrent) {
    MapFixture m;
    // Missions 1 to 3 are cleared, so indexes 0 to 2 open, index 3 (mission 4) is current and
    // indexes 4 to 8 stay closed.
    for (int n = 1; n <= 3; ++n) m.store.setString("level" + std::to_string(n) + "Clear", "true");
    m.build(9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(m.open[i]->activeSelf(), i < 3) << i;
        EXPECT_EQ(m.current[i]->activeSelf(), i == 3) << i;
        EXPECT_EQ(m.closed[i]->activeSelf(), i > 3) << i;
    }
    EXPECT_EQ(m.map->currentOpenMission, 3);
    // The blinker moves to the current place: index 3 times 10 units gives 30.
    EXPECT_FLOAT_EQ(m.blinker->transform().position().x, 30);
    EXPECT_FALSE(m.store.has("level9Clear")) << "defaults are written only on a map never seen";
}

TEST(MissionMaps, AFreshMapWritesTheNineDefaultsAndMissionOneIsCurrent) {
    MapFixture m;
    m.build(9);
    // A missing key and a stored "false" both leave a mission uncleared, but here the keys must
    // really exist after the first visit.
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(m.store.getString("level" + std::to_string(n) + "Clear"), "false") << n;
    EXPECT_TRUE(m.current[0]->activeSelf());
    EXPECT_EQ(m.map->currentOpenMission, 0);
}

TEST(MissionMaps, EveryMissionClearedKeepsTheScenesCurrentMission) {
    MapFixture m;
    // With nothing uncleared there is no next mission to mark, so the value 7 set by the fixture
    // has to survive.
    for (int n = 1; n <= 9; ++n) m.store.setString("level" + std::to_string(n) + "Clear", "true");
    m.build(9);
    EXPECT_EQ(m.map->currentOpenMission, 7);
}

TEST(MissionMaps, AMarkerShowsItsStatusAndOnlyWithItsOwnKey) {
    struct Case {
        const char* marker;
        const char* level1Status;  // nullptr: absent (the defaults are written)
        const char* ownStatus;
        int shown;  // 0 current, 1 locked, 2 cleared, -1 unchanged
    } cases[] = {{"Level1", nullptr, nullptr, 0}, {"Level2", nullptr, nullptr, 1}, {"Level3", "Current", nullptr, -1},
                 {"Level4", "Current", "Cleared", 2}, {"Tower", nullptr, nullptr, -1}};
    // A new scene per case keeps the defaults written for one marker from counting as saved status
    // for the next. "Level3" shows the difference: level1Status is present, so no defaults are
    // written, its own key stays absent and no look is switched on.
    for (const Case& c : cases) {
        MenuScene s;
        s.start("LevelSelectionStarter");
        if (c.level1Status) s.store.setString("level1Status", c.level1Status);
        // Character 5 of the marker name is its digit, so "Level4" gives "level4Status". "Tower"
        // has no digit there, and its case leaves ownStatus null so that no key is built from it.
        if (c.ownStatus) s.store.setString(std::string("level") + c.marker[5] + "Status", c.ownStatus);
        GameObject* marker = s.world->createObject(c.marker);
        marker->setActive(false);
        // The order matches the codes in the table: current, locked, cleared. A code of -1 equals
        // no index, so all three must remain hidden.
        GameObject* looks[3];
        for (auto*& l : looks) {
            l = s.world->createObject("Look");
            l->setActive(false);
        }
        auto* a = marker->add<LevelSelectorActivator>();
        a->currentPlane = looks[0];
        a->lockedPlane = looks[1];
        a->UnlockedPlane = looks[2];
        marker->setActive(true);
        s.frame();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(looks[i]->activeSelf(), i == c.shown) << c.marker << " look " << i;
    }
}

TEST(MissionMaps, TheCarouselStartsTheShownMissionAndNeverWritesProgress) {
    MenuScene m;
    m.store.setString("level1Clear", "true");
    m.start("LevelSelectionStarter");
    GameObject* o = m.world->createObject("Carousel");
    o->setActive(false);
    auto* c = o->add<SelectionLevel>();
    o->setActive(true);
    m.seconds(0.5);
    EXPECT_EQ(SelectionLevel::imageCount, 2) << "first visit: the first uncleared mission";
    EXPECT_FALSE(m.store.has("level2Clear")) << "opening the carousel clears no mission";
    // Left raises the shown mission from 2 to 3. The three right moves then go to 2 and 1, and the
    // last one stays at 1, the lower end.
    c->leftMove();
    EXPECT_EQ(SelectionLevel::imageCount, 3);
    c->rightMove();
    c->rightMove();
    c->rightMove();
    EXPECT_EQ(SelectionLevel::imageCount, 1);
    // imageCount is static and shared by every carousel, so the test sets it directly to the
    // mission it is about to start.
    SelectionLevel::imageCount = 2;
    c->LoadLevel("Level2");  // as the start button would, through the pending load
    EXPECT_TRUE(c->loadPending());
}

TEST(MissionMaps, TheBriefingStartsItsOwnMissionOnceWithTheTextShownAtOnce) {
    MenuScene m;
    m.start("LevelSelectionStarter");
    GameObject* o = m.world->createObject("Briefing");
    o->setActive(false);
    auto* b = o->add<MissionSelection_CS>();
    b->message = "Cross the river at night.";
    b->LevelSelected = 4;
    o->setActive(true);
    m.frame();
    EXPECT_EQ(b->shownText(), "Cross the river at night.");
    // The second click must not queue a second load; the load count below would then rise by 2.
    b->PlayClicked();
    b->PlayClicked();
    EXPECT_EQ(m.store.getInt("LoadLevelNow"), 4);
    // Taken after the clicks but before the scene changes, as the load is still pending at this
    // point.
    int before = m.scenes->loadCount();
    ASSERT_TRUE(m.reach("Level4", 10));
    // One more frame after arrival gives a wrongly queued second load the chance to run and be
    // counted.
    m.frame();
    EXPECT_EQ(m.scenes->loadCount() - before, 1);
}

// The real map scene: the next mission's place takes the tap to its own briefing, the status
// flags of the first five missions tell the same progress, and a locked place takes no tap.
TEST(MissionMaps, TheMapSceneLeadsFromATappedPlaceToThatMissionsBriefing) {
    MenuScene m;
    for (int n = 1; n <= 3; ++n) m.store.setString("level" + std::to_string(n) + "Clear", "true");
    m.start("MissionMap");
    GameObject* next = m.find("Place4Current");
    ASSERT_NE(next, nullptr);
    ASSERT_NE(Camera::main(), nullptr);
    // The map opens with the camera centred on the place the player can play next, compared along
    // x only.
    EXPECT_FLOAT_EQ(Camera::main()->transform().position().x, next->transform().position().x);
    struct Flag {
        const char* shown;
    } flags[] = {{"UnlockedPlane1"}, {"UnlockedPlane2"}, {"UnlockedPlane3"}, {"currentPlane4"}, {"lockedPlane5"}};
    // These flags read the status of each mission, while the places read the cleared keys. With
    // three missions cleared, both must agree that mission 4 is current and mission 5 locked.
    for (const Flag& f : flags) EXPECT_NE(m.find(f.shown), nullptr) << f.shown;
    EXPECT_EQ(m.find("currentPlane1"), nullptr);
    ASSERT_NE(m.find("Place6Closed"), nullptr);
    EXPECT_EQ(m.find("Place6Closed")->get<MapPlace>(), nullptr) << "a locked mission cannot be tapped";

    ASSERT_NE(next->get<MapPlace>(), nullptr);
    // Two releases stand for an impatient double tap, which must still lead to one briefing, that
    // of mission 4.
    next->get<MapPlace>()->onPointerUp();
    next->get<MapPlace>()->onPointerUp();
    ASSERT_TRUE(m.reach("MissionBriefing"));
    m.frame();
    EXPECT_EQ(m.store.getInt("LoadLevelNow"), 4);
    EXPECT_NE(m.find("Briefing4"), nullptr);
    EXPECT_EQ(m.find("Briefing1"), nullptr) << "only the chosen mission's briefing shows";
    auto* text = m.component<ui::Text>("BriefingText");
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->getText().find("mobilised"), std::string::npos) << text->getText();
}
