#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_overlay.h"
#include "engine/platform/scripted.h"

using namespace eng;
using platform::VideoOutcome;

namespace {

struct VideoTest : ::testing::Test {
    VideoTest() {
        log::setEchoToStderr(false);
        platform::useScripted();
        setPrefs(&store);
        store.setString("GiveReward", "nothing");
    }
    ~VideoTest() override { setPrefs(nullptr); }

    // Subscribes the way the game's daily-reward component does: every handler, every time.
    platform::RewardedVideo::Handle subscribeRecorder() {
        platform::RewardedVideoHandlers h;
        h.loaded = [this] { events.push_back("loaded"); };
        h.failedToLoad = [this](const std::string& m) { events.push_back("failed:" + m); };
        h.opening = [this] { events.push_back("opening"); };
        h.started = [this] { events.push_back("started"); };
        h.rewarded = [this](const std::string&, double) { events.push_back("rewarded"); };
        h.closed = [this] { events.push_back("closed"); };
        h.leftApplication = [this] { events.push_back("left"); };
        return platform::rewardedVideo().subscribe(std::move(h));
    }

    World w;
    Prefs store;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(VideoTest, WatchedOncePaysOnceWithThreeSubscriptions) {
    auto& video = platform::rewardedVideo();
    int paid = 0;
    // A consumer that pays when it sees the flag and resets it, as the scenes do.
    for (int i = 0; i < 3; ++i) {
        platform::RewardedVideoHandlers h;
        h.rewarded = [&](const std::string&, double) {
            if (store.getString("GiveReward") == "true") {
                ++paid;
                store.setString("GiveReward", "nothing");
            }
        };
        video.subscribe(std::move(h));
    }
    video.load("unit");
    ASSERT_TRUE(video.isLoaded());
    video.show();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(store.getString("GiveReward"), "nothing");  // written once, consumed once
    EXPECT_FALSE(video.isLoaded());
    video.show();  // nothing loaded: no second reward
    EXPECT_EQ(paid, 1);
}

TEST_F(VideoTest, OutcomesRaiseTheirEventsInOrder) {
    struct Case {
        VideoOutcome outcome;
        std::vector<std::string> events;
        const char* flag;
    };
    const Case cases[] = {
        {VideoOutcome::Watched, {"loaded", "opening", "started", "rewarded", "closed"}, "true"},
        {VideoOutcome::ClosedEarly, {"loaded", "opening", "started", "closed"}, "nothing"},
        {VideoOutcome::LeftApplication, {"loaded", "opening", "started", "left", "closed"}, "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        platform::useScripted();
        store.setString("GiveReward", "nothing");
        events.clear();
        platform::script().outcome = c.outcome;
        subscribeRecorder();
        platform::rewardedVideo().load("unit");
        platform::rewardedVideo().show();
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(store.getString("GiveReward"), c.flag);
    }
}

TEST_F(VideoTest, NoFillOrOfflineRaisesFailedToLoadWithItsMessage) {
    struct Case {
        bool fill, online;
        const char* expected;
    };
    for (Case c : {Case{false, true, "failed:No fill"}, Case{true, false, "failed:Network Error"}}) {
        platform::useScripted();
        events.clear();
        platform::script().fill = c.fill;
        platform::script().online = c.online;
        subscribeRecorder();
        platform::rewardedVideo().load("unit");
        EXPECT_EQ(events, std::vector<std::string>{c.expected});
        EXPECT_FALSE(platform::rewardedVideo().isLoaded());
        platform::rewardedVideo().show();
        EXPECT_EQ(events.size(), 1u);  // nothing to show
    }
    EXPECT_EQ(store.getString("GiveReward"), "nothing");
}

TEST_F(VideoTest, UnsubscribedHandlersHearNothing) {
    auto h = subscribeRecorder();
    platform::rewardedVideo().unsubscribe(h);
    platform::rewardedVideo().load("unit");
    EXPECT_TRUE(events.empty());
}

TEST_F(VideoTest, AdLayerRunsTheRewardActionOnceAndLeavesTheFlag) {
    for (int i = 0; i < 3; ++i) subscribeRecorder();  // the game's own subscriptions on top
    int rewards = 0, failures = 0;
    platform::ads().rewardedVideo("WatchADGetCoin", [&] { ++rewards; }, 0, [&] { ++failures; });
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(store.getString("GiveReward"), "nothing");  // the action paid; the scene must not pay again
    EXPECT_EQ(platform::rewardedVideo().subscriberCount(), 3u);  // its own subscription is gone
    EXPECT_EQ(platform::script().rewardedPlacements, std::vector<std::string>{"WatchADGetCoin"});

    platform::script().outcome = VideoOutcome::ClosedEarly;
    platform::ads().rewardedVideo("WatchADGetRetrive", [&] { ++rewards; }, 1, [&] { ++failures; });
    EXPECT_EQ(rewards, 1);
    platform::script().fill = false;
    platform::ads().rewardedVideo("WatchADGetRetrive", [&] { ++rewards; }, 1, [&] { ++failures; });
    EXPECT_EQ(failures, 1);
}

TEST_F(VideoTest, PlacementsAreRecorded) {
    platform::ads().showPlacement("OpenWin", 1);
    platform::ads().showPlacement("HomePage", 0);
    ASSERT_EQ(platform::script().placements.size(), 2u);
    EXPECT_EQ(platform::script().placements[0].name, "OpenWin");
    EXPECT_EQ(platform::script().placements[0].banner, 1);
}

TEST_F(VideoTest, PurchasesReportEachOutcomeOnce) {
    auto& p = platform::purchases();
    struct Case {
        bool init, succeeds;
        const char* product;
        bool expected;
    };
    const Case cases[] = {
        {true, true, "medium_coins", true},
        {true, false, "medium_coins", false},
        {false, true, "mini_coins", false},
        {true, true, "free_gold", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        platform::useScripted();
        platform::script().purchasesInitialize = c.init;
        platform::script().purchaseSucceeds = c.succeeds;
        p.initialize();
        int calls = 0;
        bool result = !c.expected;
        p.buy(c.product, [&](bool ok, const std::string& id) {
            ++calls;
            result = ok;
            EXPECT_EQ(id, c.product);
        });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(result, c.expected);
    }
}

// The desktop stand-in: the ad counts down in real time, also while the game is paused.
TEST_F(VideoTest, DesktopVideoPaysAfterTheCountdownAndNotWhenClosedEarly) {
    for (bool watchToEnd : {true, false}) {
        SCOPED_TRACE(watchToEnd ? "watched" : "closed early");
        platform::useDesktop();
        store.setString("GiveReward", "nothing");
        events.clear();
        w.clock().timeScale = 0;
        auto h = subscribeRecorder();
        platform::rewardedVideo().load("unit");
        platform::rewardedVideo().show();
        auto& overlay = platform::PlatformOverlay::get();
        EXPECT_TRUE(platform::overlayBlocksInput());
        for (int i = 0; i < (watchToEnd ? 6 * 60 : 60); ++i) w.frame(1.0 / 60);
        overlay.close();
        EXPECT_FALSE(platform::overlayBlocksInput());
        EXPECT_EQ(store.getString("GiveReward"), watchToEnd ? "true" : "nothing");
        EXPECT_EQ(events.back(), "closed");
        EXPECT_EQ(std::count(events.begin(), events.end(), "rewarded"), watchToEnd ? 1 : 0);
        platform::rewardedVideo().unsubscribe(h);
    }
    platform::useScripted();
}

TEST_F(VideoTest, DesktopPurchaseDialogAnswersBuyOrCancel) {
    platform::useDesktop();
    platform::purchases().initialize();
    std::vector<bool> results;
    platform::purchases().buy("large_coins", [&](bool ok, const std::string&) { results.push_back(ok); });
    platform::purchases().buy("mini_coins", [&](bool ok, const std::string&) { results.push_back(ok); });
    w.frame(1.0 / 60);
    auto& overlay = platform::PlatformOverlay::get();
    overlay.close(true);
    overlay.close(false);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    // A dialog still open when its object goes away answers "cancelled" rather than never.
    platform::purchases().buy("mini_coins", [&](bool ok, const std::string&) { results.push_back(ok); });
    w.destroy(&overlay.object());
    w.frame(1.0 / 60);
    EXPECT_EQ(results.size(), 3u);
    EXPECT_FALSE(results.back());
    platform::useScripted();
}
