// The enemy helicopter of the sniper missions: it waits for the first shot, flies its path and
// hurts the player only while it hovers at a firing point and the mission goes on.
#include <gtest/gtest.h>

#include "game/enemies/path_manager.h"
#include "game/enemies/waypath.h"
#include "game/flow/mission_state.h"
#include "game/jet/enemy_heli.h"
#include "jet_fixture.h"

using namespace eng;

TEST(EnemyHeliAI, FiresOnlyAtItsFiringPointsWhileTheMissionGoesOn) {
    JetWorld w;
    GameObject* path = w.make("Path");
    for (Vec3 p : {Vec3{0, 20, 0}, Vec3{0, 20, 40}}) w.make("Point", p, nullptr, path);
    auto* pm = path->add<PathManager>();
    GameObject* fireAt = w.make("target1", {0, 20, 40});
    GameObject* hurt = w.make("healthDecreaser");
    GameObject* flash = w.make("fireEffect1");
    flash->setActive(false);
    GameObject* heli = w.make("Heli", {0, 20, 0});
    heli->setActive(false);  // its fields are set before it wakes, as a scene's are
    auto* mover = heli->add<Waypath>();
    mover->speed = 20;
    mover->looptype = LoopType::none;
    mover->isStopAtThirdPoint = false;
    auto* ai = heli->add<EnemyHeliAI>();
    ai->pathcon1 = pm;
    ai->pathcon2 = pm;
    ai->target1 = fireAt->ref();
    ai->healthDecreaser = hurt->ref();
    ai->fireEffect1 = flash->ref();
    heli->setActive(true);
    w.seconds(2);
    EXPECT_NEAR(heli->transform().position().z, 0, 0.01f);  // no shot yet: it waits
    EXPECT_FALSE(hurt->activeSelf());
    flow::mission().firstFire = true;
    w.seconds(3);
    EXPECT_NEAR(heli->transform().position().z, 40, 1.0f);
    EXPECT_TRUE(ai->firing());
    EXPECT_TRUE(hurt->activeSelf());
    EXPECT_TRUE(flash->activeSelf());
    flow::mission().isMissionComplete = true;
    w.frame();
    EXPECT_FALSE(ai->firing());
    EXPECT_FALSE(hurt->activeSelf());
}

TEST(StartHeli, TurnsBothRotorsEveryFrame) {
    JetWorld w;
    GameObject* heli = w.make("Heli");
    GameObject* top = w.make("TopFan", {}, nullptr, heli);
    GameObject* back = w.make("BackFan", {}, nullptr, heli);
    auto* s = heli->add<StartHeli>();
    s->topFan = top->ref();
    s->backFan = back->ref();
    s->speedTopFan = 10;
    s->speedBackFan = 5;
    for (int i = 0; i < 3; ++i) w.frame();
    EXPECT_NEAR(deltaAngle(0, top->transform().localEulerAngles().y), 30, 0.5f);
    EXPECT_NEAR(deltaAngle(0, back->transform().localEulerAngles().x), 15, 0.5f);
}
