/*
 * Drives rewarded videos, placements and purchases through the platform layer and checks that each
 * request is answered once and paid only when it should be. A video is loaded, then shown; its
 * events go to the subscribers and to the handlers passed with that one show. Most tests use
 * scripted mode, where the outcome is set beforehand or held back and finished by hand. The
 * desktop tests instead step the world's frames and close the overlay, then return to scripted
 * mode. Placement and product names are registered during static initialisation, before the tests
 * run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_overlay.h"
#include "engine/platform/scripted.h"

using namespace eng;
using platform::VideoOutcome;

namespace {

// The names a game would give the platform layer at start-up.
[[maybe_unused]] const bool kNamed = platform::addPlacements({"Home", "LevelWon", "BonusVideo", "SecondChance"}) &&
                                     platform::addProducts({"small_pack", "medium_pack", "large_pack"});

// Points the global preferences at a store owned by the fixture. The destructor body resets that
// pointer before the members are destroyed, so the platform or game code cannot reach a dead
// store. The value "nothing" is a marker: a test reads it back to see that paying a reward left
// the key alone.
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
        // The handlers capture this fixture, so they must not be called after it is gone. Each one
        // appends a word to events, which lets tests compare the exact order.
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
    int paid = 0, heard = 0;
    // The game subscribes again with every request; subscriptions only listen.
    for (int i = 0; i < 3; ++i) {
        platform::RewardedVideoHandlers h;
        h.rewarded = [&](const std::string&, double) { ++heard; };
        video.subscribe(std::move(h));
    }
    video.load("unit");
    ASSERT_TRUE(video.isLoaded());
    platform::RewardedVideoHandlers own;
    own.rewarded = [&](const std::string&, double) { ++paid; };
    // The handlers passed here belong to this show alone, so paid rises by one, while the three
    // subscriptions each hear the same reward and bring heard to 3.
    EXPECT_TRUE(video.show(own));
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(store.getString("GiveReward"), "nothing");  // the service writes no key of the game
    EXPECT_FALSE(video.isLoaded());
    EXPECT_FALSE(video.show(own));  // nothing loaded: no second reward
    EXPECT_EQ(paid, 1);
    // The refused second show must not be left counted as in progress.
    EXPECT_EQ(video.showsInProgress(), 0u);
}

TEST_F(VideoTest, OutcomesRaiseTheirEventsInOrder) {
    struct Case {
        VideoOutcome outcome;
        std::vector<std::string> events;
    };
    // A reward comes before the close, and leaving the application also ends in a close but brings
    // no reward.
    const Case cases[] = {
        {VideoOutcome::Watched, {"loaded", "opening", "started", "rewarded", "closed"}},
        {VideoOutcome::ClosedEarly, {"loaded", "opening", "started", "closed"}},
        {VideoOutcome::LeftApplication, {"loaded", "opening", "started", "left", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events.size());
        // Starting the script afresh must also drop the previous case's recorder; if it stayed,
        // each event would be recorded twice and the exact comparison below would fail.
        platform::useScripted();
        events.clear();
        // Has to be set before show(), because the scripted video runs to its end inside that call
        // and events is compared straight afterwards.
        platform::script().outcome = c.outcome;
        subscribeRecorder();
        platform::rewardedVideo().load("unit");
        platform::rewardedVideo().show();
        EXPECT_EQ(events, c.events);
    }
}

// Two requests waiting one behind the other are paid each on its own: the one watched pays, the
// one closed early pays nothing, whichever comes first, and closing one never silences the other.
TEST_F(VideoTest, QueuedShowsArePaidEachOnItsOwn) {
    using O = VideoOutcome;
    struct Case {
        O first, second;
        std::vector<int> paid;  // per request
    };
    const Case cases[] = {
        {O::Watched, O::ClosedEarly, {1, 0}},
        {O::ClosedEarly, O::Watched, {0, 1}},
        {O::Watched, O::Watched, {1, 1}},
        {O::LeftApplication, O::ClosedEarly, {0, 0}},
    };
    for (const Case& c : cases) {
        platform::useScripted();
        // Pending keeps each show open until finishPendingVideo ends it, which is what lets two
        // requests wait together.
        platform::script().outcome = O::Pending;
        auto& video = platform::rewardedVideo();
        std::vector<int> paid(2, 0), closed(2, 0);
        for (int i = 0; i < 2; ++i) {
            // Each request needs its own load, since a show uses up the loaded video and would
            // otherwise be refused.
            video.load("unit");
            platform::RewardedVideoHandlers h;
            h.rewarded = [&paid, i](const std::string&, double) { ++paid[i]; };
            h.closed = [&closed, i] { ++closed[i]; };
            ASSERT_TRUE(video.show(h));
        }
        EXPECT_EQ(video.showsInProgress(), 2u);
        // The oldest request finishes first: with Watched then ClosedEarly, request 0 is paid and
        // request 1 is not, giving {1, 0}. Both still hear one close, and a third finish finds
        // nothing waiting and returns false.
        EXPECT_TRUE(platform::finishPendingVideo(c.first));
        EXPECT_TRUE(platform::finishPendingVideo(c.second));
        EXPECT_FALSE(platform::finishPendingVideo(O::Watched));
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(closed, (std::vector<int>{1, 1}));
        EXPECT_EQ(video.showsInProgress(), 0u);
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
        // Comparing the whole list also proves that no "loaded" came along with the failure.
        EXPECT_EQ(events, std::vector<std::string>{c.expected});
        EXPECT_FALSE(platform::rewardedVideo().isLoaded());
        platform::rewardedVideo().show();
        EXPECT_EQ(events.size(), 1u);  // nothing to show
    }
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
    // One call loads and shows, and the scripted video ends before it returns, so the counters can
    // be read at once.
    platform::ads().rewardedVideo("BonusVideo", [&] { ++rewards; }, 0, [&] { ++failures; });
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(platform::rewardedVideo().subscriberCount(), 3u);  // the request adds no subscription
    EXPECT_EQ(platform::script().rewardedPlacements, std::vector<std::string>{"BonusVideo"});

    platform::script().outcome = VideoOutcome::ClosedEarly;
    platform::ads().rewardedVideo("SecondChance", [&] { ++rewards; }, 1, [&] { ++failures; });
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(failures, 1);  // closed early: told, not paid
    // No fill takes the same failure path as closing early, so failures goes from 1 to 2 while
    // rewards stays at 1.
    platform::script().fill = false;
    platform::ads().rewardedVideo("SecondChance", [&] { ++rewards; }, 1, [&] { ++failures; });
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(failures, 2);
}

TEST_F(VideoTest, PlacementsAreRecorded) {
    platform::ads().showPlacement("LevelWon", 1);
    platform::ads().showPlacement("Home", 0);
    ASSERT_EQ(platform::script().placements.size(), 2u);
    EXPECT_EQ(platform::script().placements[0].name, "LevelWon");
    EXPECT_EQ(platform::script().placements[0].banner, 1);
    // Only the names the game gave are known; any other is told in the log by name.
    log::Capture cap;
    platform::ads().showPlacement("LevelWonn", 0);
    EXPECT_TRUE(cap.contains("unknown placement \"LevelWonn\""));
    EXPECT_FALSE(platform::isKnownPlacement("LevelWonn"));
    EXPECT_FALSE(platform::isKnownProduct("free_gold"));
}

TEST_F(VideoTest, PurchasesReportEachOutcomeOnce) {
    using R = platform::PurchaseResult;
    auto& p = platform::purchases();
    struct Case {
        bool init;
        R scripted;
        const char* product;
        R expected;
    };
    // The last two rows script a success yet expect Failed: one because the service did not
    // initialise, the other because the product name was never registered.
    const Case cases[] = {
        {true, R::Completed, "medium_pack", R::Completed},
        {true, R::Failed, "medium_pack", R::Failed},
        {true, R::Cancelled, "large_pack", R::Cancelled},
        {false, R::Completed, "small_pack", R::Failed},
        {true, R::Completed, "free_gold", R::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        platform::useScripted();
        platform::script().purchasesInitialize = c.init;
        platform::script().purchaseResult = c.scripted;
        // Comes after the script is filled in, so that it meets this case's purchasesInitialize
        // value.
        p.initialize();
        int calls = 0;
        // Starts as Completed, so the check on calls is what catches a callback that never came in
        // the cases expecting success.
        R result = R::Completed;
        p.buy(c.product, [&](R r, const std::string& id) {
            ++calls;
            result = r;
            EXPECT_EQ(id, c.product);
        });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(result, c.expected);
    }
    // A held answer comes once, when the service gives it.
    platform::useScripted();
    platform::script().purchaseDeferred = true;
    p.initialize();
    int calls = 0;
    p.buy("small_pack", [&](R, const std::string&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(platform::finishPendingPurchase(R::Completed));
    EXPECT_FALSE(platform::finishPendingPurchase(R::Completed));
    EXPECT_EQ(calls, 1);
}

// The desktop stand-in: the ad counts down in real time, also while the game is paused.
TEST_F(VideoTest, DesktopVideoPaysAfterTheCountdownAndNotWhenClosedEarly) {
    for (bool watchToEnd : {true, false}) {
        SCOPED_TRACE(watchToEnd ? "watched" : "closed early");
        platform::useDesktop();
        events.clear();
        w.clock().timeScale = 0;
        auto h = subscribeRecorder();
        int paid = 0;
        platform::RewardedVideoHandlers own;
        own.rewarded = [&](const std::string&, double) { ++paid; };
        platform::rewardedVideo().load("unit");
        platform::rewardedVideo().show(own);
        auto& overlay = platform::PlatformOverlay::get();
        EXPECT_TRUE(platform::overlayBlocksInput());
        // 360 frames of 1/60 s make 6 seconds, enough for the countdown to finish; 60 frames make
        // 1 second, which is too short to earn the reward. The same close() follows in both cases,
        // so only the elapsed time decides the payment.
        for (int i = 0; i < (watchToEnd ? 6 * 60 : 60); ++i) w.frame(1.0 / 60);
        overlay.close();
        EXPECT_FALSE(platform::overlayBlocksInput());
        EXPECT_EQ(paid, watchToEnd ? 1 : 0);
        EXPECT_EQ(events.back(), "closed");
        EXPECT_EQ(std::count(events.begin(), events.end(), "rewarded"), watchToEnd ? 1 : 0);
        // The recorder is removed before the next pass subscribes another, so events are not
        // recorded twice.
        platform::rewardedVideo().unsubscribe(h);
    }
    platform::useScripted();
}

// A desktop interstitial holds the game below for its length only, then goes by itself.
TEST_F(VideoTest, DesktopAdGoesByItselfAfterItsLength) {
    platform::useDesktop();
    w.clock().timeScale = 0;  // counted in real time, also while the game is paused
    platform::ads().showPlacement("Home", 0);
    EXPECT_TRUE(platform::overlayBlocksInput());
    // After 4 seconds the ad must still block input, and after 2 more it must be gone, so its
    // length has to lie between 4 and 6 seconds. Nothing here calls close().
    for (int i = 0; i < 4 * 60; ++i) w.frame(1.0 / 60);
    EXPECT_TRUE(platform::overlayBlocksInput());
    for (int i = 0; i < 2 * 60; ++i) w.frame(1.0 / 60);
    EXPECT_FALSE(platform::overlayBlocksInput());
    platform::useScripted();
}

TEST_F(VideoTest, DesktopPurchaseDialogAnswersBuyOrCancel) {
    platform::useDesktop();
    platform::purchases().initialize();
    using R = platform::PurchaseResult;
    std::vector<R> results;
    platform::purchases().buy("large_pack", [&](R r, const std::string&) { results.push_back(r); });
    platform::purchases().buy("small_pack", [&](R r, const std::string&) { results.push_back(r); });
    w.frame(1.0 / 60);
    auto& overlay = platform::PlatformOverlay::get();
    // The two purchases wait in line and each close answers the one in front: true completes
    // large_pack, then false cancels small_pack.
    overlay.close(true);
    overlay.close(false);
    EXPECT_EQ(results, (std::vector<R>{R::Completed, R::Cancelled}));
    // A dialog still open when its object goes away answers "cancelled" rather than never.
    platform::purchases().buy("small_pack", [&](R r, const std::string&) { results.push_back(r); });
    w.destroy(&overlay.object());
    // A frame runs after destroy so that the removal has taken effect before the answers are
    // counted. The size of 3 is the two earlier answers plus exactly one for the abandoned dialog.
    w.frame(1.0 / 60);
    EXPECT_EQ(results.size(), 3u);
    EXPECT_EQ(results.back(), R::Cancelled);
    platform::useScripted();
}
