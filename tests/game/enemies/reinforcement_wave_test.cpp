// The mission's reinforcement wave: called only after the alarm, when the living count falls to
// its threshold, and in `delay` scaled seconds later; a mission decided meanwhile brings nobody.
#include "game/enemies/reinforcement_wave.h"
#include "tests/game/enemies/soldier_fixture.h"

using namespace eng;
using namespace enemytest;

namespace {
struct WaveTest : EnemyTest {
    std::vector<GameObject*> living;
    GameObject* fresh = nullptr;
    ReinforcementWave* wave = nullptr;
    // A new wave with one held-back soldier (each case of a table gets its own).
    void arm() {
        fresh = world.createObject("Fresh");
        fresh->setTag("EnemyRoot");
        fresh->setActive(false);  // held back: not counted
        wave = world.createObject("Reinforcements")->add<ReinforcementWave>();
        wave->enemies = {fresh};
        wave->atLiving = 3;
        wave->delay = 3;
    }
    void setLiving(int n) {
        while (int(living.size()) > n) {
            world.destroy(living.back());
            living.pop_back();
        }
        while (int(living.size()) < n) {
            living.push_back(world.createObject("Alive" + std::to_string(living.size())));
            living.back()->setTag("EnemyRoot");
        }
    }
};
}  // namespace

TEST_F(WaveTest, ComesDelaySecondsAfterTheLivingCountFallsToItsThresholdOnceThePlayerHasFired) {
    struct Case {
        bool fired;
        int living;
        bool called;
    };
    for (Case c : {Case{false, 1, false}, {true, 4, false}, {true, 3, true}, {true, 0, true}}) {
        arm();
        enemies::mission::firstFire() = c.fired;
        setLiving(c.living);
        world.clock().timeScale = 0.5f;  // the delay is in scaled seconds
        run(0.1);
        EXPECT_EQ(wave->called(), c.called) << c.fired << " " << c.living;
        run(2.8);
        EXPECT_FALSE(fresh->activeSelf()) << "not before the delay";
        run(0.3);
        EXPECT_EQ(fresh->activeSelf(), c.called) << c.fired << " " << c.living;
        setLiving(0);
        world.destroy(fresh);
        world.destroy(&wave->object());
        world.clock().timeScale = 1;
        frame();
    }
}

TEST_F(WaveTest, AMissionDecidedBeforeTheTruckArrivesBringsNobody) {
    for (bool won : {true, false}) {
        arm();
        enemies::mission::firstFire() = true;
        setLiving(2);
        run(1);
        ASSERT_TRUE(wave->called());
        (won ? enemies::mission::isMissionComplete() : enemies::mission::isGameOver()) = true;
        run(3);
        EXPECT_FALSE(fresh->activeSelf()) << (won ? "won" : "lost");
        EXPECT_EQ(world.countWithTag("EnemyRoot"), 2);
        enemies::mission::isMissionComplete() = enemies::mission::isGameOver() = false;
        setLiving(0);
        world.destroy(fresh);
        world.destroy(&wave->object());
        frame();
    }
}
