// A failure trigger that fires after the mission is won (the oil truck reaching its base once the
// last enemy has fallen) leaves the win alone: no game over, no banner. Before the win the same
// arrival fails the mission 5 s later with its banner.
#include "game/enemies/level5_objective_truck_ai.h"
#include "tests/game/enemies/soldier_fixture.h"

using namespace eng;
using namespace enemytest;

namespace {
struct LateFailureTest : EnemyTest {
    void TearDown() override {
        enemies::mission::isGameOver() = false;
        enemies::mission::isMissionComplete() = false;
        enemies::mission::isMissionFailedUnKilled() = false;
        EnemyTest::TearDown();
    }
};
}  // namespace

TEST_F(LateFailureTest, TheTruckFailsTheMissionOnlyWhileItIsNotYetWon) {
    for (bool won : {false, true}) {
        SCOPED_TRACE(won ? "after the win" : "before the win");
        enemies::mission::isGameOver() = false;
        enemies::mission::isMissionFailedUnKilled() = false;
        enemies::mission::isMissionComplete() = won;
        GameObject* base = world.createObject("TruckTarget");
        base->transform().setPosition({30, 0, 50});
        GameObject* banner = world.createObject("CanvasFailedReason");
        banner->setActive(false);
        GameObject* truck = world.createObject("Oil Tanker");
        truck->transform().setPosition({30.5f, 0, 50});
        auto* ai = truck->add<Level5ObjectiveTruckAI>();
        ai->targetPosition = base;
        ai->CanvasFailedReason = banner;
        run(4.9);
        EXPECT_FALSE(enemies::mission::isGameOver());
        run(0.3);
        EXPECT_EQ(enemies::mission::isGameOver(), !won);
        EXPECT_EQ(banner->activeSelf(), !won);
        EXPECT_EQ(enemies::mission::isMissionComplete(), won);
        world.destroy(truck);
        world.destroy(banner);
        world.destroy(base);
        frame();
    }
}
