// The waypoint mover: leg-by-leg playback, waits in idle on game time, messages at waypoints,
// ping-pong loops, the halt at ChangeSpeed(0), and the stop at waypoint 3 that switches an
// enemy's fire on.
#include "engine/core/registry.h"
#include "engine/log/log.h"
#include "game/enemies/path_manager.h"
#include "game/enemies/waypath.h"
#include "tests/game/enemies/soldier_fixture.h"

using namespace eng;
using namespace enemytest;

namespace {
// Lays out waypoints along x, lets a mover travel them, and compares its position, last waypoint
// and playing clip with times worked out from one leg a second. Most tests call make first, which
// configures the mover while it is inactive and then activates it so that it starts by itself.
// Loop type, waits and messages are changed after make but before the first frame is run. The
// receiver component records the numbers that waypoint messages deliver to the mover.
struct MarkReceiver : Component {
    std::vector<float> marks;
    void Mark(float v) { marks.push_back(v); }
};
// The method is registered under the text that the message carries, which is how a call by name
// can find it.
ENG_COMPONENT(MarkReceiver) { t.method("Mark", &MarkReceiver::Mark); }

struct WaypathTest : EnemyTest {
    PathManager* path = nullptr;
    GameObject* mover = nullptr;
    Waypath* wp = nullptr;
    Animation* anim = nullptr;
    // Points every 10 units along x; linear, 10 units per second: one leg a second.
    void make(int points, bool stopAtThird = true) {
        GameObject* p = world.createObject("Path");
        path = p->add<PathManager>();
        for (int i = 0; i < points; ++i) {
            GameObject* w = world.createObject("WP" + std::to_string(i), p);
            w->transform().setPosition({float(i) * 10, 0, 0});
        }
        mover = world.createObject("Truck");
        // Activation comes last because startOnStart begins the movement, which needs the path,
        // speed and clips already set.
        mover->setActive(false);
        anim = addAnimation(*mover, soldierClips());
        wp = mover->add<Waypath>();
        wp->pathContainer = path;
        wp->speed = 10;
        wp->pathtype = 0;
        wp->walkAnim = "Walk";
        wp->idleAnim = "Idle1";
        wp->isStopAtThirdPoint = stopAtThird;
        wp->startOnStart = true;
        mover->setActive(true);
    }
    float x() const { return mover->transform().position().x; }
};
}  // namespace

TEST_F(WaypathTest, PlaysLegByLegAndStopsForGoodAtTheThirdPointWithItsGunOn) {
    make(6);
    // The gun starts disabled and enemyFlash points at the mover itself, so the stop at waypoint 3
    // has a script to switch on.
    mover->add<FiringScript>()->setEnabled(false);
    wp->enemyFlash = mover;
    run(0.5);
    EXPECT_NEAR(x(), 5, 0.7);
    // currentPoint is the last waypoint reached, not the one ahead: it is still 0 halfway along
    // the first leg.
    EXPECT_EQ(wp->currentPoint, 0);
    EXPECT_TRUE(anim->isPlaying("Walk"));
    run(1);
    EXPECT_EQ(wp->currentPoint, 1);
    // At 3.5 s an unstopped mover would be at 35. The stop at waypoint 3 holds it at 30, although
    // the path goes on to 50.
    run(2);
    EXPECT_EQ(wp->currentPoint, 3);
    float stoppedAt = x();
    EXPECT_NEAR(stoppedAt, 30, 0.5);
    run(3);
    EXPECT_FLOAT_EQ(x(), stoppedAt) << "stopped for good at waypoint 3";
    EXPECT_TRUE(anim->isPlaying("Idle1"));
    EXPECT_TRUE(mover->get<FiringScript>()->enabled());
}

TEST_F(WaypathTest, WaitsInIdleOnGameTimeAndSendsItsMessages) {
    make(4, false);
    wp->looptype = LoopType::none;
    // Entries are matched to waypoints by index, so this is no wait at waypoint 0 and 2 s at
    // waypoint 1.
    wp->StopAtPoint = {0, 2};
    MessageOptions mark = MessageOptions::blank();
    mark.message = {"Mark"};
    mark.type = {MessageOptions::Numeric};
    mark.num = {7};
    // There is one entry per waypoint, and only the third one carries a message, so an early or
    // repeated delivery would show in the receiver's list.
    wp->_messages = {MessageOptions::blank(), MessageOptions::blank(), mark, MessageOptions::blank()};
    auto* rx = mover->add<MarkReceiver>();
    run(1.1);
    EXPECT_NEAR(x(), 10, 0.5);
    EXPECT_TRUE(anim->isPlaying("Idle1"));
    world.clock().timeScale = 0;  // the wait does not run out while time stands still
    // At 60 frames a second this is 5 s, longer than the wait, so a wait counted in real time
    // would have ended here.
    for (int f = 0; f < 300; ++f) frame();
    EXPECT_NEAR(x(), 10, 0.5);
    world.clock().timeScale = 1;
    // The mover arrived at about 1.0 s and game time is now 2.8 s, just short of the end of the
    // wait at 3.0 s.
    run(1.7);
    EXPECT_NEAR(x(), 10, 0.5) << "held for 2 s of game time";
    EXPECT_TRUE(rx->marks.empty());
    run(0.5);
    EXPECT_GT(x(), 10.5f);
    EXPECT_TRUE(anim->isPlaying("Walk"));
    // Game time is now 4.5 s. The second leg ran from 3.0 to 4.0 s, so waypoint 2 was passed half
    // a second ago.
    run(1.2);
    ASSERT_EQ(rx->marks.size(), 1u) << "sent on reaching waypoint 2";
    EXPECT_FLOAT_EQ(rx->marks[0], 7);
    run(3);
    EXPECT_NEAR(x(), 30, 0.01) << "loop type none: stays at the end";
    EXPECT_TRUE(anim->isPlaying("Idle1"));
}

TEST_F(WaypathTest, PingPongTravelsThereAndBackAgain) {
    make(3, false);
    wp->looptype = LoopType::pingPong;
    std::vector<int> visits{0};
    // The expected list needs eight legs, 8 s at one leg a second. The ninth second is slack, and
    // any extra visits are cut off before the comparison.
    for (int f = 0; f < 60 * 9; ++f) {
        frame();
        if (wp->currentPoint != visits.back()) visits.push_back(wp->currentPoint);
    }
    std::vector<int> expected{0, 1, 2, 1, 0, 1, 2, 1, 0};
    ASSERT_GE(visits.size(), expected.size());
    visits.resize(expected.size());
    EXPECT_EQ(visits, expected);
}

TEST_F(WaypathTest, ChangeSpeedZeroHaltsAndTheStartSpeedResumesAtTheSamePoint) {
    make(4, false);
    run(0.5);
    wp->ChangeSpeed(0);
    float held = x();
    run(2);
    EXPECT_FLOAT_EQ(x(), held);
    wp->ChangeSpeed(10);
    run(0.25);
    // A quarter of a second at speed 10 adds 2.5 units to the held position, so the mover neither
    // restarted the leg nor skipped ahead.
    EXPECT_NEAR(x(), held + 2.5f, 0.3f);
}

TEST_F(WaypathTest, AMoverWithoutAPathSaysSoAndStaysPut) {
    // The capture has to exist before StartMove is called, or the message would be logged unseen.
    log::Capture logs;
    GameObject* o = world.createObject("Lost");
    auto* w = o->add<Waypath>();
    w->StartMove();
    EXPECT_TRUE(logs.contains("Lost has no path! Please set Path Container."));
    run(1);
    EXPECT_EQ(o->transform().position(), Vec3{});
}
