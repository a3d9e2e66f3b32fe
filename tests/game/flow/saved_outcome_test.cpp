// What a mission's end leaves in the store file: the whole outcome in one save, and sums of coins,
// bullets and kits that stop at the largest int instead of wrapping to a negative purse.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>

#include "game/flow/mission_state.h"
#include "game/flow/pref_keys.h"
#include "mission_fixture.h"

namespace fs = std::filesystem;

namespace {
struct StoreFile {
    fs::path dir;
    std::string file;
    StoreFile() {
        dir = fs::temp_directory_path() /
              ("saved_outcome_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "prefs.json").string();
    }
    ~StoreFile() { fs::remove_all(dir); }
    /// What a crash right now would leave: the file as it is on disk.
    eng::Prefs onDisk() const {
        eng::Prefs p;
        p.open(file);
        return p;
    }
};

void killAllEnemies(MissionRun& r) {
    for (eng::GameObject* e : r.world->findAllWithTag("EnemyRoot")) eng::destroy(e);
}
}  // namespace

TEST(SavedOutcome, CompletionSavesOnceAfterTheCoinsAndTheClearedMissionAreWritten) {
    StoreFile f;
    MissionRun r;
    r.store.open(f.file);
    r.store.setString("FirstTime", "False");  // the first-mission tutorial done
    r.store.setInt("LoadLevelNow", 1);
    r.store.setInt("TotalCash", 100);
    r.store.setInt("TotalNoOfLevelsCleared", 1);
    r.start("Level1");
    killAllEnemies(r);
    r.seconds(2.5);
    ASSERT_TRUE(flow::mission().isMissionComplete);
    {
        eng::Prefs disk = f.onDisk();
        EXPECT_EQ(disk.getInt("TotalCash"), 1100);
        EXPECT_EQ(disk.getString("level1Clear"), "true");
        EXPECT_EQ(disk.getInt("TotalNoOfLevelsCleared"), 2);
    }
    // The completion screen repeats every frame but saves no more.
    fs::remove(f.file);
    r.seconds(2);
    EXPECT_FALSE(fs::exists(f.file));

    // "Next" raises the mission number before the switch: the next mission is not cleared by it.
    r.gc().NextMission();
    ASSERT_TRUE(r.reach("Level2"));
    r.seconds(0.5);
    EXPECT_EQ(r.store.getInt("LoadLevelNow"), 2);
    EXPECT_NE(r.store.getString("level2Clear"), "true");
    EXPECT_EQ(r.store.getInt("TotalNoOfLevelsCleared"), 2);
}

TEST(SavedOutcome, FailureSavesItsPayOnceWhenTheFailureScreenOpens) {
    StoreFile f;
    MissionRun r;
    r.store.open(f.file);
    r.store.setString("FirstTime", "False");  // the first-mission tutorial done
    r.store.setInt("LoadLevelNow", 1);
    r.store.setInt("TotalCash", 100);
    r.start("Level1");
    flow::mission().enemyKilled = 3;  // 30 coins a kill
    flow::mission().isGameOver = true;
    r.seconds(4.5);
    ASSERT_TRUE(r.shown(r.gc().MissionFailedMenu));
    EXPECT_EQ(f.onDisk().getInt("TotalCash"), 190);
    EXPECT_NE(f.onDisk().getString("level1Clear"), "true");
    // The failure screen stays up and pays no more, nor saves again.
    fs::remove(f.file);
    r.seconds(2);
    EXPECT_FALSE(fs::exists(f.file));
    EXPECT_EQ(r.store.getInt("TotalCash"), 190);
}

TEST(SavedOutcome, SumsOfCoinsBulletsAndKitsStopAtTheLargestInt) {
    struct Case {
        const char* what;
        const char* key;
        int before;
        std::function<void(MissionRun&)> earn;
    };
    const Case cases[] = {
        {"completion pay", "TotalCash", 2147483000,
         [](MissionRun& r) {
             killAllEnemies(r);
             r.seconds(2.5);
         }},
        {"failure pay", "TotalCash", INT_MAX - 100,
         [](MissionRun& r) {
             flow::mission().enemyKilled = 12;
             flow::mission().isGameOver = true;
             r.seconds(4.5);
         }},
        {"kits video", "TotalHealthKits", INT_MAX - 5,
         [](MissionRun& r) {
             r.store.setString("RewardedID", "HealthKits");
             r.store.setString("GiveReward", "true");
             r.seconds(0.5);
         }},
        {"bullets video", "TotalBullets", INT_MAX - 5,
         [](MissionRun& r) {
             r.store.setString("RewardedID", "Bullets");
             r.store.setString("GiveReward", "true");
             r.seconds(0.5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreFile f;
        MissionRun r;
        r.store.open(f.file);
        r.store.setString("FirstTime", "False");  // the first-mission tutorial done
        r.store.setInt("LoadLevelNow", 1);
        r.store.setInt(c.key, c.before);
        r.start("Level1");
        c.earn(r);
        EXPECT_EQ(r.store.getInt(c.key), INT_MAX);
        ASSERT_TRUE(r.store.save());
        EXPECT_EQ(f.onDisk().getInt(c.key), INT_MAX);
    }
}

TEST(SavedOutcome, AddingToAKeyClampsAtBothEndsOfTheIntRange) {
    eng::Prefs store;
    eng::setPrefs(&store);
    const struct {
        int before;
        std::int64_t amount;
        int after;
    } cases[] = {{2147483000, 1000, INT_MAX}, {INT_MAX, 1, INT_MAX}, {5, -10, -5}, {INT_MIN + 1, -2, INT_MIN}, {0, 0, 0}};
    for (const auto& c : cases) {
        store.setInt("TotalCash", c.before);
        EXPECT_EQ(prefkeys::add(prefkeys::TotalCash, c.amount), c.after) << c.before << " + " << c.amount;
        EXPECT_EQ(store.getInt("TotalCash"), c.after);
    }
    eng::setPrefs(nullptr);
}
