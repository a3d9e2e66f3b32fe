// Pre-alarm idling: the clip cycle on its timers (an empty entry keeps its time and plays
// nothing), the leader who walks to his spot and speaks
// there facing his men, and the hand-back to the alert behaviour at the first shot, even for a
// leader still on his way.
#include "game/enemies/idle_behaviours.h"
#include "tests/game/enemies/soldier_fixture.h"

using namespace eng;
using namespace enemytest;

namespace {
// The tests raise firstFire, which is mission state outside the world, so it is lowered again
// before the base fixture takes its own parts down.
struct IdleTest : EnemyTest {
    void TearDown() override {
        enemies::mission::firstFire() = false;
        EnemyTest::TearDown();
    }
};
}  // namespace

// With timers 2, 2 and 3 the cycle is Idle1 from 0 to 2 s, the empty entry to 4 s, Idle2 to 7 s
// and then Idle1 again. The checks fall at about 3, 4.02 and 7.02 s, the last two just past a
// change.
TEST_F(IdleTest, GuardCyclesHisIdleClipsOnTheirTimersUntilTheFirstShot) {
    GameObject* guard = world.createObject("Guard");
    // Kept inactive until clips and timers are filled in, so the hooks never see empty lists.
    guard->setActive(false);
    Animation* anim = addAnimation(*guard, soldierClips());
    auto* idle = guard->add<BeforeFireIdleAnims>();
    idle->idleAnims = {"Idle1", "", "Idle2"};
    idle->timers = {2, 2, 3};
    guard->setActive(true);
    frame();
    EXPECT_TRUE(anim->isPlaying("Idle1"));
    run(3);
    EXPECT_TRUE(anim->isPlaying("Idle1")) << "the empty entry keeps its time and plays nothing";
    EXPECT_FALSE(anim->isPlaying("Idle2"));
    run(1.02);
    EXPECT_TRUE(anim->isPlaying("Idle2"));
    run(3);
    EXPECT_TRUE(anim->isPlaying("Idle1")) << "round to the first clip";
    enemies::mission::firstFire() = true;
    frame();
    // The behaviour removes itself, and two frames are allowed for the component to be gone.
    frame();
    EXPECT_EQ(guard->get<BeforeFireIdleAnims>(), nullptr);
}

TEST_F(IdleTest, LeaderSpeaksAtHisSpotFacingHisMenThenFightsAtTheAlarm) {
    for (bool reachesSpot : {true, false}) {
        SCOPED_TRACE(reachesSpot ? "at his spot" : "still on his way");
        enemies::mission::firstFire() = false;
        SoldierSetup setup;
        setup.name = "Leader";
        setup.position = {0, 0, 0};
        setup.patrol = {{10, 0, 0}};
        Soldier s = makeSoldier(world, setup);
        // The agent's stopping distance is smaller than this arrival distance, so he does not halt
        // before the patrol counts him as arrived.
        s.ai->patrolPointDist = 0.8f;  // he walks right onto his spot
        s.agent->stoppingDistance = 0.3f;
        s.ai->patrolspeed = 3;
        GameObject* spot = world.createObject("SpeakingSpot");
        spot->transform().setPosition({10, 0, 0});
        GameObject* men = world.createObject("Men");
        // The men stand along +z from the spot while he walks along +x, so a forward z above 0.9
        // proves that he turned.
        men->transform().setPosition({10, 0, 8});
        auto* speech = s.root->add<LeaderAddressing>();
        // Off until he arrives; the switcher enables it and disables his soldier behaviour.
        speech->setEnabled(false);
        speech->Anims = {"Idle1", "Idle2"};
        speech->timers = {3, 3};
        speech->lookDirection = men;
        s.root->add<LeaderAddressSwitcher>()->destination = spot;
        // Ten units at 3 per second take a little over 3 s, so 6 s leaves time to arrive and turn,
        // while 1 s leaves him about 3 units along.
        run(reachesSpot ? 6 : 1);
        if (reachesSpot) {
            EXPECT_FALSE(s.ai->enabled());
            EXPECT_TRUE(speech->enabled());
            EXPECT_GT(s.root->transform().forward().z, 0.9f) << "faces his men";
        } else {
            EXPECT_TRUE(s.ai->enabled());
            EXPECT_FALSE(speech->enabled());
        }
        // Both passes must end alike: soldier behaviour on and both idle components removed,
        // whether or not the speech had begun.
        enemies::mission::firstFire() = true;
        frame();
        frame();
        EXPECT_TRUE(s.ai->enabled()) << "back to his alert behaviour";
        EXPECT_EQ(s.root->get<LeaderAddressing>(), nullptr);
        EXPECT_EQ(s.root->get<LeaderAddressSwitcher>(), nullptr);
        world.destroy(s.root);
        world.destroy(spot);
        world.destroy(men);
        frame();
    }
}
