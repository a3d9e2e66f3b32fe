// The mission's rewarded offers through the real mission rig and the scripted platform: the revive
// revives once; a kits or bullets video pays its grant once, only while its offer still stands; an
// empty rifle opens the bullets offer.
#include <gtest/gtest.h>

#include "engine/platform/scripted.h"
#include "engine/ui/selectable.h"
#include "game/combat/gun.h"
#include "game/store/video_manager.h"
#include "../flow/mission_fixture.h"

using eng::platform::VideoOutcome;

namespace {
bool tap(MissionRun& r, const char* name) {
    eng::GameObject* o = r.find(name);
    auto* b = o ? o->get<eng::ui::Button>() : nullptr;
    if (!b || !o->activeInHierarchy() || !b->isInteractable()) return false;
    b->pointerClick({});
    r.frame();
    return true;
}
}  // namespace

TEST(MissionOffers, ReviveVideoRevivesOnceAndTheNextDeathFails) {
    struct Case {
        VideoOutcome outcome;
        bool revived;
    } cases[] = {{VideoOutcome::Watched, true}, {VideoOutcome::ClosedEarly, false}};
    for (const Case& c : cases) {
        MissionRun r;
        eng::platform::script().outcome = c.outcome;
        r.start("Level1");
        auto* health = r.image("HealthBar");
        health->setFillAmount(0);
        r.frame();
        ASSERT_TRUE(tap(r, "ReviveWatchButton"));
        EXPECT_EQ(health->getFillAmount(), c.revived ? 0.5f : 0.0f);
        EXPECT_EQ(r.shown(r.gc().RewardedDialogueForPlayerHealthGO), !c.revived);
        if (!c.revived) {
            EXPECT_TRUE(r.shown(r.gc().oopsAdUnavailableGO));  // no reward, and the player is told
            continue;
        }
        EXPECT_EQ(eng::time().timeScale, 1);
        r.frame();
        EXPECT_FALSE(flow::mission().isGameOver);
        health->setFillAmount(0);
        r.frame();
        EXPECT_TRUE(flow::mission().isGameOver);  // one revive per mission
        EXPECT_EQ(eng::platform::script().rewardedPlacements, std::vector<std::string>{"WatchADGetRetrive"});
    }
}

TEST(MissionOffers, KitsAndBulletsPayTheirGrantOnce) {
    struct Case {
        eng::ObjectRef GameController::*dialog;
        const char* watch;
        const char* key;
        int grant;
    } cases[] = {{&GameController::rewardedVideoDialogue, "KitsWatchButton", "TotalHealthKits", 10},
                 {&GameController::RewardedBulletDialogueGO, "BulletsWatchButton", "TotalBullets", 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        MissionRun r;
        r.store.setInt(c.key, 0);
        r.start("Level1");
        eng::ObjectRef dialog = r.gc().*c.dialog;
        dialog->setActive(true);
        const int before = r.store.getInt(c.key, -1);  // the rifle may raise bullets to the mission's floor
        ASSERT_TRUE(tap(r, c.watch));
        r.seconds(0.5);
        EXPECT_EQ(r.store.getInt(c.key, -1), before + c.grant);
        EXPECT_FALSE(r.shown(dialog));
        EXPECT_EQ(r.store.getString("GiveReward", ""), "nothing");
        EXPECT_EQ(r.store.getString("RewardedID", ""), "nothing");
    }
}

// A mission restarted while its kits video plays: the video's end finds its offer gone, pays
// nothing and leaves no flag, so a later tap on the kits offer pays nothing without a video.
TEST(MissionOffers, VideoEndingAfterARestartPaysNothingLater) {
    MissionRun r;
    r.store.setInt("TotalHealthKits", 0);
    eng::platform::script().outcome = VideoOutcome::Pending;
    r.start("Level1");
    r.gc().rewardedVideoDialogue->setActive(true);
    ASSERT_TRUE(tap(r, "KitsWatchButton"));
    r.start("Level1");  // restart
    EXPECT_TRUE(eng::platform::finishPendingVideo(VideoOutcome::Watched));
    r.seconds(0.5);
    EXPECT_NE(r.store.getString("GiveReward", ""), "true");
    // The next kits offer is tapped but its video is closed early: still nothing.
    eng::platform::script().outcome = VideoOutcome::ClosedEarly;
    r.gc().rewardedVideoDialogue->setActive(true);
    ASSERT_TRUE(tap(r, "KitsWatchButton"));
    r.seconds(0.5);
    EXPECT_EQ(r.store.getInt("TotalHealthKits", -1), 0);
}

TEST(MissionOffers, AnEmptyRifleOpensTheBulletsOffer) {
    MissionRun r;
    r.start("Level1");
    r.store.setInt("TotalBullets", 0);
    auto* video = r.component<VideoManager>("Rewards");
    ASSERT_NE(video, nullptr);
    bool hooked = false;
    for (Gun* g : r.world->findComponents<Gun>(true)) hooked = hooked || g->rewardedVideoGameplayGO == video->object().ref();
    EXPECT_TRUE(hooked);
    video->RewardedVideoBulletsDialogue();
    EXPECT_TRUE(r.shown(video->RewardedBulletDialogueGO));
    // With bullets in stock the rifle's call opens nothing.
    video->RewardedBulletDialogueGO->setActive(false);
    r.store.setInt("TotalBullets", 5);
    video->RewardedVideoBulletsDialogue();
    EXPECT_FALSE(r.shown(video->RewardedBulletDialogueGO));
}
