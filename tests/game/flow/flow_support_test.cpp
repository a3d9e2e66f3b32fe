// The common load progress display and the first-run block of the loading splash.
#include <gtest/gtest.h>

#include "game/flow/flow_support.h"
#include "game/flow/startup.h"
#include "mission_fixture.h"

// Checks three helpers around scene loading: the percent text, the guard that keeps one pending
// load, and the defaults written on a first run. Only the last two need a mission run, which
// supplies the scenes and the store.
TEST(ProgressDisplay, TruncatesToTheLowerWholePercent) {
    struct Case {
        float progress;
        // 0.9f is stored slightly below 0.9 yet must read 90%, while 0.899f must stay at 89%.
        // Truncating a double-precision product would turn both into 89.
        const char* text;
    } cases[] = {{0, "0%"}, {0.3f, "30%"}, {0.899f, "89%"}, {0.9f, "90%"}, {0.999f, "99%"}, {1, "100%"}};
    for (const Case& c : cases) EXPECT_EQ(flow::progressText(c.progress), c.text) << c.progress;
}

TEST(PendingLoad, ASecondRequestWhilePendingDoesNothing) {
    MissionRun r;
    flow::PendingLoad load;
    EXPECT_TRUE(load.start("Store"));
    EXPECT_FALSE(load.start("MissionSelection"));
    // The refused request leaves the first one in place, so the operation still names the first
    // scene.
    EXPECT_EQ(load.op()->sceneName(), "Store");
}

TEST(FirstRun, WritesDefaultsOnlyWhereAbsentAndForcesTheMissionNumber) {
    MissionRun r;
    // These values differ from the defaults, which shows which keys are kept and that the mission
    // number alone is forced back, from 6 to 1.
    r.store.setInt("LoadLevelNow", 6);
    r.store.setInt("TotalBullets", 3);
    r.store.setString("SoundOn", "False");
    r.store.setString("MusicOn", "");
    eng::GameObject* o = r.world->createObject("Splash");
    auto* splash = o->add<SplashScreen>();
    splash->LoadMainMenu();
    EXPECT_EQ(r.store.getInt("LoadLevelNow"), 1);
    EXPECT_EQ(r.store.getString("Gun0Bought"), "True");
    EXPECT_EQ(r.store.getInt("TotalBullets"), 3) << "a stored value is never overwritten";
    EXPECT_EQ(r.store.getInt("TotalHealthKits"), 10);
    EXPECT_EQ(r.store.getInt("GunEquipped"), 0);
    EXPECT_EQ(r.store.getInt("ArmourEquipped"), 10);
    EXPECT_EQ(r.store.getString("SoundOn"), "False");
    EXPECT_EQ(r.store.getString("MusicOn"), "True") << "an empty switch reads as unset";
    EXPECT_FALSE(r.store.has("TotalCash"));

    // Once a mission intro has run, the block does nothing.
    r.store.clear();
    r.store.setInt("LoadLevel1First", 0);
    splash->LoadMainMenu();
    // The one entry is the key set just above. A cleared store would otherwise have been filled
    // with defaults.
    EXPECT_EQ(r.store.all().size(), 1u);
}
