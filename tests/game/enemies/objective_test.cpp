// Objective targets: the quiet patrol, the run 0.75 s after the first shot, the escape at the end
// of the route and the failure banner in the player's language a few seconds later; a kill first
// cancels it. Then the members' differences and the other failure triggers.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/graphic.h"
#include "game/enemies/escape_camera.h"
#include "game/enemies/level5_objective_truck_ai.h"
#include "game/enemies/level7_hostage_mission_failed.h"
#include "game/enemies/objective_ai.h"
#include "game/enemies/specific_game_over_condition.h"
#include "game/enemies/waypath.h"
#include "game/enemies/without_fire_game_over.h"
#include "soldier_fixture.h"

using namespace eng;
using namespace enemytest;
namespace m = enemies::mission;

namespace {
// Supplies what an escaping target needs besides himself: a hidden banner with its text and a
// parked vehicle. target() then builds one for the member under test, wired to these.
struct ObjectiveTest : EnemyTest {
    GameObject* banner = nullptr;
    ui::Text* bannerText = nullptr;
    GameObject* vehicle = nullptr;
    Waypath* vehicleMover = nullptr;

    void SetUp() override {
        EnemyTest::SetUp();
        banner = world.createObject("CanvasFailedReason");
        GameObject* t = world.createObject("objectiveFailReasonText", banner);
        bannerText = t->add<ui::Text>();
        // A text of its own, so a test can tell whether the failure wrote a reason or left the
        // scene's.
        bannerText->setText("scene reason");
        banner->setActive(false);
        vehicle = world.createObject("EscapeVehicle");
        vehicleMover = vehicle->add<Waypath>();
        vehicleMover->setEnabled(false);
        // Set to true here so that a member which clears the flag can be noticed.
        vehicleMover->isStopAtFifthPoint = true;
    }
    // The points come back in the order given, which is the order in which a route is walked.
    std::vector<ObjectRef> points(const char* prefix, std::vector<Vec3> at) {
        std::vector<ObjectRef> out;
        for (std::size_t i = 0; i < at.size(); ++i) {
            GameObject* p = world.createObject(prefix + std::to_string(i));
            p->transform().setPosition(at[i]);
            out.push_back(p->ref());
        }
        return out;
    }
    /// A target of member T at the origin: patrol round two points near it, escape route
    /// running 30 units down +z.
    template <class T>
    T* target(std::vector<Vec3> patrol = {{4, 0, 0}, {-4, 0, 0}}, std::vector<Vec3> route = {{0, 0, 15}, {0, 0, 30}}) {
        GameObject* o = world.createObject("High Priority");
        // Inactive until the last field is set, because activation runs the hooks that read the
        // patrol, the route and the clips.
        o->setActive(false);
        o->setTag("EnemyRoot");
        addAnimation(*o, soldierClips());
        NavAgent* a = o->add<NavAgent>();
        // High enough to reach full speed almost at once, so travel times in the tests are simply
        // distance divided by speed.
        a->acceleration = 1000;
        T* ai = o->add<T>();
        ai->patrolspeed = 1.5f;
        ai->runningSpeed = 5;
        ai->stopDistance = 1.5f;
        ai->StaticAnimations = {"Idle1", "Idle2"};
        ai->patrolPoints = points("patrol", patrol);
        ai->runningPoints = points("run", route);
        ai->vehicle = vehicle->ref();
        ai->CanvasFailedReason = banner->ref();
        ai->objectiveFailReasonText = bannerText;
        o->setActive(true);
        return ai;
    }
    // Both flags are needed: a game over can also come without the escape flag, as the trigger
    // near the dock shows.
    bool failed() const { return m::isGameOver() && m::isMissionFailedUnKilled(); }
};
}  // namespace

// Follows one target through patrol, alarm, run, escape and failure, once for each language
// setting. An absent word reads as English, and an unknown one leaves the scene's reason standing.
TEST_F(ObjectiveTest, RunsAfterTheFirstShotEscapesAndFailsTheMissionInThePlayersLanguage) {
    struct Case {
        std::optional<std::string> word;
        const char* reason;
    } cases[] = {{std::nullopt, "High priority target has escaped !"},
                 {"English", "High priority target has escaped !"},
                 {"Chinese", "高优先级目标逃脱了！"},
                 {"Klingon", "scene reason"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word.value_or("<absent>"));
        // The mission flags outlive a case, so they are cleared first; otherwise the next target
        // would start already alarmed and the game already over. The banner, its text and the
        // vehicle are put back by hand.
        runStaticResets();
        banner->setActive(false);
        bannerText->setText("scene reason");
        vehicleMover->setEnabled(false);
        if (c.word) store.setString("m_Language", *c.word);
        else store.remove("m_Language");
        auto* ai = target<Level1ObjectiveAI>();
        GameObject* o = &ai->object();

        run(3);  // the quiet patrol stays near its circuit
        EXPECT_LT(distance(o->transform().position(), Vec3{}), 6);
        EXPECT_FALSE(ai->ActivateToRun);

        m::firstFire() = true;
        // 0.7 s and then 0.8 s after the shot lie on either side of the 0.75 s delay.
        run(0.7);
        EXPECT_FALSE(ai->ActivateToRun) << "the alarm reaches him 0.75 s after the shot";
        run(0.1);
        EXPECT_TRUE(ai->ActivateToRun);
        run(1);
        // The running speed given in target(), no longer the patrol's 1.5.
        EXPECT_NEAR(ai->navAgent->speed, 5, 1e-4f);
        EXPECT_GT(o->transform().position().z, 1) << "he runs down his route";

        // 30 units at 5 per second: gone within about 6 s, the failure 5 s later.
        for (int i = 0; i < 60 * 10 && !ai->escaped(); ++i) frame();
        ASSERT_TRUE(ai->escaped());
        // He is moved away, not destroyed: his root has to live through the delay, because
        // destroying it counts as a kill and cancels the failure.
        EXPECT_LT(o->transform().position().y, -9000) << "out of sight and reach";
        EXPECT_TRUE(vehicleMover->enabled()) << "his vehicle drives off";
        EXPECT_EQ(EscapeCamera::lastEscape.get(), vehicle) << "the escape camera watches it";
        EXPECT_FALSE(ai->navAgent->enabled());
        // 4.9 s and then 5.1 s enclose the delay of 5 s, with a margin for the frame in which the
        // escape was seen.
        run(4.9);
        EXPECT_FALSE(m::isGameOver());
        run(0.2);
        EXPECT_TRUE(failed());
        EXPECT_TRUE(banner->activeSelf());
        EXPECT_EQ(bannerText->getText(), c.reason);
        world.destroy(o);
        frame();
    }
}

TEST_F(ObjectiveTest, KillingTheTargetDuringTheEscapeDelayCancelsTheFailure) {
    // A single route point 3 units away brings the escape soon after the 0.75 s alarm delay.
    auto* ai = target<Level1ObjectiveAI>({{4, 0, 0}}, {{0, 0, 3}});
    m::firstFire() = true;
    for (int i = 0; i < 60 * 5 && !ai->escaped(); ++i) frame();
    ASSERT_TRUE(ai->escaped());
    world.destroy(&ai->object());  // what a kill does to the root
    // Longer than the 5 s delay, so a failure that was still pending would have shown by now.
    run(6);
    EXPECT_FALSE(m::isGameOver());
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(ObjectiveTest, AClearedAlarmSendsARunningTargetBackToHisPatrol) {
    // The route is far too long to finish: 2 s less the 0.75 s delay, at 5 per second, is about 6
    // units out of 80. He is therefore still running when the alarm is cleared.
    auto* ai = target<Level1ObjectiveAI>({{4, 0, 0}}, {{0, 0, 40}, {0, 0, 80}});
    m::firstFire() = true;
    run(2);
    const float z = ai->transform().position().z;
    EXPECT_GT(z, 3);
    m::firstFire() = false;  // the mission failed for another reason
    run(3);
    EXPECT_FALSE(ai->ActivateToRun);
    // Comparing with the earlier z is enough to show that he turned round; he walks back at patrol
    // speed and need not have arrived.
    EXPECT_LT(ai->transform().position().z, z);
    EXPECT_FALSE(ai->escaped());
}

TEST_F(ObjectiveTest, Level2FailsWhenHisQuietCircuitEndsAndSendsTheVanOffFast) {
    auto* ai = target<Level2ObjectiveAI>({{0, 0, 4}, {0, 0, 10}});
    // Read before a frame has run, so the destination is already chosen during activation.
    EXPECT_EQ(ai->currentDest.get(), ai->patrolPoints[0].get()) << "his circuit starts at point 0";
    for (int i = 0; i < 60 * 30 && !ai->escaped(); ++i) frame();
    ASSERT_TRUE(ai->escaped()) << "reaching the last patrol point is an escape, without any shot";
    EXPECT_FALSE(m::firstFire());
    EXPECT_TRUE(vehicleMover->enabled());
    // SetUp had set this to true, so the escape itself cleared it and the van will not halt at
    // that point.
    EXPECT_FALSE(vehicleMover->isStopAtFifthPoint);
    EXPECT_FLOAT_EQ(vehicleMover->speed, 4);
    run(5.1);
    EXPECT_TRUE(failed());
    EXPECT_EQ(bannerText->getText(), "Agent S has delivered the package !");
}

// Neither member needs a shot, and both get an empty patrol with a two-point route. They differ in
// delay and reason, and Level6 also waits until the player's rig is active.
TEST_F(ObjectiveTest, HelicopterTargetsWalkTheirRouteUnalarmedAndFailAfterTheirDelay) {
    struct Case {
        bool level6;
        double delay;
        const char* reason;
    } cases[] = {{true, 5, "Terrorist commander has escaped !"}, {false, 7, "Secret agent got the package and flied away!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level6 ? "Level6" : "Level9");
        runStaticResets();
        // Held by the base type, because the two cases create different members.
        ObjectiveAI* ai = nullptr;
        if (c.level6) {
            // Has to come before the target is made, so that he never sees an active player. It is
            // switched on again below, which also leaves it active for the second case.
            player->setActive(false);  // the intro is playing: the rig is not shown yet
            ai = target<Level6ObjectiveAI>({}, {{0, 0, 4}, {0, 0, 10}});
            run(3);
            EXPECT_LT(ai->transform().position().z, 0.5f) << "nothing moves before the intro ends";
            player->setActive(true);
        } else {
            ai = target<Level9ObjectiveAI>({}, {{0, 0, 4}, {0, 0, 10}});
        }
        for (int i = 0; i < 60 * 40 && !ai->escaped(); ++i) frame();
        ASSERT_TRUE(ai->escaped());
        EXPECT_FALSE(m::firstFire());
        EXPECT_NEAR(ai->transform().position().y, 128.78f, 1e-3f) << "aboard the helicopter";
        // Stops a tenth of a second before the case's delay; the next run ends a tenth after it,
        // so 5 and 7 s are told apart.
        run(c.delay - 0.1);
        EXPECT_FALSE(m::isGameOver());
        run(0.2);
        EXPECT_TRUE(failed());
        EXPECT_EQ(bannerText->getText(), c.reason);
        world.destroy(&ai->object());
        frame();
    }
}

// Differs from the other escapes in two ways: the target becomes a child of the vehicle and so
// moves with it, and the failure takes 10 s, which 9.9 s and 10.1 s enclose.
TEST_F(ObjectiveTest, Level8RidesAwayWithHisVehicle) {
    auto* ai = target<Level8ObjectiveAI>({{4, 0, 0}}, {{0, 0, 3}});
    m::firstFire() = true;
    for (int i = 0; i < 60 * 5 && !ai->escaped(); ++i) frame();
    ASSERT_TRUE(ai->escaped());
    EXPECT_EQ(ai->object().parent(), vehicle);
    EXPECT_TRUE(vehicleMover->enabled());
    run(9.9);
    EXPECT_FALSE(m::isGameOver());
    run(0.2);
    EXPECT_EQ(bannerText->getText(), "Terrorist leader has fled from the base !");
}

TEST_F(ObjectiveTest, TruckAtItsBaseAndDeadHostageFailTheMissionWithTheirBanners) {
    GameObject* truck = world.createObject("OilTanker");
    auto* mover = truck->add<Waypath>();
    mover->speed = 6;
    GameObject* base = world.createObject("TruckBase");
    // Half a unit from the truck, which stands at the origin, so it counts as arrived in the first
    // frame and its speed drops from 6 to 0.
    base->transform().setPosition({0, 0, 0.5f});
    auto* tai = truck->add<Level5ObjectiveTruckAI>();
    tai->targetPosition = base->ref();
    tai->CanvasFailedReason = banner->ref();
    tai->objectiveFailReasonText = bannerText;
    frame();
    EXPECT_FLOAT_EQ(mover->speed, 0) << "halted at the base";
    run(4.9);
    EXPECT_FALSE(m::isGameOver());
    run(0.2);
    EXPECT_TRUE(failed());
    EXPECT_EQ(bannerText->getText(), "Oil truck has reached the base !");

    // Clears the game over left by the truck; without it the hostage's check before the delay
    // would fail.
    runStaticResets();
    store.setString("m_Language", "Chinese");
    GameObject* dead = world.createObject("HostageDead");
    dead->setActive(false);
    auto* h = dead->add<Level7HostageMissionFailed>();
    h->CanvasFailedReason = banner->ref();
    h->objectiveFailReasonText = bannerText;
    // The hostage's delay of 6 s runs from this activation, since the body appearing is what
    // stands for the death.
    dead->setActive(true);
    run(5.9);
    EXPECT_FALSE(m::isGameOver());
    run(0.2);
    EXPECT_TRUE(failed());
    EXPECT_EQ(bannerText->getText(), "人质死了！");
}

// He is left alone for about 35 s before he sets off. The walk of 2 s, 7 s of looking and 2 s of
// warning then put the alarm near 46 s, inside the accepted 45 to 48 s.
TEST_F(ObjectiveTest, ALookoutLeftAloneAlertsTheMissionAfterLookingAroundAndWarning) {
    GameObject* point = world.createObject("SeePlayerPoint");
    point->transform().setPosition({0, 0, 4});
    Soldier s = makeSoldier(world, {.name = "Lookout", .isStatic = true});
    auto* lookout = s.root->add<SpecificGameOverCondition>();
    lookout->casualWalk = "Walk";
    lookout->lookAround = "Idle2";
    lookout->warning = "StandingFireLoop";
    run(1);
    EXPECT_FALSE(s.ai->enabled()) << "his patrol waits";
    run(34);
    EXPECT_FALSE(m::firstFire());
    // 4 units at 2 per second, then 7 s of looking around and 2 s of warning.
    double alarmAt = -1;
    // The negative value means no alarm yet and also ends the loop, so alarmAt keeps the first
    // frame in which the flag was seen.
    for (int i = 0; i < 60 * 20 && alarmAt < 0; ++i) {
        frame();
        if (m::firstFire()) alarmAt = now();
    }
    ASSERT_GT(alarmAt, 0);
    EXPECT_GT(alarmAt, 35 + 9 + 1);
    EXPECT_LT(alarmAt, 35 + 9 + 4);
    // The hand-back to his soldier behaviour is allowed one more frame after the alarm.
    frame();
    EXPECT_TRUE(s.ai->enabled()) << "the alarm makes him an ordinary soldier";
}

TEST_F(ObjectiveTest, AMoverNearTheTriggerEndsTheMissionWithoutABanner) {
    GameObject* mover = world.createObject("Boat");
    mover->transform().setPosition({0, 0, 10});
    GameObject* trigger = world.createObject("Dock");
    trigger->add<WithoutFireGameOver>()->mover = mover->ref();
    frame();
    EXPECT_FALSE(m::isGameOver());
    // The trigger is at the origin, so the mover goes from 10 units away to 2.9; the limit lies
    // somewhere between.
    mover->transform().setPosition({0, 0, 2.9f});
    frame();
    EXPECT_TRUE(m::isGameOver());
    // Unlike an objective's escape, this sets the game over alone.
    EXPECT_FALSE(m::isMissionFailedUnKilled());
}

TEST_F(ObjectiveTest, TheEscapeCameraTurnsTowardWhatTheTargetEscapedWith) {
    vehicle->transform().setPosition({40, 0, 40});
    // Set before the camera is activated, so it has a target from its first hook on.
    EscapeCamera::lastEscape = vehicle->ref();
    GameObject* cam = world.createObject("heliShowingCamera");
    cam->setActive(false);
    cam->add<EscapeCamera>();
    cam->setActive(true);
    // Moved after activation: a camera that had stored the first position would look toward +x and
    // fail, so it has to follow the live object.
    vehicle->transform().setPosition({-40, 0, 40});  // it drives on
    run(3);
    const Vec3 to = (vehicle->transform().position() - cam->transform().position()).normalized();
    // Both vectors have length one, so 0.99 allows about 8 degrees between the view and the
    // vehicle.
    EXPECT_GT(dot(cam->transform().forward(), to), 0.99f);
}
