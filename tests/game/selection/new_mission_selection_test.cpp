// Mission selection: which missions open, the hand-over of the mission number, one load per screen.
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/selection/new_mission_selection.h"
#include "menu_scene_fixture.h"

// Opens the real mission selection scene and checks how saved progress and the chosen mission
// number drive its start button, highlights, descriptions and tiles. The constructor starts the
// scene before looking up the selection component, so tests that write progress afterwards rely on
// levelSelect() reading the store at the time of the call. The tile and language tests start the
// scene themselves, since their keys must be stored before it opens. The loading test follows a
// chosen mission through to its scene.
struct SelectionScreen : MenuScene {
    NewMissionSelection* sel = nullptr;
    SelectionScreen() {
        start("MissionSelection");
        sel = component<NewMissionSelection>("NewMissionSelection");
    }
    // Reads the button's interactable flag, which is how the screen refuses a locked mission. It
    // assumes that the scene contains a StartButton with a button component.
    bool startOpen() { return component<eng::ui::Button>("StartButton")->interactable; }
};

TEST(MissionSelection, AMissionOpensOnlyWhenTheOneBeforeIsClearedWithTheExactWord) {
    struct Case {
        int mission;
        const char* previousClear;  // nullptr: key absent
        bool open;
    } cases[] = {
        {1, nullptr, true}, {2, nullptr, false}, {2, "false", false}, {2, "True", false},
        {2, "true", true},  {9, "true", true},   {9, nullptr, false},
    };
    for (const Case& c : cases) {
        // A new screen and store for each case, so a cleared key from one row cannot open the
        // mission of another.
        SelectionScreen s;
        ASSERT_NE(s.sel, nullptr);
        // The key belongs to the mission before: for mission 2 it is "level1Clear". Mission 1 has
        // no predecessor and its row leaves the key absent.
        if (c.previousClear) s.store.setString("level" + std::to_string(c.mission - 1) + "Clear", c.previousClear);
        s.sel->levelSelect(c.mission);
        EXPECT_EQ(s.startOpen(), c.open) << "mission " << c.mission << " after " << (c.previousClear ? c.previousClear : "absent");
        EXPECT_EQ(s.sel->SelectedMission, c.mission);
        EXPECT_EQ(s.store.getString("MissionHelpDone"), "True");
    }
}

TEST(MissionSelection, ChoosingShowsOnlyThatMissionsHighlightAndDescription) {
    SelectionScreen s;
    EXPECT_TRUE(s.world->find("Selector1")) << "mission 1 is shown when the screen opens";
    s.sel->levelSelect(4);
    s.sel->MissionSelectorChange();
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(s.world->find(("Selector" + std::to_string(n)).c_str()) != nullptr, n == 4) << n;
    // Descriptions are stored from index 0, so mission 4 uses entry 3.
    EXPECT_EQ(s.component<eng::ui::Text>("DetailDesc")->text, s.sel->MissionDescriptions.at(3));
}

TEST(MissionSelection, StartTwiceLoadsTheMissionOnceAndBackIsIgnoredWhileLoading) {
    SelectionScreen s;
    // Without this key mission 3 would be locked and there would be no start to repeat.
    s.store.setString("level2Clear", "true");
    s.sel->levelSelect(3);
    s.sel->PlayMission();
    s.sel->PlayMission();
    s.sel->BackClicked();
    EXPECT_EQ(s.store.getInt("LoadLevelNow"), 3);
    EXPECT_TRUE(s.sel->loadPending());
    EXPECT_TRUE(s.world->find("loadingTexture"));
    EXPECT_FALSE(s.world->find("MajorGO"));
    // Counted while the load is still pending, so the difference at the end covers just the loads
    // caused by the clicks.
    int before = s.scenes->loadCount();
    ASSERT_TRUE(s.reach("Level3"));
    s.frame();
    EXPECT_EQ(s.scenes->loadCount() - before, 1);
    EXPECT_EQ(s.scenes->currentName(), "Level3");
}

TEST(MissionSelection, TilesShowLocksAndClearedMarksFromTheSavedProgress) {
    MenuScene m;
    m.store.setString("level1Clear", "true");
    m.store.setString("level2Clear", "true");
    m.store.setString("level4Clear", "True");  // not the cleared word: mission 5 stays locked
    m.start("MissionSelection");
    for (int n = 1; n <= 9; ++n) {
        const bool locked = n > 3;
        // Mission 3 is neither locked nor cleared: it is open because mission 2 is done, but has
        // not been won itself.
        const bool cleared = n <= 2;
        EXPECT_EQ(m.find(("Mission" + std::to_string(n) + "Lock").c_str()) != nullptr, locked) << n;
        EXPECT_EQ(m.find(("Mission" + std::to_string(n) + "Cleared").c_str()) != nullptr, cleared) << n;
    }
}

TEST(MissionSelection, ChineseShowsTheChineseTitleAndDescription) {
    MenuScene m;
    m.store.setString("m_Language", "Chinese");
    m.start("MissionSelection");
    auto* sel = m.component<NewMissionSelection>("NewMissionSelection");
    ASSERT_NE(sel, nullptr);
    sel->levelSelect(2);
    sel->MissionSelectorChange();
    EXPECT_EQ(m.component<eng::ui::Text>("MissionTitleText")->text, "任务 2");
    EXPECT_EQ(m.component<eng::ui::Text>("DetailDesc")->text, sel->MissionChineseDescriptions.at(1));
}
