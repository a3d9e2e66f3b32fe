// Mission 9's prison lock on the real scene: hidden and unbreakable while a guard is left, shown
// once the last one is down, and its shot completes the mission 2 s later with the prisoner
// walking out through the opened door. A lock broken in mission 9 never carries over into the
// next mission started.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/nav/nav_agent.h"
#include "game/combat/hit_receivers.h"
#include "game/combat/ray_bullet.h"
#include "game/enemies/prisoner_ai.h"
#include "game/flow/mission_state.h"
#include "tests/game/game_scene.h"

namespace {

struct PrisonCamp : GameScene {
    PrisonCamp() {
        store.setString("FirstTime", "Done");
        store.setInt("LoadLevelNow", 9);
        start("Level9");
        seconds(1);
    }
    // What a bullet striking the lock does.
    void shootLock() {
        eng::GameObject* lock = component<PrisonerAI>("Prisoner")->lockGO.get();
        ASSERT_NE(lock, nullptr);
        eng::GameObject* b = world->createObject("Bullet");
        auto* bullet = b->add<RayBullet>();
        combat::ShotHit hit;
        hit.point = lock->transform().position();
        hit.object = lock;
        lock->get<Hit_Normal>()->OnHit(hit, *bullet);
    }
    void killEveryGuard() {
        for (eng::GameObject* e : world->findAllWithTag("EnemyRoot")) eng::destroy(e);
        frame();
    }
};

TEST(PrisonLock, HiddenWhileGuardsAreLeftThenTheOnlyWayToWin) {
    PrisonCamp c;
    PrisonerAI* ai = c.component<PrisonerAI>("Prisoner");
    ASSERT_NE(ai, nullptr);
    eng::GameObject* lockObj = ai->lockGO.get();
    ASSERT_NE(lockObj, nullptr) << "the scene has a lock";
    EXPECT_FALSE(lockObj->activeSelf()) << "out of sight while guards are left";

    // A shot at the lock with guards left (say it was in view) changes nothing.
    lockObj->setActive(true);
    c.shootLock();
    c.seconds(3);
    EXPECT_FALSE(flow::mission().lockBroken);
    EXPECT_FALSE(flow::mission().isMissionComplete);
    EXPECT_FALSE(lockObj->activeSelf()) << "the prisoner's rule hides it again";

    c.killEveryGuard();
    c.seconds(3);
    EXPECT_TRUE(lockObj->activeSelf());
    EXPECT_FALSE(flow::mission().isMissionComplete) << "no win without the lock shot";
    EXPECT_TRUE(c.find("breakLockText") != nullptr);

    eng::GameObject* prisoner = c.find("Prisoner");
    ASSERT_NE(prisoner, nullptr);
    const eng::Vec3 exit = c.find("AfterMissionCompletePoint")->transform().position();
    const float before = eng::distance(prisoner->transform().position(), exit);
    c.shootLock();
    c.frame();
    EXPECT_TRUE(flow::mission().lockBroken);
    EXPECT_TRUE(prisoner->get<eng::Animation>()->isPlaying("maleWalk"));
    EXPECT_TRUE(c.find("PrisonDoor")->get<eng::Animation>()->isPlaying("DoorOpening"));
    c.seconds(1.5);
    EXPECT_EQ(c.find("MissionCompleteMenu"), nullptr) << "two seconds after the shot, not at once";
    c.seconds(1);
    EXPECT_NE(c.find("MissionCompleteMenu"), nullptr);
    EXPECT_NE(c.find("PrisonerShowingCameraMC"), nullptr);
    EXPECT_EQ(c.store.getString("level9Clear"), "true");
    EXPECT_LT(eng::distance(prisoner->transform().position(), exit), before) << "walking out";
}

// The win is asked for on every frame once the lock is shot with no guard left, and queued once:
// a call queued per frame would run the completion again on every frame from 2 s on.
TEST(PrisonLock, TheWinAfterTheLockShotIsQueuedOnce) {
    PrisonCamp c;
    c.killEveryGuard();
    c.seconds(1);
    const std::size_t before = c.world->scheduler().pendingCount();
    c.shootLock();
    std::size_t most = 0;
    for (int i = 0; i < 6 * 60; ++i) {
        c.frame();
        most = std::max(most, c.world->scheduler().pendingCount());
    }
    ASSERT_NE(c.find("MissionCompleteMenu"), nullptr);
    EXPECT_LT(most, before + 20);
}

TEST(PrisonLock, ABrokenLockDoesNotCarryIntoTheNextMission) {
    PrisonCamp c;
    c.killEveryGuard();
    c.seconds(1);
    c.shootLock();
    c.frame();
    ASSERT_TRUE(flow::mission().lockBroken);
    c.store.setInt("LoadLevelNow", 1);
    c.start("Level1");
    c.seconds(0.5);
    EXPECT_FALSE(flow::mission().lockBroken);
}

}  // namespace
