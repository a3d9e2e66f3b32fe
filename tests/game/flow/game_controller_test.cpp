// The mission controller's rules that decide payouts, saved progress and the end of a mission,
// run on the real mission rig.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/scripted.h"
#include "engine/ui/selectable.h"
#include "game/combat/fps_input_controller.h"
#include "game/combat/gun.h"
#include "game/enemies/objective_failure.h"
#include "game/flow/flow_support.h"
#include "game/flow/mission_state.h"
#include "game/flow/pref_keys.h"
#include "mission_fixture.h"

using namespace prefkeys;

namespace {
// Plays missions on loaded scenes, brings about a win, loss, revive, reward or pause, and then
// reads the store, menus, texts and time scale. Tests seed the store before starting the scene,
// but set mission state afterwards because a start clears it. Tests with several cases build a new
// MissionRun for each, so money and flags do not carry over. Wins come from destroying the objects
// tagged EnemyRoot, as done here, or from a scene without enemies; both need about two seconds
// before the win is declared.
void killAllEnemies(MissionRun& r) {
    for (eng::GameObject* e : r.world->findAllWithTag("EnemyRoot")) eng::destroy(e);
}
}  // namespace

TEST(MissionComplete, PaysThirtyPerKillPlusThousandOnceWithItsTexts) {
    MissionRun r;
    r.store.setInt("LoadLevelNow", 3);
    r.store.setInt("TotalCash", 100);
    r.start("TrainingGround");  // a rig without enemies: complete two seconds after start
    // The kill count is set after the start, since starting a mission resets it to 0.
    flow::mission().enemyKilled = 12;
    r.seconds(2.2);
    ASSERT_TRUE(flow::mission().isMissionComplete);
    r.seconds(3);  // MissionComplete runs every frame from here on
    GameController& gc = r.gc();
    // 12 kills pay 360 and the win pays 1000, so 100 becomes 1460. A payout on every frame would
    // be far higher after three more seconds.
    EXPECT_EQ(r.store.getInt("TotalCash"), 100 + 30 * 12 + 1000);
    EXPECT_EQ(flow::adPlacementCount("OpenWin"), 1);
    EXPECT_EQ(r.text(gc.MC_enemyKilledText), " 12");
    // The score counts 50 a kill, separately from the 30 coins a kill: 12 kills give 600.
    EXPECT_EQ(r.text(gc.MC_scoreText), " 600");
    EXPECT_EQ(r.text(gc.MC_rewardedCoinsText), " 360");
    EXPECT_EQ(r.text(gc.MC_bonusCoinsText), " 1000");
    EXPECT_EQ(r.text(gc.MC_totalCoinsText), " 1460");
    EXPECT_TRUE(r.shown(gc.MissionCompleteMenu));
    EXPECT_FALSE(r.shown(gc.GamePlayCanvas));
    EXPECT_EQ(eng::time().targetFrameRate, 15);
}

// The win and its music are asked for on every frame once due, and queued once each: calls queued
// per frame (2 s of "AllEnemiesDead", and a "MissionCompleteSound" 5 s later for every frame's
// "CompleteMusic") would fill the queue with hundreds of repeats.
TEST(MissionComplete, TheWinAndItsMusicAreQueuedOnce) {
    MissionRun r;
    r.store.setInt("LoadLevelNow", 3);
    r.store.setString("MusicOn", "True");
    r.start("TrainingGround");
    std::size_t most = 0;
    // Eight seconds cover the two-second wait for the win and the five-second wait for its sound,
    // with a second to spare.
    for (int i = 0; i < 8 * 60; ++i) {
        r.frame();
        // The peak is kept, not the final count, because a flooded queue could have drained again
        // by the end of the run.
        most = std::max(most, r.world->scheduler().pendingCount());
    }
    ASSERT_TRUE(flow::mission().isMissionComplete);
    EXPECT_LT(most, 20u);
}

TEST(MissionComplete, RecordsTheClearedMissionOnlyForMissionsOneToTen) {
    struct Case {
        // The cases sit on both sides of the limits: 1 and 10 are recorded, 0, 11 and -1 are not.
        int loadLevelNow;
        bool writes;
    } cases[] = {{1, true}, {9, true}, {10, true}, {0, false}, {11, false}, {-1, false}};
    for (const Case& c : cases) {
        MissionRun r;
        r.store.setInt("LoadLevelNow", c.loadLevelNow);
        // The total starts at 7 so that both outcomes can be told apart. It is overwritten, not
        // raised to a maximum: clearing mission 1 sets it to 2.
        r.store.setInt("TotalNoOfLevelsCleared", 7);
        r.start("TrainingGround");
        r.seconds(2.5);
        ASSERT_TRUE(flow::mission().isMissionComplete) << c.loadLevelNow;
        std::string key = levelClear(c.loadLevelNow);
        if (c.writes) {
            EXPECT_EQ(r.store.getString(key), "true") << key;
            EXPECT_EQ(r.store.getInt("TotalNoOfLevelsCleared"), c.loadLevelNow + 1) << key;
        } else {
            EXPECT_FALSE(r.store.has(key)) << key;
            EXPECT_EQ(r.store.getInt("TotalNoOfLevelsCleared"), 7) << key;
        }
        // Sweeping the neighbouring numbers catches a clear flag written under the wrong mission,
        // such as one too high.
        for (int n = -1; n <= 11; ++n)
            if (n != c.loadLevelNow) EXPECT_FALSE(r.store.has(levelClear(n))) << "stray " << levelClear(n);
    }
}

TEST(MissionFailed, PaysThirtyPerKillOnceAndShowsKillsOutOfTotal) {
    struct Case {
        bool escaped;  // an objective target got away instead of the player dying
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        MissionRun r;
        r.store.setInt("TotalCash", 40);
        // The scene is loaded by hand here so that the enemy total of 20 is in place before the
        // controller's first frame.
        ASSERT_TRUE(r.scenes->loadNow("Level1"));
        GameScene::skipIntroNow();
        eng::find("GameController")->get<GameController>()->totalEnemiesInLevel = 20;
        r.frame();
        GameController& gc = r.gc();
        flow::mission().enemyKilled = 12;
        // Both flags are set before the next frame, so the controller sees the kind of loss
        // together with the loss itself.
        flow::mission().isMissionFailedUnKilled = c.escaped;
        flow::mission().isGameOver = true;
        r.seconds(0.5);
        // The kind of loss picks the camera: the helicopter view for an escaped target, the death
        // view for a dead player.
        EXPECT_EQ(r.shown(gc.heliShowingCamera), c.escaped);
        EXPECT_EQ(r.shown(gc.deathCamera), !c.escaped);
        EXPECT_FALSE(r.shown(gc.MissionFailedMenu)) << "the menu waits 3.5 s after the failure camera";
        // This brings the time since the failure to 4.5 s, past the 3.5 s wait for the menu.
        r.seconds(4);
        r.seconds(3);  // failure re-runs every frame; the payout must stay single
        // A loss pays the kills but no bonus of 1000: 40 plus 12 times 30 is 400.
        EXPECT_EQ(r.store.getInt("TotalCash"), 40 + 360);
        EXPECT_EQ(flow::adPlacementCount("OpenLose"), 1);
        EXPECT_EQ(r.text(gc.Mfailed_enemyKilledText), " 12/20");
        EXPECT_EQ(r.text(gc.Mfailed_scoreText), " 600");
        EXPECT_EQ(r.text(gc.Mfailed_rewardedCoinsText), " 360");
        EXPECT_EQ(r.text(gc.Mfailed_totalCoinsText), " 400");
        EXPECT_TRUE(r.shown(gc.MissionFailedMenu));
        EXPECT_EQ(r.find("Player"), nullptr) << "the player is hidden";
        EXPECT_EQ(r.find("LowHealthSound"), nullptr) << "the low-health sound is destroyed";
        EXPECT_FALSE(flow::mission().firstFire);
    }
}

// A mission has one outcome: whichever of the win and the loss comes first holds, and the other
// (an escape after the last kill, the last enemy falling after an escape, a death during the two
// seconds before the win is declared) changes nothing, pays nothing and shows no second menu.
TEST(MissionOutcome, TheFirstOfWinAndLossHolds) {
    // Each value is an event that arrives after the mission is already decided. The two player
    // deaths differ in whether a revive could still be offered.
    enum class Second { EnemiesAllDown, TargetEscapes, PlayerDies, PlayerShotDown };
    struct Case {
        const char* what;
        bool wonFirst;
        Second then;
    } cases[] = {
        {"a target escapes, then the last enemy falls", false, Second::EnemiesAllDown},
        {"the last enemy falls, then a target escapes", true, Second::TargetEscapes},
        {"the last enemy falls, then the player dies", true, Second::PlayerDies},
        {"the last enemy falls, then the player is shot down with a revive on offer", true, Second::PlayerShotDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MissionRun r;
        r.store.setInt("LoadLevelNow", 1);
        r.start("Level1");
        GameController& gc = r.gc();
        // The banner uses the controller's own failure canvas, so the escape takes the failure
        // code's path and does not set flags directly.
        const enemies::FailureBanner escape{gc.CanvasFailedReason, {}};
        eng::ui::Image* health = r.image("HealthBar");  // hidden with the play screen once won
        ASSERT_NE(health, nullptr);
        if (c.wonFirst) {
            killAllEnemies(r);
            // The win is declared two seconds after the last kill, so the second event must wait
            // for it to be decided.
            r.seconds(2.5);
            ASSERT_TRUE(flow::mission().isMissionComplete);
        } else {
            escape.fail({"The target has escaped !", "The target has escaped !"});
            r.frame();
            ASSERT_TRUE(flow::mission().isGameOver);
        }
        switch (c.then) {
            case Second::EnemiesAllDown: killAllEnemies(r); break;
            case Second::TargetEscapes: escape.fail({"The target has escaped !", "The target has escaped !"}); break;
            case Second::PlayerDies:
                // With the revive used up, empty health would normally fail the mission at once.
                // The next case leaves the offer available, so empty health would normally open
                // it.
                flow::mission().ShowRewardHealthDia = false;
                health->setFillAmount(0);
                break;
            case Second::PlayerShotDown: health->setFillAmount(0); break;
        }
        // Eight seconds outlast both the two-second win delay and the 3.5 s failure menu delay, so
        // a late second outcome would show by now.
        r.seconds(8);
        EXPECT_EQ(flow::mission().isMissionComplete, c.wonFirst);
        EXPECT_EQ(flow::mission().isGameOver, !c.wonFirst);
        EXPECT_EQ(r.shown(gc.MissionCompleteMenu), c.wonFirst);
        EXPECT_EQ(r.shown(gc.MissionFailedMenu), !c.wonFirst);
        EXPECT_EQ(flow::adPlacementCount("OpenWin"), c.wonFirst ? 1 : 0);
        EXPECT_EQ(flow::adPlacementCount("OpenLose"), c.wonFirst ? 0 : 1);
        // The clear flag belongs to the win alone: a loss followed by the death of all enemies
        // must not record the mission.
        EXPECT_EQ(r.store.has(levelClear(1)), c.wonFirst);
        EXPECT_FALSE(r.shown(gc.RewardedDialogueForPlayerHealthGO)) << "no revive once the mission is decided";
        // A revive offer would have frozen the game, so a running clock is further evidence that
        // none was opened.
        EXPECT_EQ(eng::time().timeScale, 1);
    }
}

// The outcome goes with its scene: the next mission (Next after a win, Replay after a loss) is
// undecided from the moment it is loaded, before its controller has started, so nothing created
// with it reads the last mission's end.
TEST(MissionOutcome, TheNextSceneLoadedStartsUndecided) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "Next after a win" : "Replay after a loss");
        MissionRun r;
        r.store.setInt("LoadLevelNow", 1);
        r.start("Level1");
        if (won) killAllEnemies(r);
        else flow::decideLost(false);
        // The old mission runs on until its menus and payouts are through, so the next scene is
        // loaded from a fully finished outcome.
        r.seconds(8);
        ASSERT_TRUE(won ? flow::mission().isMissionComplete : flow::mission().isGameOver);
        // No frame is run after this load, so the checks that follow read the state before the new
        // controller has started.
        ASSERT_TRUE(r.scenes->loadNow(won ? "Level2" : "Level1"));
        EXPECT_FALSE(flow::missionStarted());
        EXPECT_FALSE(flow::mission().isMissionComplete);
        EXPECT_FALSE(flow::mission().isGameOver);
        EXPECT_FALSE(flow::mission().isMissionFailedUnKilled);
        EXPECT_EQ(flow::mission().enemyKilled, 0);
        r.frame();
        EXPECT_TRUE(flow::missionStarted());
        // Three seconds is longer than the win delay, so an outcome carried over from the last
        // mission would have surfaced.
        r.seconds(3);
        EXPECT_FALSE(flow::mission().isMissionComplete || flow::mission().isGameOver);
        EXPECT_FALSE(r.shown(r.gc().MissionCompleteMenu) || r.shown(r.gc().MissionFailedMenu));
    }
}

TEST(Revive, FreezesTheGameTheFirstTimeAndFailsTheSecond) {
    MissionRun r;
    r.start("Level1");
    GameController& gc = r.gc();
    eng::ui::Image* health = r.image("HealthBar");
    ASSERT_NE(health, nullptr);

    // The bar's fill is what the controller reads as health, so emptying it stands for the player
    // being shot down.
    health->setFillAmount(0);
    r.frame();
    EXPECT_EQ(eng::time().timeScale, 0) << "the offer freezes the game";
    EXPECT_TRUE(r.shown(gc.RewardedDialogueForPlayerHealthGO));
    r.seconds(5);
    EXPECT_FALSE(flow::mission().isGameOver) << "nothing fails while the offer is open";

    // The revive is paid: half a bar back; the reward handler closes the offer and uses it up.
    gc.RewardPlayerHealth();
    flow::mission().ShowRewardHealthDia = false;
    eng::time().timeScale = 1;
    // The bar is refilled at once, but PlayerHealth follows it only on a controller frame, which
    // is why the value of 50 is checked after the next one.
    EXPECT_FLOAT_EQ(health->getFillAmount(), 0.5f);
    EXPECT_FALSE(r.shown(gc.RewardedDialogueForPlayerHealthGO));
    r.frame();
    EXPECT_FALSE(flow::mission().isGameOver);
    EXPECT_EQ(flow::mission().PlayerHealth, 50);

    // Health gone again: no second offer, the mission fails at once.
    health->setFillAmount(0);
    // The offer was used up above, so a single frame is enough to fail the mission, and the game
    // is not frozen again.
    r.frame();
    EXPECT_TRUE(flow::mission().isGameOver);
    EXPECT_FALSE(r.shown(gc.RewardedDialogueForPlayerHealthGO));
    EXPECT_EQ(eng::time().timeScale, 1);
}

TEST(Revive, DeclinedOfferFailsOnTheNextFrame) {
    MissionRun r;
    r.start("Level1");
    r.image("HealthBar")->setFillAmount(0);
    r.frame();
    // An open offer does not count as a loss, even though health is already 0.
    ASSERT_FALSE(flow::mission().isGameOver);
    // Declining closes the offer as the reward handler does.
    flow::mission().ShowRewardHealthDia = false;
    r.gc().RewardedDialogueForPlayerHealthGO->setActive(false);
    eng::time().timeScale = 1;
    // Health is still 0 and the offer is gone, so the controller has nothing left to wait for and
    // fails the mission.
    r.frame();
    EXPECT_TRUE(flow::mission().isGameOver);
}

namespace {
/// A tap on a shown, usable button of the scene (false when there is none to tap).
bool tapButton(MissionRun& r, const char* name) {
    eng::GameObject* o = r.find(name);
    auto* b = o ? o->get<eng::ui::Button>() : nullptr;
    // A hidden or disabled button is refused because a player could not tap it either. Clicking it
    // anyway would let a test pass on a menu that never appeared.
    if (!b || !o->activeInHierarchy() || !b->isInteractable()) return false;
    b->pointerClick({});
    return true;
}
}  // namespace

TEST(Revive, TheOffersButtonsLeadOnDeclineFailsAcceptWithoutAVideoSaysSo) {
    struct Case {
        const char* button;
        bool videoThere;
    } cases[] = {{"ReviveNoButton", true}, {"ReviveWatchButton", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MissionRun r;
        // The scripted platform is told before the mission starts whether a video can be shown.
        eng::platform::script().fill = c.videoThere;
        r.start("Level1");
        GameController& gc = r.gc();
        r.image("HealthBar")->setFillAmount(0);
        r.frame();
        ASSERT_TRUE(r.shown(gc.RewardedDialogueForPlayerHealthGO));
        ASSERT_TRUE(tapButton(r, c.button));
        r.seconds(0.2);
        if (std::string(c.button) == "ReviveWatchButton") {
            // No video: the player is told so, nothing is paid, and the offer can still be declined.
            EXPECT_TRUE(r.shown(gc.oopsAdUnavailableGO));
            EXPECT_FALSE(flow::mission().isGameOver);
            // The bar is still empty, so asking for a video that is not there gives no health.
            EXPECT_FLOAT_EQ(r.image("HealthBar")->getFillAmount(), 0);
            ASSERT_TRUE(tapButton(r, "OopsOkButton"));
            r.frame();
            EXPECT_FALSE(r.shown(gc.oopsAdUnavailableGO));
            // The offer must still be usable under the closed notice. If it were not, the player
            // would be stuck in a frozen game.
            ASSERT_TRUE(tapButton(r, "ReviveNoButton"));
            r.seconds(0.2);
        }
        EXPECT_TRUE(flow::mission().isGameOver) << "declining fails the mission";
        EXPECT_FALSE(r.shown(gc.RewardedDialogueForPlayerHealthGO));
        EXPECT_EQ(eng::time().timeScale, 1);
        // This passes the 3.5 s failure delay, which can only run out if declining has unfrozen
        // the clock.
        r.seconds(4.5);
        EXPECT_TRUE(r.shown(gc.MissionFailedMenu));
    }
}

TEST(HealthKit, AddsASixthBelowEightyFivePercentAndFillsAboveIt) {
    struct Case {
        float fill;
        int kits;
        float expectFill;
        int expectKits;
        // This column is not tied to one cause: the button turns white when health has recovered
        // enough or when the last kit is spent. Both 0.20 rows end at 0.366, but only the one with
        // its last kit turns white.
        bool buttonTurnsWhite;    // blinking stops, colour saturated
        bool lowHealthSilenced;
    } cases[] = {
        {0.90f, 3, 1.0f, 2, false, false},  // above 0.85: straight to full
        {0.85f, 3, 1.0f, 2, true, true},    // exactly 0.85: +0.166 (capped at full)
        {0.50f, 3, 0.666f, 2, true, true},
        {0.30f, 3, 0.466f, 2, false, true},
        {0.20f, 3, 0.366f, 2, false, false},
        {0.20f, 1, 0.366f, 0, true, false},  // last kit used
        {0.40f, 0, 0.40f, 0, false, false},  // no kit: nothing changes
    };
    for (const Case& c : cases) {
        MissionRun r;
        r.store.setInt("TotalHealthKits", c.kits);
        r.start("Level1");
        GameController& gc = r.gc();
        eng::ui::Image* health = r.image("HealthBar");
        eng::GameObject* kitButton = gc.healthIncreaserBtn.get();
        eng::ui::Image* kitImage = kitButton->get<eng::ui::Image>();
        // The colour is kept from before the call because the button may already be white, in
        // which case a row that expects no change must still accept white.
        const eng::Color before = kitImage->color;
        auto* low = r.find("LowHealthSound")->get<eng::AudioSource>();
        // The warning sound is switched on by hand so that a call which silences it leaves a
        // visible difference.
        low->setEnabled(true);
        health->setFillAmount(c.fill);

        // No frame runs between setting the bar and the checks, so they see the effect of this
        // call alone and not the controller's per-frame work.
        gc.IncreaseHealthBtn();
        SCOPED_TRACE(testing::Message() << "fill " << c.fill << ", kits " << c.kits);
        EXPECT_NEAR(health->getFillAmount(), c.expectFill, 1e-5f);
        EXPECT_EQ(r.store.getInt("TotalHealthKits"), c.expectKits);
        // With no kit the call changes nothing, so the label is compared only when a kit was used.
        if (c.kits > 0) EXPECT_EQ(r.text(gc.noOfKits), std::to_string(c.expectKits));
        EXPECT_EQ(kitImage->color == eng::Color::white(), c.buttonTurnsWhite || before == eng::Color::white());
        EXPECT_EQ(low->enabled(), !c.lowHealthSilenced);
    }
}

TEST(Rewards, AnEarnedVideoPaysKitsOrBulletsOnceAndResetsTheKeys) {
    struct Case {
        const char* reward;
        int kits, bullets;  // expected after the payout (from 3 and 30)
        // A reward of a kind this controller does not pay must leave both keys as they are.
        // Resetting them would lose the reward.
        bool paysHere;
    } cases[] = {{"HealthKits", 13, 30, true}, {"Bullets", 3, 60, true}, {"Coins", 3, 30, false}};
    for (const Case& c : cases) {
        MissionRun r;
        r.store.setInt("TotalHealthKits", 3);
        // Above mission 1's bullet floor, so the start of the mission leaves the stock alone.
        r.store.setInt("TotalBullets", 30);
        r.start("Level1");
        GameController& gc = r.gc();
        // The dialogue is opened by hand so that its closing after a kit payout can be seen.
        gc.rewardedVideoDialogue->setActive(true);
        r.store.setString("RewardedID", c.reward);
        r.store.setString("GiveReward", "true");
        // A second holds many frames, yet the kits rise only from 3 to 13. Resetting the keys is
        // what keeps the payout from repeating.
        r.seconds(1);
        SCOPED_TRACE(c.reward);
        EXPECT_EQ(r.store.getInt("TotalHealthKits"), c.kits);
        EXPECT_EQ(r.store.getInt("TotalBullets"), c.bullets);
        EXPECT_EQ(r.store.getString("GiveReward"), c.paysHere ? "nothing" : "true");
        EXPECT_EQ(r.store.getString("RewardedID"), c.paysHere ? "nothing" : c.reward);
        // Only bullets raise this flag. Kits are settled entirely by the store and the label.
        EXPECT_EQ(flow::mission().giveRewards, std::string(c.reward) == "Bullets");
        if (std::string(c.reward) == "HealthKits") {
            EXPECT_FALSE(r.shown(gc.rewardedVideoDialogue));
            EXPECT_EQ(r.text(gc.noOfKits), "13");
        }
    }
}

TEST(Pause, BackKeyPausesOnlyAMissionInPlay) {
    struct Case {
        const char* state;
        // Each setup runs after the mission has started, since the start would clear flags set
        // earlier.
        std::function<void(MissionRun&)> setUp;
        bool pauses;
    } cases[] = {
        {"in play", [](MissionRun&) {}, true},
        {"failed", [](MissionRun&) { flow::mission().isGameOver = true; }, false},
        {"complete", [](MissionRun&) { flow::mission().isMissionComplete = true; }, false},
        {"sensitivity dialog open", [](MissionRun& r) { r.gc().PauseSensitivitySettingGO->setActive(true); }, false},
    };
    for (const Case& c : cases) {
        MissionRun r;
        r.start("Level1");
        c.setUp(r);
        // One frame lets the controller take in the state before the key arrives.
        r.frame();
        eng::input::scripted::keyDown("Escape");
        // The key is held for one frame and then released, so it counts as one press. A second
        // press could toggle the pause back.
        r.frame();
        eng::input::scripted::keyUp("Escape");
        r.frame();
        SCOPED_TRACE(c.state);
        EXPECT_EQ(flow::mission().isPause, c.pauses);
        EXPECT_EQ(r.shown(r.gc().PauseMenu), c.pauses);
        if (c.pauses) EXPECT_EQ(eng::time().timeScale, 0);
    }
}

TEST(Loads, RepeatedTapsOnALoadButtonStartOneLoad) {
    MissionRun r;
    r.store.setInt("LoadLevelNow", 1);
    r.start("Level1");
    int loadsBefore = r.scenes->loadCount();
    GameController& gc = r.gc();
    // All three calls fall within one frame, before the load has replaced the scene.
    gc.NextMission();
    gc.NextMission();
    gc.NextMission();
    r.frame();
    EXPECT_EQ(r.scenes->currentName(), "Level2");
    // Counting each tap would have moved the number from 1 to 4 and later skipped two missions.
    EXPECT_EQ(r.store.getInt("LoadLevelNow"), 2) << "one tap's worth";
    EXPECT_EQ(r.scenes->loadCount(), loadsBefore + 1);
}

TEST(Loads, RepeatedTapsOnAnOperationStartOneAsynchronousLoad) {
    MissionRun r;
    r.start("OperationsSelect");
    // The screen goes away once its load completes: reach it through a handle, not a pointer.
    const eng::ObjectRef ops = r.find("SniperOpsManager")->ref();
    int loadsBefore = r.scenes->loadCount();
    for (int i = 0; i < 5; ++i) {
        // The handle is looked up again on each tap and gives null once the old screen is gone, so
        // the remaining taps are skipped.
        if (eng::GameObject* o = ops.get()) o->getByTypeName("SniperOpsManager")->call("OP3Load");
        r.frame();
    }
    r.seconds(1);
    EXPECT_EQ(r.scenes->currentName(), "MiddleEastScene");
    EXPECT_EQ(r.scenes->loadCount(), loadsBefore + 1);
    // LevelLoadNow holds the operation number and is a different key from LoadLevelNow, which
    // holds the sniper mission.
    EXPECT_EQ(r.store.getInt("LevelLoadNow"), 3);
    EXPECT_NE(r.find("Operation3"), nullptr);
    EXPECT_EQ(r.find("Operation1"), nullptr);
}

TEST(Operations, ACompletedOperationOpensTheNextOneAndRecordsNoSniperMission) {
    struct Case {
        // The next operation is one higher but stops at 10, so completing the last one leaves 10
        // stored.
        int operation, next;
        int lastMission;  // "LoadLevelNow" left by the sniper mission played before; 0: none yet
    } cases[] = {{1, 2, 0}, {3, 4, 3}, {9, 10, 10}, {10, 10, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("operation " + std::to_string(c.operation));
        MissionRun r;
        r.store.setInt("LevelLoadNow", c.operation);
        r.store.setInt("AllLevelsClear", 0);
        // With 0 both keys are left absent, which lets the checks below also prove that an
        // operation does not create them.
        if (c.lastMission) {
            r.store.setInt("LoadLevelNow", c.lastMission);
            r.store.setInt("TotalNoOfLevelsCleared", c.lastMission);
        }
        r.start("MiddleEastScene");
        ASSERT_NE(r.find(("Operation" + std::to_string(c.operation)).c_str()), nullptr);
        killAllEnemies(r);
        r.seconds(5);  // completion runs every frame for three seconds
        ASSERT_TRUE(flow::mission().isMissionComplete);
        // Completion runs on many frames, but the number may move only once: operation 1 must open
        // 2, not a later one.
        EXPECT_EQ(r.store.getInt("LevelLoadNow"), c.next);
        EXPECT_FALSE(r.store.has("level" + std::to_string(c.lastMission) + "Clear"));
        if (c.lastMission)
            EXPECT_EQ(r.store.getInt("TotalNoOfLevelsCleared"), c.lastMission);
        else
            EXPECT_FALSE(r.store.has("TotalNoOfLevelsCleared"));
        // A missing key reads as 0 here, so the case with no earlier mission fits the same check.
        EXPECT_EQ(r.store.getInt("LoadLevelNow"), c.lastMission);
    }
}

TEST(Operations, AnOperationIsSizedLikeAMissionEvenWithNoOrTheTankMissionsNumber) {
    struct Case {
        int lastMission;  // 0: no sniper mission chosen yet
        bool counterShown;
        // The floor is 60 when no mission or mission 10 was last stored, while mission 3 gives its
        // own floor of 26.
        int bulletFloor;  // gun 0
    } cases[] = {{0, true, 60}, {10, true, 60}, {3, true, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE("last mission " + std::to_string(c.lastMission));
        MissionRun r;
        r.store.setInt("LevelLoadNow", 2);
        r.store.setInt("AllLevelsClear", 0);
        // Five bullets lie below both floors, so the start has to raise the stock to exactly the
        // floor in each case.
        r.store.setInt("TotalBullets", 5);
        r.store.setInt("GunEquipped", 0);
        if (c.lastMission) r.store.setInt("LoadLevelNow", c.lastMission);
        r.start("MiddleEastScene");
        r.seconds(0.5);
        EXPECT_EQ(r.shown(r.gc().EnemiesCounterBGGO), c.counterShown);
        EXPECT_EQ(r.store.getInt("TotalBullets"), c.bulletFloor);
    }
}

TEST(Operations, TheMenusOfAnOperationLeadToTheOperationsScreenAndNextToTheOpenedOperation) {
    struct Case {
        const char* button;
        bool won;  // tapped on the completion menu; else on the pause menu
        const char* scene;
    } cases[] = {{"MissionSelectionButton", true, "OperationsSelect"}, {"MenuButton", false, "OperationsSelect"},
                 {"NextButton", true, "MiddleEastScene"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MissionRun r;
        r.store.setInt("LevelLoadNow", 4);
        r.store.setInt("AllLevelsClear", 0);
        r.start("MiddleEastScene");
        r.seconds(0.5);
        if (c.won) {
            killAllEnemies(r);
            // The completion menu needs time to appear after the last enemy falls. Its buttons are
            // refused by the tap helper until they are shown.
            r.seconds(5);
        } else {
            r.gc().PauseToggle();
            r.frame();
        }
        const int loads = r.scenes->loadCount();
        ASSERT_TRUE(tapButton(r, c.button));
        // The load may take several frames, so this waits for the count to change, with 300 frames
        // as the limit. The extra frame afterwards lets the new scene start.
        for (int i = 0; i < 300 && r.scenes->loadCount() == loads; ++i) r.frame();
        r.frame();
        EXPECT_EQ(r.scenes->currentName(), c.scene);
        if (std::string(c.scene) == "MiddleEastScene") {
            // The run began with operation 4, so the win opened 5 and the next button must load
            // that one.
            EXPECT_NE(r.find("Operation5"), nullptr) << "next plays the operation the win opened";
            EXPECT_FALSE(r.store.has("LoadLevelNow")) << "and raises no mission number";
        }
    }
}

TEST(MissionNumber, AMissionSceneStartedDirectlyTakesItsNumberFromItsName) {
    struct Case {
        const char* scene;
        // A stored number wins over the scene's name: the first mission scene with 4 stored stays
        // at 4. The name is used only when nothing is stored.
        int stored;    // -1: absent before the start
        int expected;  // -1: still absent after it
    } cases[] = {{"Level1", -1, 1}, {"Level1", 4, 4}, {"TrainingGround", -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " with " + std::to_string(c.stored));
        MissionRun r;
        if (c.stored >= 0) r.store.setInt("LoadLevelNow", c.stored);
        r.start(c.scene);
        if (c.expected < 0)
            EXPECT_FALSE(r.store.has("LoadLevelNow"));
        else
            EXPECT_EQ(r.store.getInt("LoadLevelNow"), c.expected);
    }
}

TEST(MissionState, AMissionStartClearsTheMissionAndKeepsTheControlChoiceAFreshRunClearsBoth) {
    MissionRun r;
    flow::MissionState& m = flow::mission();
    // Every field is set to something other than its cleared value, so the start below shows which
    // ones it resets and which it keeps.
    m.isGameOver = m.isMissionComplete = m.isPause = m.isMissionFailedUnKilled = true;
    m.enemyKilled = 7;
    m.firstFire = true;
    m.PlayWithGamepad = true;
    m.PlayWithGyrocontrols = true;
    m.AllowedFire = true;
    m.actionCameraAnimation = 4;
    r.start("TrainingGround");
    EXPECT_FALSE(m.isGameOver || m.isMissionComplete || m.isPause || m.isMissionFailedUnKilled);
    EXPECT_EQ(m.enemyKilled, 0);
    EXPECT_FALSE(m.firstFire) << "the alarm of the last mission must not carry over";
    // The start also fills in the controller's own handle, which the reset further down empties
    // again.
    EXPECT_TRUE(m.instance);
    EXPECT_TRUE(m.PlayWithGamepad && m.PlayWithGyrocontrols && m.AllowedFire) << "the control choice lasts the run";
    EXPECT_EQ(m.actionCameraAnimation, 4) << "the bullet-camera path alternates across missions";

    // This stands for a new run of the program, where the control choice and the camera counter
    // also return to their defaults, 3 for the counter.
    eng::runStaticResets();
    EXPECT_FALSE(m.PlayWithGamepad || m.PlayWithGyrocontrols || m.AllowedFire || m.PlayWithTouchControls);
    EXPECT_EQ(m.actionCameraAnimation, 3);
    // Generation 0 marks a handle that refers to no object, so nothing from the last scene can be
    // reached through it.
    EXPECT_EQ(m.instance.generation(), 0u);
}

TEST(MissionStart, AMissionLeftPausedThroughTheMenuStartsAgainUnfrozen) {
    for (const char* scene : {"Level1", "Level2"}) {
        SCOPED_TRACE(scene);
        MissionRun r;
        flow::mission().PlayWithTouchControls = true;  // the controls were chosen earlier in the run
        r.start(scene);
        r.gc().PauseToggle();
        // The frozen clock is confirmed first, since the test would prove nothing if the pause had
        // not taken hold.
        ASSERT_EQ(eng::time().timeScale, 0);
        r.gc().MenuClicked();
        ASSERT_TRUE(r.reach("MissionSelection"));
        // The same mission is loaded again after leaving through the menu, so a pause flag or time
        // scale left from the first visit would show here.
        ASSERT_TRUE(r.scenes->loadNow(scene));
        GameScene::skipIntroNow();
        r.seconds(0.5);
        EXPECT_EQ(eng::time().timeScale, 1);
        EXPECT_FALSE(flow::mission().isPause);
    }
}
