// Path tweens: timing, partial playback that lands exactly on a node and wakes a waiting
// sequence, time scale, closed curves, loops, orientation and killing by target.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

using namespace eng;
using namespace eng::tween;

namespace {

// A mover in miniature: plays one leg and waits for it inside a timed sequence.
struct LegWalker : Component {
    TweenHandle handle;
    int leg = 0;
    bool woke = false;
    // Leg n runs from node n to node n+1. The flag is set only once the co_await lets go, so a
    // test can read woke as proof that the wait ended.
    Sequence walk() {
        handle.playSegment(leg);
        co_await waitFor(handle);
        woke = true;
    }
};

// GoogleTest builds a new fixture for each test, so no objects or clock settings carry over from
// one world to the next.
struct TweenTest : ::testing::Test {
    World world;
    void frames(int n) {
        // Fixed steps of 1/60 s, so frames(30) is half a second of world time however fast the
        // test runs.
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60);
    }
    GameObject* make(const char* name) { return world.createObject(name); }
};

// A tolerance of 0 demands exact equality, which some callers use to check placement on a node.
void expectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Sides of 10 units in the xz plane. Open, it has three legs and 30 units; closed, a fourth leg
// leads back to node 0.
const std::vector<Vec3> kSquare = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};

}  // namespace

TEST(Easing, EveryCurveRunsFromZeroToOneUpwardsAndInverts) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = Ease(i);
        SCOPED_TRACE(easeName(e));
        EXPECT_FLOAT_EQ(ease(e, 0), 0);
        EXPECT_FLOAT_EQ(ease(e, 1), 1);
        float prev = 0;
        for (int k = 1; k <= 100; ++k) {
            float t = k / 100.0f;
            float v = ease(e, t);
            // The small allowance absorbs float rounding; flat stretches pass as well.
            EXPECT_GE(v, prev - 1e-6f) << "runs backwards at " << t;
            prev = v;
            if (k % 10 == 0) {
                EXPECT_NEAR(inverseEase(e, v), t, 2e-3f);
            }
        }
        EXPECT_EQ(easeFromName(easeName(e)), e);
    }
    EXPECT_FALSE(easeFromName("wobble").has_value());
    // The loop above would also pass with the In and Out curves swapped, so the half-way values
    // tell them apart.
    EXPECT_LT(ease(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(ease(Ease::OutQuad, 0.5f), 0.5f);
}

TEST_F(TweenTest, SpeedAndDurationSetHowFarItGetsInOneSecond) {
    struct Case {
        bool speedBased;
        float speed;
        // Speed based, this is speed times 1 s. Otherwise speed is the seconds for the whole path:
        // 4 gives 10 / 4 = 2.5, and 0.5 is over early and rests at 10.
        float expectedX;  // after one second along a 10-unit straight line
    } cases[] = {{true, 5, 5}, {true, 2, 2}, {false, 4, 2.5f}, {false, 0.5f, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speedBased " << c.speedBased << " speed " << c.speed);
        GameObject* o = make("Mover");
        PathOptions opt;
        opt.speedBased = c.speedBased;
        opt.speed = c.speed;
        path(o, {{0, 0, 0}, {10, 0, 0}}, opt);
        frames(60);
        // The slowest moving case covers 2 / 60 = 0.033 units a frame, so being one frame out
        // already fails.
        EXPECT_NEAR(o->transform().position().x, c.expectedX, 0.02f);
        killAllOf(o);
    }
}

TEST_F(TweenTest, PartialTweenFromPoint2To3EndsExactlyThereAndWakesTheSequence) {
    struct Case {
        bool curved;
        bool speedBased;
        Ease ease;
    } cases[] = {{false, true, Ease::Linear}, {true, true, Ease::Linear}, {true, false, Ease::InOutQuad},
                 {false, false, Ease::OutCubic}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "curved " << c.curved << " speedBased " << c.speedBased);
        GameObject* o = make("Soldier");
        PathOptions opt;
        opt.curved = c.curved;
        opt.speedBased = c.speedBased;
        // At 7 units a second a straight 10-unit leg takes 85.7 frames. Frame 86 would overshoot
        // to 10.03 if the tween did not stop on the node.
        opt.speed = c.speedBased ? 7.0f : 6.0f;  // odd numbers so no frame ends on the node by luck
        opt.ease = c.ease;
        opt.startPaused = true;
        // The handle is still queried and played after arrival, so the tween has to outlive the
        // end of its leg.
        opt.autoKill = false;
        std::vector<int> reached;
        opt.onWaypoint = [&](int i) { reached.push_back(i); };
        auto* walker = o->add<LegWalker>();
        walker->handle = path(o, kSquare, opt);
        walker->leg = 2;
        walker->startSequence(walker->walk());
        // No frame has run yet, so startSequence must already have carried walk() as far as its
        // wait, and playSegment must have moved the object from node 0 to node 2.
        expectNear(o->transform().position(), kSquare[2], 0);  // put on the leg's start at once

        frames(5);
        EXPECT_FALSE(walker->woke);
        EXPECT_TRUE(walker->handle.isPlaying());
        EXPECT_LT(o->transform().position().x, 10.0f);  // under way towards point 3

        // The guard allows 10 s, more than the 6 s given to the whole path in the timed cases, so
        // a leg that never ends fails the assertion instead of hanging the test.
        int guard = 0;
        while (!walker->handle.segmentDone() && guard++ < 600) frames(1);
        ASSERT_TRUE(walker->handle.segmentDone());
        EXPECT_EQ(o->transform().position(), kSquare[3]) << "exactly on point 3";
        EXPECT_FALSE(walker->handle.isPlaying());
        // Point 3 is also the last node of this open path, yet finishing a leg does not count as
        // completing the tween.
        EXPECT_FALSE(walker->handle.isComplete());
        EXPECT_EQ(walker->handle.currentWaypoint(), 3);
        // Only the node arrived at is reported, not node 2 where the leg began.
        EXPECT_EQ(reached, std::vector<int>{3});

        frames(1);  // sequences resume in the frame after the tween arrived
        EXPECT_TRUE(walker->woke);
        frames(60);
        EXPECT_EQ(o->transform().position(), kSquare[3]) << "holds on the node, does not run on";
        walker->handle.play();  // a finished leg holds until the next one is asked for
        frames(10);
        EXPECT_EQ(o->transform().position(), kSquare[3]);
        // The waypoint callback refers to this iteration's vector, so the object and its tween go
        // before the vector leaves scope.
        world.destroy(o);
        frames(1);
    }
}

TEST_F(TweenTest, PauseInsideALegDoesNotEndTheWaitAndPlayResumesTheLeg) {
    GameObject* o = make("Soldier");
    PathOptions opt;
    opt.speed = 10;
    opt.startPaused = true;
    opt.autoKill = false;
    auto* walker = o->add<LegWalker>();
    walker->handle = path(o, kSquare, opt);
    walker->leg = 0;
    walker->startSequence(walker->walk());
    // The leg takes 1 s at this speed, so the pause falls about half way along it.
    frames(30);
    walker->handle.pause();
    const Vec3 held = o->transform().position();
    frames(60);
    // The wait depends on the leg being done, not on the tween having stopped playing; otherwise
    // this second of pause would wake it.
    EXPECT_FALSE(walker->woke);
    EXPECT_EQ(o->transform().position(), held);
    // Pausing twice needs only one play to undo, so pauses are not counted.
    pauseAllOf(o);
    playAllOf(o);
    frames(60);
    EXPECT_TRUE(walker->woke);
    // The second of play is longer than the half leg left, and the object still stops at node 1
    // instead of starting leg 1.
    EXPECT_EQ(o->transform().position(), kSquare[1]);
}

TEST_F(TweenTest, TimeScaleZeroHaltsInPlaceAndTheStartScaleResumes) {
    GameObject* o = make("Truck");
    PathOptions opt;
    opt.speed = 3;
    TweenHandle h = path(o, kSquare, opt);
    frames(30);
    h.setTimeScale(0);
    const Vec3 held = o->transform().position();
    const float elapsed = h.elapsed();
    frames(120);
    EXPECT_EQ(o->transform().position(), held);
    EXPECT_FLOAT_EQ(h.elapsed(), elapsed);
    EXPECT_TRUE(h.isPlaying()) << "halted, not paused";
    h.setTimeScale(1);
    frames(30);
    // Only the 30 frames since the restart are added; the two halted seconds are not made up.
    EXPECT_NEAR(h.elapsed(), elapsed + 0.5f, 1e-3f);
    // Scaled time: the global time scale halts it too.
    world.clock().timeScale = 0;
    const Vec3 frozen = o->transform().position();
    // The tween's own scale is 1 again and frames still arrive, so only the world clock can be
    // holding it.
    frames(30);
    EXPECT_EQ(o->transform().position(), frozen);
}

TEST_F(TweenTest, ClosedCurvedPathPassesEveryPointAndReturnsToItsStart) {
    GameObject* o = make("Jeep");
    // Starting far off the path shows that path() itself puts the object on node 0, before any
    // frame.
    o->transform().setPosition({50, 50, 50});
    PathOptions opt;
    opt.curved = true;
    opt.closed = true;
    opt.speedBased = false;
    opt.speed = 2;
    std::vector<int> reached;
    std::vector<Vec3> where;
    int completed = 0;
    opt.onWaypoint = [&](int i) { reached.push_back(i); };
    opt.onComplete = [&] { ++completed; };
    TweenHandle h = path(o, kSquare, opt);
    expectNear(o->transform().position(), kSquare[0], 0);
    ASSERT_NE(h.path(), nullptr);
    // The four points plus the start repeated as the closing node.
    EXPECT_EQ(h.path()->nodeCount(), 5);
    // A curve, not the square: half way along the first leg it bulges off the straight edge.
    const Path& p = *h.path();
    // The straight edge from node 0 to node 1 has z = 0 throughout, so any z here comes from the
    // curve.
    Vec3 mid = p.pointAt((p.nodeDistance(0) + p.nodeDistance(1)) / 2);
    EXPECT_GT(std::abs(mid.z), 0.3f);
    EXPECT_GT(p.length(), 40.0f);
    // ...yet it runs through every point.
    for (int i = 0; i < 5; ++i) expectNear(p.pointAt(p.nodeDistance(i)), kSquare[i % 4], 1e-4f);

    frames(60);
    EXPECT_GT(distance(o->transform().position(), kSquare[0]), 5.0f);
    // 130 frames in all, ten more than the two-second lap needs.
    frames(70);
    EXPECT_EQ(completed, 1);
    // The closing node is reported as 4, not 0, and the start is not reported when the tween sets
    // off.
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(o->transform().position(), kSquare[0]);
    EXPECT_FALSE(h) << "removed on completion by default";
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCountDown) {
    struct Case {
        int loops;
        LoopMode mode;
        float seconds;
        bool alive;
        // Each run lasts 1 s over 10 units. Restart at 2.25 s is a quarter into its third run,
        // giving 2.5; yoyo at 1.5 s is half way back, giving 5.
        float expectedX;
    } cases[] = {
        {2, LoopMode::Yoyo, 2.5f, false, 0},     // out and back, ends on the start
        {3, LoopMode::Restart, 3.5f, false, 10},  // three runs, ends on the end
        {-1, LoopMode::Yoyo, 1.5f, true, 5},      // forever: half way back on the second loop
        {-1, LoopMode::Restart, 2.25f, true, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " yoyo " << (c.mode == LoopMode::Yoyo));
        GameObject* o = make("Heli");
        PathOptions opt;
        opt.speedBased = false;
        opt.speed = 1;
        opt.loops = c.loops;
        opt.loopMode = c.mode;
        TweenHandle h = path(o, {{0, 0, 0}, {10, 0, 0}}, opt);
        // Adding a half rounds to the nearest frame, where the plain cast would drop one if the
        // product fell just short.
        frames(int(c.seconds * 60 + 0.5f));
        EXPECT_EQ(bool(h), c.alive);
        EXPECT_NEAR(o->transform().position().x, c.expectedX, 0.05f);
        // The endless cases would otherwise keep running through the later ones.
        killAllOf(o);
    }
}

TEST_F(TweenTest, OrientToPathFacesAlongItWithLockedAxesKept) {
    GameObject* o = make("Tank");
    o->transform().setEulerAngles({0, 0, 0});
    PathOptions opt;
    opt.orientToPath = true;
    path(o, {{0, 0, 0}, {10, 5, 0}}, opt);  // climbing towards +x
    frames(10);
    Vec3 f = o->transform().forward();
    expectNear(f, Vec3{10, 5, 0}.normalized(), 1e-3f);

    GameObject* flat = make("FlatTank");
    // The options are reused, so orientToPath is still on; only the pitch and roll are held back.
    opt.lockRotation = LockX | LockZ;  // turn only about the up axis
    path(flat, {{0, 0, 0}, {10, 5, 0}}, opt);
    frames(10);
    Vec3 e = flat->transform().eulerAngles();
    EXPECT_NEAR(e.y, 90, 1e-2f);
    // Folds a pitch reported as 360 onto 0, which is the same angle.
    EXPECT_NEAR(std::fmod(e.x + 360, 360), 0, 1e-2f);

    GameObject* walker = make("Walker");
    walker->transform().setPosition({0, 3, 0});
    opt.lockRotation = LockNone;
    opt.orientToPath = false;
    opt.lockPosition = LockY;  // stays at its own height
    path(walker, {{0, 0, 0}, {10, 5, 0}}, opt);
    frames(30);
    // The path itself starts at y = 0 and climbs, so without the lock the height would have left
    // 3.
    EXPECT_FLOAT_EQ(walker->transform().position().y, 3);
    EXPECT_GT(walker->transform().position().x, 1);
}

TEST_F(TweenTest, LocalSpaceMovesUnderTheParent) {
    GameObject* parent = make("Carrier");
    parent->transform().setPosition({100, 0, 0});
    GameObject* o = world.createObject("Rider", parent);
    PathOptions opt;
    opt.local = true;
    opt.speedBased = false;
    opt.speed = 1;
    path(o, {{0, 0, 0}, {0, 0, 10}}, opt);
    // One frame more than the 1 s duration, so rounding in the summed steps cannot leave it short
    // of the exact end.
    frames(61);
    EXPECT_EQ(o->transform().localPosition(), (Vec3{0, 0, 10}));
    expectNear(o->transform().position(), {100, 0, 10});
}

TEST_F(TweenTest, KillByTargetLeavesOtherObjectsMoving) {
    GameObject* a = make("A");
    GameObject* b = make("B");
    PathOptions opt;
    opt.speed = 1;
    TweenHandle a1 = path(a, {{0, 0, 0}, {10, 0, 0}}, opt);
    // Two tweens on one object, so the kill has to find both, not just the first.
    TweenHandle a2 = path(a, {{0, 0, 0}, {0, 10, 0}}, opt);
    TweenHandle b1 = path(b, {{0, 0, 0}, {10, 0, 0}}, opt);
    frames(10);
    EXPECT_EQ(int(tweensOf(a).size()), 2);
    EXPECT_EQ(killAllOf(a), 2);
    EXPECT_FALSE(a1);
    EXPECT_FALSE(a2);
    EXPECT_TRUE(b1);
    a1.play();  // through a dead handle: nothing happens
    a1.setTimeScale(3);
    const Vec3 aHeld = a->transform().position();
    const Vec3 bBefore = b->transform().position();
    frames(30);
    EXPECT_EQ(a->transform().position(), aHeld);
    EXPECT_GT(b->transform().position().x, bBefore.x);
    EXPECT_EQ(killAllOf(a), 0);

    // Destroying the object takes its tweens with it.
    world.destroy(b);
    // The destroyed object's tween is checked only after a frame has run.
    frames(1);
    EXPECT_FALSE(b1);
    frames(1);
    EXPECT_EQ(aliveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillTweensWhileTheyAdvance) {
    GameObject* a = make("A");
    GameObject* b = make("B");
    PathOptions opt;
    opt.speedBased = false;
    opt.speed = 0.1f;
    // Made before the tween whose callback kills it, so the kill reaches a tween other than the
    // one being completed.
    TweenHandle hb = path(b, {{0, 0, 0}, {1, 0, 0}}, PathOptions{});
    opt.onComplete = [&] {
        // This also kills the tween whose callback is running, so the system must cope with losing
        // it in the middle of its own completion.
        killAllOf(a);
        killAllOf(b);
        // Default options carry no onComplete, so the replacement does not start another round.
        path(a, {{5, 0, 0}, {6, 0, 0}}, PathOptions{});  // made during the pass: runs next frame
    };
    path(a, {{0, 0, 0}, {1, 0, 0}}, opt);
    // The 0.1 s tween ends after about six frames, so the callback has run by the end of these
    // ten.
    frames(10);
    EXPECT_FALSE(hb);
    // Exactly one: the finished tween is gone and the replacement survived the pass that created
    // it.
    EXPECT_EQ(int(tweensOf(a).size()), 1);
    frames(10);
    EXPECT_GT(a->transform().position().x, 5);
}
