// Special actors of missions 2 to 5: the patrolling vehicle's random round with whole-second
// waits, the escape helicopter that lifts off, turns, and flies on only once it faces its marker
// (failing the mission at its second point), the soldier boarding it, and the pirate ship
// closing on the carrier.
#include "engine/physics/primitive_colliders.h"
#include "game/enemies/heli_escape.h"
#include "game/enemies/pirate_ship_ai.h"
#include "game/enemies/vehicles_ai.h"
#include "tests/game/enemies/soldier_fixture.h"

using namespace eng;
using namespace enemytest;

namespace {
// Steps vehicles, a helicopter and a ship through world frames and checks where they stand and
// which mission flags they raise. The flags are reached through free functions, not through the
// test world, so the fixture clears them before and after each test and a failed escape cannot
// leak into the next one. The point helper places named objects that serve as destinations,
// boarding door, marker or carrier. The helicopter tests extend this fixture and must call their
// make method before using any of its pointers.
struct PatrolCraftTest : EnemyTest {
    void SetUp() override {
        EnemyTest::SetUp();
        enemies::mission::isGameOver() = false;
        enemies::mission::isMissionFailedUnKilled() = false;
    }
    void TearDown() override {
        enemies::mission::isGameOver() = false;
        enemies::mission::isMissionFailedUnKilled() = false;
        EnemyTest::TearDown();
    }
    GameObject* point(const std::string& name, Vec3 at) {
        GameObject* p = world.createObject(name);
        p->transform().setPosition(at);
        return p;
    }
    // Height is left out, so a helicopter climbing straight up from the origin still measures 0
    // from it.
    float flat(Vec3 a, Vec3 b) { return distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z}); }
};
}  // namespace

TEST_F(PatrolCraftTest, VehicleDrivesToRandomDestinationsAndWaitsWholeSecondsBelowTheUpperBound) {
    GameObject* jeep = world.createObject("PatrolJeep");
    // The jeep stays inactive while it is configured, so whatever runs on activation already sees
    // its destinations, speed and delays.
    jeep->setActive(false);
    auto* agent = jeep->add<NavAgent>();
    auto* ai = jeep->add<VehiclesAi>();
    ai->AllDestinations = {point("A", {20, 0, 0}), point("B", {-20, 0, 0})};
    ai->patrolspeed = 6;
    ai->patrolPointLeastDelay = 2;
    ai->patrolPointMostDelay = 4;  // waits of 2 or 3 s
    jeep->setActive(true);
    EXPECT_FLOAT_EQ(agent->speed, 6);
    std::vector<double> waits;
    double stoppedAt = -1;
    // This is 40 s at 60 frames a second. The longest leg is 40 units at speed 6, under 7 s, plus
    // at most 3 s of waiting, which leaves room for the three waits required below.
    for (int f = 0; f < 60 * 40; ++f) {
        frame();
        GameObject* d = ai->currentDest.get();
        ASSERT_NE(d, nullptr) << "the first destination is drawn at once";
        bool there = flat(jeep->transform().position(), d->transform().position()) <= ai->patrolPointDist;
        // A negative stoppedAt means no stop is being timed, so only the first frame of a stop is
        // stamped and later frames do not move its start.
        if (there && !ai->getInDestSelection && stoppedAt < 0) {
            stoppedAt = now();
            EXPECT_TRUE(agent->isStopped);
        }
        if (stoppedAt >= 0 && ai->getInDestSelection) {  // the next draw
            waits.push_back(now() - stoppedAt);
            stoppedAt = -1;
        }
    }
    ASSERT_GE(waits.size(), 3u) << "it keeps patrolling";
    for (double w : waits) {
        double whole = std::round(w);
        // Start and end are both read at frame boundaries, so 0.05 s allows about three frames of
        // error: 2.03 passes as 2, while 2.4 fails.
        EXPECT_NEAR(w, whole, 0.05) << "whole seconds";
        // The upper bound is exclusive, so a wait of 4 s would fail here.
        EXPECT_TRUE(whole == 2 || whole == 3) << w;
    }
}

TEST_F(PatrolCraftTest, StaticVehicleStandsStill) {
    GameObject* jeep = world.createObject("ParkedJeep");
    jeep->setActive(false);
    jeep->add<NavAgent>();
    auto* ai = jeep->add<VehiclesAi>();
    ai->AllDestinations = {point("A", {20, 0, 0})};
    ai->isStaticEnemy = true;
    jeep->setActive(true);
    run(5);
    // A destination is available, yet none is drawn for a static vehicle. The jeep was never
    // positioned, so its distance from the origin is also the distance it has moved.
    EXPECT_FALSE(ai->currentDest);
    EXPECT_LT(jeep->transform().position().length(), 0.01f);
}

namespace {
struct HeliEscapeTest : PatrolCraftTest {
    GameObject* heli = nullptr;
    FlyHeliAtPath* fly = nullptr;
    GameObject* info = nullptr;
    // Lift-off point 10 above the pad, then a point 40 ahead and to the side.
    void make(bool withMarker) {
        heli = world.createObject("EscapeHeli");
        heli->add<BoxCollider>()->size = {3, 3, 12};  // its own hull must not hide the marker
        fly = heli->add<FlyHeliAtPath>();
        // The flight script starts switched off, so it runs only once the boarding script or the
        // test itself enables it.
        fly->setEnabled(false);
        fly->heliMovmentSpeed = 10;
        info = world.createObject("BaseCommanderInfo");
        // The info object starts hidden, so finding it active later shows that the flight turned
        // it on.
        info->setActive(false);
        fly->BaseCommanderInfo = info;
        fly->targetPoints = {point("Lift", {0, 10, 0}), point("Away", {30, 10, 30}), point("Far", {60, 10, 60})};
        if (withMarker) {
            // The marker lies on the line from the first point through the second and beyond it.
            // Its box spans heights 8.3 to 12.3, which takes in the hover height of 10.
            GameObject* m = point("Marker", {45, 10.3f, 45});
            m->setTag("HelIForwardPoint");
            m->add<BoxCollider>()->size = {4, 4, 4};
        }
    }
};
}  // namespace

TEST_F(HeliEscapeTest, LiftsOffThenFliesOnOnlyOnceItFacesTheMarkerAndFailsTheMissionAtItsSecondPoint) {
    make(true);
    // A soldier boards at the door; the flight starts 2 s later.
    GameObject* soldier = point("Commander", {5, 0, 0});
    auto* board = point("HeliDoor", {0, 0, 0})->add<SoldierReachHeli>();
    board->heliSoldier = soldier;
    board->Heli = heli;
    run(1);
    EXPECT_TRUE(soldier->activeSelf()) << "still running to the door";
    // Nothing in this test walks the soldier, so he is placed by hand within boarding range of the
    // door at the origin.
    soldier->transform().setPosition({0.3f, 0, 0});
    frame();
    EXPECT_FALSE(soldier->activeSelf()) << "boarded";
    // The checks at 1.9 s and 2.1 s bracket the two-second delay between boarding and the start of
    // the flight.
    run(1.9);
    EXPECT_FALSE(fly->enabled());
    run(0.2);
    ASSERT_TRUE(fly->enabled());
    run(2);
    // The climb does not use heliMovmentSpeed: 2 s gives a height of about 4, where a speed of 10
    // would already have reached the first point.
    EXPECT_NEAR(heli->transform().position().y, 4, 0.2) << "rises 2 units a second towards its first point";
    EXPECT_NEAR(flat(heli->transform().position(), {}), 0, 0.01);
    // The climb of 10 units takes 5 s and about 5.5 s have now passed, so the first point is
    // behind it but the mission has not failed yet.
    run(3.5);
    EXPECT_EQ(fly->currentPoint, 1);
    EXPECT_FALSE(enemies::mission::isGameOver());
    // The second point is about 42 units away, 4.2 s at speed 10, so the rest of the 8 s is there
    // for the turn.
    run(8);
    EXPECT_TRUE(fly->moveTrue);
    EXPECT_TRUE(info->activeSelf());
    EXPECT_TRUE(enemies::mission::isGameOver());
    EXPECT_TRUE(enemies::mission::isMissionFailedUnKilled());
    EXPECT_GE(fly->currentPoint, 2);
}

TEST_F(HeliEscapeTest, WithoutFacingAMarkerItTurnsInPlaceAboveItsFirstPointAndNeverFails) {
    make(false);
    fly->setEnabled(true);
    // Six seconds cover the five-second climb, so the position stored next is the hover point and
    // not a spot on the way up.
    run(6);
    ASSERT_EQ(fly->currentPoint, 1);
    Vec3 hover = heli->transform().position();
    run(20);
    EXPECT_LT(distance(heli->transform().position(), hover), 0.01f);
    // Facing the next point exactly would give an x of about 0.71. The limit of 0.5 accepts any
    // heading turned more than 30 degrees towards x.
    EXPECT_GT(heli->transform().forward().x, 0.5f) << "turned towards the next point";
    EXPECT_FALSE(fly->moveTrue);
    EXPECT_FALSE(info->activeSelf());
    EXPECT_FALSE(enemies::mission::isGameOver());
}

TEST_F(PatrolCraftTest, PirateShipTurnsToTheCarrierWithoutPitchingAndStopsAtItsDistance) {
    // The ship is never handed this object. It only has to exist in the world, which is why the
    // pointer is otherwise unused.
    GameObject* carrier = point("USS_Wasp", {0, 8, 200});
    (void)carrier;
    GameObject* ship = world.createObject("PirateShip");
    ship->transform().setPosition({-100, 0, 0});
    auto* ai = ship->add<PirateShipAI>();
    ai->speed = 20;
    ai->stopAtDistance = 50;
    run(2);
    Vec3 e = ship->transform().eulerAngles();
    // The carrier is 8 higher and over 180 units away, so aiming straight at it would pitch the
    // ship by more than 2 degrees, far outside this tolerance.
    EXPECT_NEAR(e.x, 0, 1e-3) << "no pitch although the carrier's deck is higher";
    // The ship starts about 224 units away and has some 174 to cover, under 9 s at speed 20, so it
    // has long stopped by the end of this run.
    run(30);
    float d = distance(ship->transform().position(), {0, 8, 200});
    EXPECT_NEAR(d, 50, 1.0);
    Vec3 stopped = ship->transform().position();
    run(3);
    EXPECT_LT(distance(ship->transform().position(), stopped), 0.01f);
}
