// Special actors: the hostage and his guard, the prisoner and the lock, the attack dog, and the
// helicopters that steer by the names of their flight points.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/anim/animator.h"
#include "game/enemies/dog_follow_ai.h"
#include "game/enemies/level7_hostage_ai.h"
#include "game/enemies/mission_helicopters.h"
#include "game/enemies/prisoner_ai.h"
#include "game/enemies/waypath.h"
#include "tests/game/enemies/soldier_fixture.h"

using namespace eng;
using namespace enemytest;
namespace m = enemies::mission;

namespace {

// The name matters as much as the place, since the helicopters choose how to fly by it. The
// position is set in world space, even when a parent is given.
GameObject* marker(World& w, const std::string& name, Vec3 p, GameObject* parent = nullptr) {
    GameObject* o = w.createObject(name, parent);
    o->transform().setPosition(p);
    return o;
}

// Registers a bare clip for each name and returns the same list, so the call can stand directly in
// addAnimation's arguments. DoorOpening differs from the rest: it lasts two seconds and does not
// loop.
std::vector<std::string> actorClips(std::vector<std::string> names) {
    for (const std::string& n : names) {
        anim::AnimationClip c;
        c.name = n;
        c.length = n == "DoorOpening" ? 2.0f : 1.0f;
        c.wrap = n == "DoorOpening" ? anim::WrapMode::Clamp : anim::WrapMode::Loop;
        anim::registerClip(c);
    }
    return names;
}

// The mission flags live outside the fixture and outlast its world. Without this reset, an alarm
// raised in one test would already be on when the next test's actors start.
struct ActorTest : EnemyTest {
    void TearDown() override {
        m::firstFire() = false;
        m::lockBroken() = false;
        EnemyTest::TearDown();
    }
};

// ---- hostage ------------------------------------------------------------------------------------

struct HostageTest : ActorTest {
    Soldier guard;
    GameObject *hostage = nullptr, *failScenario = nullptr;
    Level7HostageAI* ai = nullptr;
    void SetUp() override {
        ActorTest::SetUp();
        guard = makeSoldier(world, {.name = "Guard", .position = {1, 0, 30}, .isStatic = true, .hasFirePos = false});
        // Switched off so that finding it enabled later shows the hostage's script turned it on.
        guard.ai->setEnabled(false);
        failScenario = world.createObject("Level7HostageMissionFailScenario");
        // Inactive at the start; its becoming active is the sign of failure that the tests look
        // for.
        failScenario->setActive(false);
        hostage = world.createObject("Hostage");
        hostage->transform().setPosition({0, 0, 30});
        addAnimation(*hostage, actorClips({"HostageKneel", "Cower"}));
        ai = hostage->add<Level7HostageAI>();
        ai->myEnemy = guard.root;
        ai->hostageHidingAnim = "Cower";
        ai->Level7HostageMissionFailScenario = failScenario;
        // A calm second comes first, so the guard's two seconds must count from the alarm. Counted
        // from creation, the hostage would already be dead at the 1.9 s check, 2.9 s into his
        // life.
        run(1);
    }
};

TEST_F(HostageTest, TheGuardShootsTheHostageTwoSecondsAfterTheAlarm) {
    // The hostage is destroyed during the test, so his life is checked through a reference that
    // turns false, not through the raw pointer.
    ObjectRef h = hostage->ref();
    m::firstFire() = true;
    run(1.9);
    EXPECT_TRUE(h);
    EXPECT_FALSE(failScenario->activeSelf());
    run(0.2);
    EXPECT_FALSE(h) << "shot by his guard";
    EXPECT_TRUE(failScenario->activeSelf()) << "the mission's failure is on its way";
    EXPECT_TRUE(guard.ai->enabled()) << "the guard turns on the player";
}

TEST_F(HostageTest, KillingTheGuardFirstLeavesTheHostageHidingAndAlive) {
    ObjectRef h = hostage->ref();
    m::firstFire() = true;
    // No frame runs between the alarm and the guard's death, so the hostage's script first sees
    // the alarm with the guard already gone. The three seconds that follow outlast the two-second
    // deadline.
    world.destroy(guard.root);  // the player's first shot took the guard
    run(3);
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->get<Animation>()->isPlaying("Cower"));
    EXPECT_FALSE(failScenario->activeSelf());
}

TEST_F(HostageTest, ShootingTheHostageYourselfAlsoFailsTheMission) {
    // With no alarm raised, the guard's countdown cannot be the cause: the hostage's own
    // destruction has to start the failure, and within one frame.
    world.destroy(hostage);  // the player's own shot, before any alarm
    frame();
    EXPECT_TRUE(failScenario->activeSelf());
    EXPECT_TRUE(guard.ai->enabled());
}

// ---- prisoner -----------------------------------------------------------------------------------

struct PrisonerTest : ActorTest {
    GameObject *prisoner = nullptr, *enemy = nullptr, *lock = nullptr, *door = nullptr, *exit = nullptr;
    std::vector<GameObject*> cell;
    PrisonerAI* ai = nullptr;
    NavAgent* agent = nullptr;
    void SetUp() override {
        ActorTest::SetUp();
        enemy = world.createObject("Guard");
        enemy->setTag("EnemyRoot");
        // The cell points lie at x = -2, 0 and 2, all at z = 40; the tests recognise a destination
        // by these x values.
        for (int i = 0; i < 3; ++i) cell.push_back(marker(world, "Cell" + std::to_string(i), {float(i) * 2 - 2, 0, 40}));
        exit = marker(world, "AfterMissionCompletePoint", {0, 0, 30});
        lock = marker(world, "Lock", {0, 1, 38});
        lock->setActive(false);
        door = marker(world, "Door", {0, 0, 38});
        addAnimation(*door, actorClips({"DoorOpening"}));
        prisoner = world.createObject("Prisoner");
        prisoner->setActive(false);
        prisoner->transform().setPosition({3, 0, 41});
        addAnimation(*prisoner, actorClips({"maleWalk", "PanicRun", "Cower"}));
        agent = prisoner->add<NavAgent>();
        agent->speed = 1.2f;
        ai = prisoner->add<PrisonerAI>();
        for (GameObject* c : cell) ai->patrolPointsInsidePrison.push_back(c);
        ai->runInside = "PanicRun";
        ai->afraidAnims = {"Cower"};
        ai->AfterMissionCompletePoint = exit;
        ai->door = door;
        ai->lockGO = lock;
        // Must be set before the activation below, because the first check of the tests is that a
        // starting prisoner clears it.
        m::lockBroken() = true;  // left over from an earlier run of the mission
        prisoner->setActive(true);
    }
    Animation* clips() { return prisoner->get<Animation>(); }
    // Distance on the ground plane; height is dropped so that an offset between agent and marker
    // does not count.
    float toCell(int i) {
        Vec3 a = prisoner->transform().position(), b = cell[std::size_t(i)]->transform().position();
        a.y = b.y = 0;
        return distance(a, b);
    }
};

TEST_F(PrisonerTest, CowersInHisCellThenRunsAboutItOnceTheShootingStarts) {
    EXPECT_FALSE(m::lockBroken()) << "a new prisoner starts with the lock whole";
    // From (3, 0, 41) to the first cell point is about 5.1 units, a little over four seconds at
    // speed 1.2, so six seconds leave time to arrive and cower.
    run(6);
    EXPECT_LE(toCell(0), 0.5f);
    EXPECT_TRUE(clips()->isPlaying("Cower"));
    EXPECT_FALSE(lock->activeSelf()) << "no lock in sight while enemies are left";

    m::firstFire() = true;
    std::set<float> visited;
    // Six readings are taken five seconds apart, but two different points are enough to pass,
    // since the same point may come up again.
    for (int i = 0; i < 6; ++i) {
        run(5);
        const float x = agent->destination().x;
        EXPECT_TRUE(x == -2 || x == 0 || x == 2) << "a cell point, not " << x;
        visited.insert(x);
    }
    EXPECT_GE(visited.size(), 2u) << "a new cell point every 5 s";
    EXPECT_FALSE(lock->activeSelf());
}

TEST_F(PrisonerTest, TheLockAppearsWhenTheLastEnemyIsDownAndItsShotSetsHimFree) {
    m::firstFire() = true;
    run(2);
    // This is the one object tagged EnemyRoot in the fixture, so its destruction brings the count
    // of enemies to zero.
    world.destroy(enemy);
    run(0.5);
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_TRUE(clips()->isPlaying("Cower")) << "still afraid while the lock holds";
    EXPECT_FALSE(door->get<Animation>()->isPlaying("DoorOpening"));

    m::lockBroken() = true;  // the lock shot
    frame();
    EXPECT_FLOAT_EQ(agent->speed, 1.8f);
    EXPECT_TRUE(clips()->isPlaying("maleWalk"));
    EXPECT_TRUE(door->get<Animation>()->isPlaying("DoorOpening"));
    // Even from his starting place the exit is about 11.4 units away in a straight line, some 6.3
    // s at speed 1.8; fifteen seconds leave ample room.
    run(15);
    Vec3 p = prisoner->transform().position();
    EXPECT_LE(std::hypot(p.x - 0, p.z - 30), 0.5f) << "out at the exit point";
    EXPECT_TRUE(clips()->isPlaying("Cower"));
}

TEST_F(PrisonerTest, ReinforcementsHideTheLockAgain) {
    world.destroy(enemy);
    run(0.5);
    ASSERT_TRUE(lock->activeSelf());
    // The tag alone makes it count as an enemy; it has no behaviour. The lock must go within one
    // frame, so the count has to be watched even after the lock has appeared.
    world.createObject("Reinforcement")->setTag("EnemyRoot");
    frame();
    EXPECT_FALSE(lock->activeSelf());
}

// ---- dog ----------------------------------------------------------------------------------------

struct DogTest : ActorTest {
    Soldier handler;
    GameObject *dog = nullptr, *pathStart = nullptr;
    DogFollowAI* ai = nullptr;
    NavAgent* agent = nullptr;
    Waypath* path = nullptr;
    void SetUp() override {
        ActorTest::SetUp();
        handler = makeSoldier(world, {.name = "Handler", .position = {0, 0, 40}, .isStatic = true, .hasFirePos = false});
        pathStart = marker(world, "attackPathStart", {10, 0, 30});
        dog = world.createObject("Dog");
        dog->setActive(false);
        dog->setTag("EnemyRoot");
        dog->transform().setPosition({3, 0, 43});
        addAnimation(*dog, actorClips({"DogWalk", "DogRun", "DogIdle", "DogAttack", "DogBark"}));
        agent = dog->add<NavAgent>();
        agent->speed = 1.6f;
        // Set before the dog is activated, because the follower takes its own stopHereDist from
        // this value.
        agent->stoppingDistance = 1.2f;
        path = dog->add<Waypath>();
        // Off until the follower hands over, so an enabled path marks the end of the run to its
        // start.
        path->setEnabled(false);
        ai = dog->add<DogFollowAI>();
        ai->target = handler.root;
        ai->walkAnim = "DogWalk";
        ai->idleAnim = "DogIdle";
        ai->runAnim = "DogRun";
        ai->attakAnim = "DogAttack";
        ai->barkAnim = "DogBark";
        ai->attackPathStart = pathStart;
        dog->setActive(true);
    }
};

TEST_F(DogTest, HeelsAtItsHandlerUntilTheAlarmThenRunsItsAttackPath) {
    EXPECT_FLOAT_EQ(ai->stopHereDist, 1.2f) << "the agent's stopping distance";
    // The dog starts about 4.2 units from his handler and has to close to 1.2, roughly two seconds
    // at speed 1.6. The limit of 1.6 below allows 0.4 of slack.
    run(5);
    EXPECT_LE(distance(dog->transform().position(), handler.root->transform().position()), 1.6f);
    EXPECT_TRUE(dog->get<Animation>()->isPlaying("DogIdle"));

    m::firstFire() = true;
    frame();
    EXPECT_FLOAT_EQ(agent->speed, 7);
    EXPECT_TRUE(dog->get<Animation>()->isPlaying("DogRun"));
    // From the handler's side to the path's start is about 14 units, two seconds at speed 7, so
    // the handover is due well within this time.
    run(4);
    EXPECT_TRUE(path->enabled()) << "its own mover carries it on towards the player";
    // The agent gives way to the path, so two movers do not both drive the dog.
    EXPECT_FALSE(agent->enabled());
    run(1.1);
    // Looked up afresh, because the ai pointer is no longer valid once the component has removed
    // itself.
    EXPECT_EQ(dog->get<DogFollowAI>(), nullptr) << "the follower removes itself a second later";
}

TEST_F(DogTest, AHandlerKilledBeforeTheAlarmSendsTheDogOffAtOnce) {
    run(1);
    world.destroy(handler.root);
    frame();
    frame();
    EXPECT_FLOAT_EQ(agent->speed, 7);
    // The dog leaves on his own account: the handler's death does not raise the alarm for the
    // others.
    EXPECT_FALSE(m::firstFire());
}

// ---- helicopters --------------------------------------------------------------------------------

struct HeliTest : ActorTest {
    GameObject* heli = nullptr;
    Animator* animator = nullptr;
    void SetUp() override {
        ActorTest::SetUp();
        heli = world.createObject("Heli");
        heli->setActive(false);
        heli->transform().setPosition({0, 10, 0});
        animator = heli->add<Animator>();
        // The scripts report their flight pose through this integer, so it has to exist before
        // they run.
        animator->parameters = {{"AnimValue", "int", 0}};
    }
};

TEST_F(HeliTest, EachHelicopterSteersOnlyByItsPointNames) {
    struct Case {
        const char* point;
        bool mission6;
        Vec3 moved;  // after one second, flying along +z
        int anim;
    };
    // A name that a helicopter does not know leaves it hanging with AnimValue 0, as rightforward
    // does in mission 6 and leftforward in mission 9. The 5 * 60 stands for 5 units on each of the
    // 60 frames in the second, against 10 units for the whole second in mission 6.
    const Case cases[] = {
        {"up", true, {0, 1.5f, 0}, 0},           {"up", false, {0, 1.5f, 0}, 0},
        {"leftforward", true, {0, 0, 3}, 2},     {"rightforward", false, {0, 0, 3}, 1},
        {"forward", true, {0, 0, 10}, 1},        {"forward", false, {0, 0, 5 * 60}, 1},
        {"rightforward", true, {0, 0, 0}, 0},    {"leftforward", false, {0, 0, 0}, 0},
        {"hover", true, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.point) + (c.mission6 ? " mission 6" : " mission 9"));
        heli->setActive(false);
        // The previous case's script is removed so that two do not steer the same helicopter; in
        // the first case both lookups find nothing. The casts give the two unrelated types one
        // common pointer type for the list.
        for (Component* old : {static_cast<Component*>(heli->get<level6HelicopterAI>()),
                               static_cast<Component*>(heli->get<Level9HelicopterFlyingAI>())})
            if (old) world.destroy(old);
        frame();
        // Each case measures from the same pose, so the last flight's position, turn and AnimValue
        // are undone here.
        heli->transform().setPosition({0, 10, 0});
        heli->transform().setRotation({});
        animator->setInteger("AnimValue", 0);
        GameObject* p = marker(world, c.point, {0, 10, 1000});  // far straight ahead: never reached
        if (c.mission6) heli->add<level6HelicopterAI>()->FlyingPoints = {p};
        else heli->add<Level9HelicopterFlyingAI>()->flyingPoints = {p};
        heli->setActive(true);
        run(1);
        Vec3 d = heli->transform().position() - Vec3{0, 10, 0};
        EXPECT_NEAR(d.x, c.moved.x, 0.05f);
        EXPECT_NEAR(d.y, c.moved.y, 0.1f);
        // The tolerance grows with the distance: 0.1 for a move of 3, 0.2 for 10 and 6 for 300,
        // which is just over one frame of the fastest flight.
        EXPECT_NEAR(d.z, c.moved.z, std::max(0.1f, c.moved.z * 0.02f));
        EXPECT_EQ(animator->getInteger("AnimValue"), c.anim);
        world.destroy(p);
    }
}

TEST_F(HeliTest, FliesItsPointsInTurnAndTurnsTowardsATurningPoint) {
    GameObject* up = marker(world, "up", {0, 20, 0});
    GameObject* turn = marker(world, "leftforward", {-20, 20, 20});
    GameObject* away = marker(world, "forward", {-200, 20, 200});
    auto* ai = heli->add<level6HelicopterAI>();
    ai->FlyingPoints = {up, turn, away};
    heli->setActive(true);
    // The climb is 10 units at 1.5 a second, about 6.7 s, so the first point has just been
    // reached.
    run(7);
    EXPECT_EQ(ai->pointIndex, 1) << "climbed to its first point";
    // The turning point is about 28 units off, at least nine seconds at 3 a second, and the rest
    // allows for the turn. The last point lies some 255 units further, over 25 s at 10 a second,
    // so the helicopter is still on its way there when its speed is measured.
    run(25);
    EXPECT_EQ(ai->pointIndex, 2) << "reached the turning point";
    Vec3 before = heli->transform().position();
    run(1);
    Vec3 step = heli->transform().position() - before;
    EXPECT_NEAR(step.length(), 10, 0.3f) << "and flies off at full speed";
    // The points share the height 20, so level flight is expected.
    EXPECT_NEAR(step.y, 0, 1e-3f);
}

TEST_F(HeliTest, ReinforcementsLandAfterTheIntroAndGetOutThreeSecondsLater) {
    // The script takes an inactive player to mean that the intro is still running.
    player->setActive(false);  // the intro is running
    GameObject* pad = marker(world, "landingPoint", {0, 0, 60});
    GameObject* dust = marker(world, "ActiveMyEffect", {0, 0, 60});
    dust->setActive(false);
    GameObject* squad = marker(world, "myEnemy", {0, 0, 60});
    squad->setActive(false);
    auto* ai = heli->add<Level9HelicopterAI>();
    ai->landingPoint = pad;
    ai->myEnemy = squad;
    ai->ActiveMyEffect = dust;
    ai->speed = 10;
    ai->myAnimator = animator;
    heli->setActive(true);
    run(2);
    // Compared exactly: the helicopter may not drift at all while it waits.
    EXPECT_EQ(heli->transform().position(), (Vec3{0, 10, 0})) << "waits for the intro";
    player->setActive(true);
    run(4.6);  // 61.6 units to go at 10 a second: within 12 after 5 s
    EXPECT_FALSE(dust->activeSelf());
    // The dust is tested on both sides of its moment, still off after 4.6 s of flight and on after
    // 5.2 s.
    run(0.6);
    EXPECT_TRUE(dust->activeSelf());
    run(0.6);  // within 7 now
    EXPECT_EQ(animator->getInteger("AnimValue"), 3);
    EXPECT_FALSE(squad->activeSelf());
    // On the ground it asks for the release on every frame; one is queued.
    std::size_t most = 0;
    // The loop runs just past the three-second wait and keeps the longest queue seen. If repeated
    // requests piled up, about 180 would be waiting by the end; the limit of two catches that.
    for (double until = now() + 3.1; now() < until;) {
        frame();
        most = std::max(most, world.scheduler().pendingCount());
    }
    EXPECT_LE(most, 2u);
    EXPECT_TRUE(squad->activeSelf());
    // Once the squad is out the script switches itself off, which also ends its requests.
    EXPECT_FALSE(ai->enabled());
}

}  // namespace
