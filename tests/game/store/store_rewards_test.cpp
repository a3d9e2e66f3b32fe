// The store's rewarded videos (daily reward, free coins) and coin packs, on the real "Store" scene
// with the scripted platform: each video pays what its offer shows exactly once, and no sequence
// of watched, closed, failed or orphaned videos pays twice or leaves a reward flag behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/scripted.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/store/daily_reward.h"
#include "game/store/store_controller.h"
#include "game/store/store_rewards.h"
#include "../game_scene.h"

using eng::platform::PurchaseResult;
using eng::platform::VideoOutcome;

namespace {

// Presses the buttons of the "Store" scene and checks what each video or coin pack leaves behind:
// the cash, the reward flag, the daily lock and the dialogs. The fixture pins the store's clock
// and empties the cash before the scene starts, so cool-downs depend on chosen moments and the
// final cash equals what was paid. A video or purchase takes its ending from the platform script,
// which must therefore be set before the press. Pending endings are delivered later by hand, which
// lets a test change scenes in between.
constexpr std::int64_t kNow = 1800000000;  // a fixed "now" for the cool-downs

struct StoreRun : GameScene {
    StoreRun() {
        // Pinned before the scene starts, because the start already compares stored moments with
        // this clock.
        store::setNowForTests(kNow);
        store.setInt("TotalCash", 0);
        start("Store");
        seconds(1.2);
    }
    // The pinned clock belongs to the whole process, so it is released here or the next test would
    // run at this moment too.
    ~StoreRun() { store::setNowForTests(std::nullopt); }

    /// Presses a button as a finger would; false when it is hidden, disabled or not interactable.
    bool press(const char* name) {
        eng::GameObject* o = find(name);
        if (!o) return false;
        auto* b = o->get<eng::ui::Button>();
        if (!b || !b->isActiveAndEnabled() || !b->isInteractable()) return false;
        b->pointerClick({});
        // One frame runs after the click, so callers see the state after the scene has had a
        // chance to react.
        frame();
        return true;
    }
    int cash() { return store.getInt("TotalCash", 0); }
    bool shown(const char* name) {
        eng::GameObject* o = find(name);
        return o && o->activeInHierarchy();
    }
    // Ends a pending video while the main menu is open, so the store that asked for it is gone,
    // then opens a new store. The ASSERT leaves only this helper; the calling test goes on.
    void leaveAndComeBack(VideoOutcome end) {
        ASSERT_TRUE(scenes->loadNow("MainMenu_New_backup"));
        seconds(0.5);
        // True also confirms that a video really was pending, so the case cannot pass without one.
        EXPECT_TRUE(eng::platform::finishPendingVideo(end));
        seconds(0.5);
        // Checked before the store reopens, while no store scene could have used the flag up and
        // hidden the problem.
        EXPECT_NE(store.getString("GiveReward", ""), "true");
        start("Store");
        seconds(1.2);
    }
};

// The prefix picks the button and the rest picks how its video ends. The AfterLeave steps finish
// the video from another scene, and Wait2Min presses nothing and only moves the clock.
enum class Step { DailyWatch, DailyClose, DailyNoFill, DailyAfterLeave, FreeWatch, FreeClose, FreeNoFill, FreeAfterLeave, Wait2Min };

void run(StoreRun& s, Step step) {
    auto& script = eng::platform::script();
    // Each step starts from a video that is available and watched to the end, so a closed or
    // missing video from the step before does not carry over.
    script.fill = true;
    script.outcome = VideoOutcome::Watched;
    const bool daily = step == Step::DailyWatch || step == Step::DailyClose || step == Step::DailyNoFill ||
                       step == Step::DailyAfterLeave;
    const char* button = daily ? "DailyRewardButton" : "FreeCoins";
    switch (step) {
        case Step::DailyClose:
        case Step::FreeClose: script.outcome = VideoOutcome::ClosedEarly; break;
        case Step::DailyNoFill:
        case Step::FreeNoFill:
            eng::platform::useScripted();  // nothing loaded, and no video to be had
            eng::platform::script().fill = false;
            break;
        case Step::DailyAfterLeave:
        case Step::FreeAfterLeave: script.outcome = VideoOutcome::Pending; break;
        case Step::Wait2Min:
            // One second past the two-minute cool-down. The scene starts again so that it reads
            // the stored moment against the new clock.
            store::setNowForTests(kNow + 121);
            s.start("Store");
            s.seconds(1.2);
            return;
        default: break;
    }
    // A refused press is not a failure here: in "daily twice" the second press meets a locked
    // button, and the unchanged total is what the case checks.
    const bool pressed = s.press(button);
    // Without a successful press there is no pending video to finish. The video counts as watched
    // to the end, yet the table expects 0 coins from it.
    if (pressed && (step == Step::DailyAfterLeave || step == Step::FreeAfterLeave))
        s.leaveAndComeBack(VideoOutcome::Watched);
    s.seconds(0.2);
    if (pressed && (step == Step::DailyClose || step == Step::DailyNoFill || step == Step::FreeClose ||
                    step == Step::FreeNoFill))
        EXPECT_TRUE(s.shown("ErrorText"));
    // Hidden again so that the next step's check sees its own error and not this one.
    if (s.find("ErrorText") && s.shown("ErrorText")) s.find("ErrorText")->setActive(false);
}

}  // namespace

TEST(StoreRewards, NoSequenceOfVideosPaysTwice) {
    using S = Step;
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int coins;
        bool dailyLocked;
    };
    // A daily reward pays 1000 and free coins pay 5000, so one of each gives 6000 in either order,
    // and two free rewards with the wait between them give 10000. Only a paid daily reward locks
    // the daily button.
    const Case cases[] = {
        {"daily once", {S::DailyWatch}, 1000, true},
        {"daily twice: the button is locked", {S::DailyWatch, S::DailyWatch}, 1000, true},
        {"daily closed early", {S::DailyClose}, 0, false},
        {"daily with no video", {S::DailyNoFill}, 0, false},
        {"daily closed, then watched", {S::DailyClose, S::DailyWatch}, 1000, true},
        {"daily ends after the store closed", {S::DailyAfterLeave}, 0, false},
        {"orphaned daily, then a real one", {S::DailyAfterLeave, S::DailyWatch}, 1000, true},
        {"free coins once", {S::FreeWatch}, 5000, false},
        {"free coins twice: cooling down", {S::FreeWatch, S::FreeWatch}, 5000, false},
        {"free coins closed early", {S::FreeClose}, 0, false},
        {"free coins with no video", {S::FreeNoFill}, 0, false},
        {"free coins end after the store closed", {S::FreeAfterLeave}, 0, false},
        {"free coins, then daily", {S::FreeWatch, S::DailyWatch}, 6000, true},
        {"daily, then free coins", {S::DailyWatch, S::FreeWatch}, 6000, true},
        {"free coins again after the cool-down", {S::FreeWatch, S::Wait2Min, S::FreeWatch}, 10000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new run per case also pins the clock back to the start, which matters after a case
        // that moved it.
        StoreRun s;
        for (Step st : c.steps) run(s, st);
        // Another second of play gives a late second payment time to show up in the total.
        s.seconds(1);
        EXPECT_EQ(s.cash(), c.coins);
        EXPECT_NE(s.store.getString("GiveReward", ""), "true");
        auto* daily = s.find("DailyRewardButton") ? s.find("DailyRewardButton")->get<eng::ui::Button>() : nullptr;
        ASSERT_NE(daily, nullptr);
        // The lock disables the button component and leaves the object in place, so the lookup
        // above must succeed in locked cases too.
        EXPECT_EQ(!daily->enabled(), c.dailyLocked);
        // The key holds the moment the daily reward was taken, so a closed, missing or orphaned
        // video must not write it.
        EXPECT_EQ(s.store.has("sysStringNew"), c.dailyLocked);
    }
}

TEST(StoreRewards, FreeCoinsCoolDownShowsItsCountdown) {
    StoreRun s;
    ASSERT_TRUE(s.press("FreeCoins"));
    EXPECT_EQ(s.cash(), 5000);
    EXPECT_EQ(s.store.getString("Time", ""), store::localTimeText(kNow));
    auto* group = s.find("FreeCoins")->get<eng::ui::CanvasGroup>();
    // The cool-down blocks the button through its canvas group, unlike the daily lock, which
    // disables the button itself.
    EXPECT_FALSE(group->interactable);
    // A store opened a minute later picks the countdown up from the stored moment.
    store::setNowForTests(kNow + 60);
    s.start("Store");
    s.frame();
    // 60 of the 120 seconds have passed, and the frame just run takes the display below a full
    // minute.
    EXPECT_EQ(s.component<eng::ui::Text>("priceTxt")->getText(), "00:59");
    EXPECT_FALSE(s.press("FreeCoins"));
    EXPECT_EQ(s.cash(), 5000);
}

TEST(StoreRewards, DailyGateOpensOnlyAfterTwentyThreeHours) {
    struct Case {
        const char* what;
        std::string stored;
        bool unlocked;
    };
    const std::int64_t h23 = 23 * 3600;
    // The limit is strict: 82800 s after the last reward is still locked and 82801 s is open. A
    // stored moment in the future counts as not yet elapsed, while an unreadable one counts as
    // never taken.
    const Case cases[] = {
        {"never taken", "", true},
        {"23 h ago exactly", store::tickText(kNow - h23), false},
        {"23 h 1 s ago", store::tickText(kNow - h23 - 1), true},
        {"a minute ago", store::tickText(kNow - 60), false},
        {"clock set back before it", store::tickText(kNow + 3600), false},
        {"damaged value", "12abc", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DateTimeCalculator::unlocked(c.stored, kNow), c.unlocked);
    }
    // The same on the screen: a moment 23 h ago keeps the button locked.
    GameScene g;
    store::setNowForTests(kNow);
    g.store.setString("sysStringNew", store::tickText(kNow - h23));
    g.start("Store");
    EXPECT_FALSE(g.find("DailyRewardButton")->get<eng::ui::Button>()->enabled());
    // The stored key stays the same; one more second on the clock is enough to open the gate at
    // the next start.
    store::setNowForTests(kNow + 1);
    g.start("Store");
    EXPECT_TRUE(g.find("DailyRewardButton")->get<eng::ui::Button>()->enabled());
    // This test uses the plain scene, whose clock is not released by a fixture, so it does so
    // itself.
    store::setNowForTests(std::nullopt);
}

TEST(StoreRewards, StoredMomentsReadBackAsWritten) {
    // The two formats serve different keys: tick text goes into "sysStringNew" for the daily
    // reward, local time text into "Time" for the free coins.
    EXPECT_EQ(store::parseTickText(store::tickText(kNow)), kNow);
    EXPECT_EQ(store::parseLocalTimeText(store::localTimeText(kNow)), kNow);
    EXPECT_FALSE(store::parseLocalTimeText("yesterday"));
    EXPECT_FALSE(store::parseTickText(""));
    EXPECT_LT(std::stoll(store::tickText(kNow)), 0);  // the local-time mark is the top bit
}

// Coin packs: coins once per completed purchase, never for a failed or cancelled one; a purchase
// completed after the store closed is credited at the next store start, once.
TEST(StoreCoinPacks, EachOutcomeCreditsOnceOrNothing) {
    struct Case {
        PurchaseResult result;
        int coins;
        const char* dialog;
    };
    const Case cases[] = {
        {PurchaseResult::Completed, 6000, "purchaseDoneGO"},
        {PurchaseResult::Failed, 0, "InitializeFailedGO"},
        {PurchaseResult::Cancelled, 0, "purchaseCancelledGO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        StoreRun s;
        eng::platform::script().purchaseResult = c.result;
        ASSERT_TRUE(s.press("CoinsButton"));
        ASSERT_TRUE(s.press("buyBtn"));
        // Exactly one request reaches the platform, for the first pack, whatever its outcome.
        EXPECT_EQ(eng::platform::script().purchases, std::vector<std::string>{"mini_coins"});
        EXPECT_EQ(s.cash(), c.coins);
        EXPECT_TRUE(s.shown(c.dialog));
        EXPECT_FALSE(s.shown("processingRequest"));
        // Long enough for the result box to close itself and for the static purchase flag to drop.
        s.seconds(3.5);
        EXPECT_FALSE(s.shown("IAP_InfoBox"));
        EXPECT_FALSE(StoreController::Is_INAPP_ON);
        s.start("Store");
        EXPECT_EQ(s.cash(), c.coins);  // nothing more at the next visit
    }
}

TEST(StoreCoinPacks, PurchaseCompletedAfterTheStoreClosedIsCreditedAtTheNextStart) {
    StoreRun s;
    // Holds the platform's answer back until finishPendingPurchase() delivers it.
    eng::platform::script().purchaseDeferred = true;
    ASSERT_TRUE(s.press("CoinsButton"));
    ASSERT_TRUE(s.press("NextButton"));
    // Lets the move to the second pack finish, so the buy button acts on "medium_coins".
    s.seconds(0.5);
    ASSERT_TRUE(s.press("buyBtn"));
    EXPECT_TRUE(s.shown("processingRequest"));
    ASSERT_TRUE(s.scenes->loadNow("MainMenu_New_backup"));
    s.frame();
    EXPECT_TRUE(eng::platform::finishPendingPurchase(PurchaseResult::Completed));
    EXPECT_EQ(s.cash(), 0);
    // With no store open the pack is only noted under this key, and the cash stays at 0 until a
    // store starts.
    EXPECT_EQ(s.store.getString("PendingCoinPacks", ""), "medium_coins");
    s.start("Store");
    EXPECT_EQ(s.cash(), 40000);
    EXPECT_EQ(s.store.getString("PendingCoinPacks", ""), "");
    // The start before this one paid the pack and cleared the key, so this one finds nothing to
    // pay.
    s.start("Store");
    EXPECT_EQ(s.cash(), 40000);
}

TEST(StoreCoinPacks, NoAnswerWithinTenSecondsShowsTheFailureThenCloses) {
    StoreRun s;
    eng::platform::script().purchaseDeferred = true;
    ASSERT_TRUE(s.press("CoinsButton"));
    ASSERT_TRUE(s.press("buyBtn"));
    // 9.5 s falls just inside the ten-second limit; the second that follows goes past it.
    s.seconds(9.5);
    EXPECT_TRUE(s.shown("processingRequest"));
    s.seconds(1);
    EXPECT_TRUE(s.shown("InitializeFailedGO"));
    EXPECT_FALSE(StoreController::Is_INAPP_ON);
    s.seconds(3.5);
    EXPECT_FALSE(s.shown("IAP_InfoBox"));
    // The service answers late: the purchase still counts, once.
    EXPECT_TRUE(eng::platform::finishPendingPurchase(PurchaseResult::Completed));
    // The store is still open, so the late answer credits the pack directly, even though the
    // failure was already shown.
    EXPECT_EQ(s.cash(), 6000);
}
