// Scheduled calls, timed sequences and the physics step, on scaled time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

using namespace eng;

namespace {
struct Counter : Component {
    int calls = 0;
    int physicsSteps = 0;
    int selfScheduledRanInside = 0;
    bool inside = false;
    void Tick() {
        ++calls;
        if (inside) ++selfScheduledRanInside;
    }
    void ScheduleZeroFromInside() {
        inside = true;
        invoke("Tick", 0);
        inside = false;
    }
    void onPhysicsStep() override { ++physicsSteps; }
};
ENG_COMPONENT(Counter) {
    t.method("Tick", &Counter::Tick);
    t.method("ScheduleZeroFromInside", &Counter::ScheduleZeroFromInside);
}

struct TimeTest : ::testing::Test {
    World world;
    Counter* c = nullptr;
    void SetUp() override { c = world.createObject("Clock")->add<Counter>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60);
    }
};
}  // namespace

TEST_F(TimeTest, ScheduledCallsAccumulateFirstAfterTheDelayThenOnePerFrame) {
    // Scheduling the same call every frame: the first one is due `delay` after the first request.
    for (int i = 0; i < 90; ++i) {
        c->invoke("Tick", 1.0f);
        world.frame(1.0 / 60);
    }
    // Requests made before frames 1..31 come due in frames 60..90, one per frame.
    EXPECT_GE(c->calls, 30);
    EXPECT_LE(c->calls, 31);
    c->cancelInvoke("Tick");
    frames(120);
    EXPECT_EQ(c->calls, 30) << "cancel removes every pending call of the name";
}

TEST_F(TimeTest, ScheduledCallsFreezeAtTimeScaleZero) {
    c->invoke("Tick", 0.5f);
    world.clock().timeScale = 0;
    frames(600);
    EXPECT_EQ(c->calls, 0);
    world.clock().timeScale = 1;
    frames(31);
    EXPECT_EQ(c->calls, 1);
}

TEST_F(TimeTest, ScheduledCallsRunWhileDisabledOrInactiveAndDieWithTheirObject) {
    c->invoke("Tick", 0.1f);
    c->setEnabled(false);
    frames(10);
    EXPECT_EQ(c->calls, 1);
    c->invoke("Tick", 0.1f);
    c->object().setActive(false);
    frames(10);
    EXPECT_EQ(c->calls, 2);
    c->object().setActive(true);
    c->invokeRepeating("Tick", 0, 0.1f);
    world.destroy(&c->object());
    frames(60);
    EXPECT_EQ(world.scheduler().pendingCount(), 0u);
}

TEST_F(TimeTest, ZeroDelayRunsAtTheNextSchedulingPointNeverInsideTheCall) {
    c->invoke("ScheduleZeroFromInside", 0);
    frames(1);
    EXPECT_EQ(c->calls, 0) << "a call scheduled from a due call waits for the next frame";
    frames(1);
    EXPECT_EQ(c->calls, 1);
    EXPECT_EQ(c->selfScheduledRanInside, 0);
    // Scheduled from a frame hook, a zero delay runs in that frame's scheduling point.
    c->invoke("Tick", 0);
    frames(1);
    EXPECT_EQ(c->calls, 2);
}

TEST_F(TimeTest, RepeatingCallsKeepTheirPeriod) {
    c->invokeRepeating("Tick", 0, 0.5f);
    frames(70);  // due at 0, 0.5 and 1.0; the next is at 1.5
    EXPECT_EQ(c->calls, 3);
}

// The scheduler on its own: calls recorded as "owner:name" in the order they ran.
namespace {
struct SchedulerRun {
    Scheduler s;
    std::vector<std::string> ran;
    std::function<void(OwnerId, const std::string&)> during;  // runs inside each call
    void run(double now) {
        s.runDue(now, [&](OwnerId o, const std::string& n) {
            ran.push_back(std::to_string(o) + ":" + n);
            if (during) during(o, n);
            return true;
        });
    }
};
}  // namespace

TEST(SchedulerTest, DueOrderThenSchedulingOrderWhateverWasCancelledBetween) {
    SchedulerRun r;
    r.s.schedule(1, "c", 0, 2);
    r.s.schedule(2, "a", 0, 1);
    r.s.schedule(1, "x", 0, 1);
    r.s.schedule(3, "a", 0, 1);
    r.s.schedule(2, "b", 0, 1);
    r.s.schedule(1, "y", 0, 0.5);
    r.s.cancel(1, "x");
    r.s.cancel(3, "a");
    r.run(5);
    EXPECT_EQ(r.ran, (std::vector<std::string>{"1:y", "2:a", "2:b", "1:c"}));
}

TEST(SchedulerTest, ACancelFreesAtOnceAndTouchesOnlyItsOwnerAndName) {
    SchedulerRun r;
    for (int i = 0; i < 1000; ++i) r.s.schedule(7, "Fire", 0, 10 + i);
    r.s.schedule(7, "Reload", 0, 3);
    r.s.schedule(8, "Fire", 0, 3);
    EXPECT_EQ(r.s.heldCount(), 1002u);
    r.s.cancel(7, "Fire");
    EXPECT_EQ(r.s.heldCount(), 2u) << "cancelled calls are not kept until they would come due";
    EXPECT_EQ(r.s.pendingCount(), 2u);
    EXPECT_FALSE(r.s.isPending(7, "Fire"));
    EXPECT_TRUE(r.s.isPending(7, "Reload"));
    EXPECT_TRUE(r.s.isPending(8, "Fire"));
    // Cancel, then schedule the same name again: only the new call runs, at its own time.
    r.s.cancel(8, "Fire");
    r.s.schedule(8, "Fire", 0, 5);
    r.run(4);
    EXPECT_EQ(r.ran, (std::vector<std::string>{"7:Reload"}));
    r.run(6);
    EXPECT_EQ(r.ran, (std::vector<std::string>{"7:Reload", "8:Fire"}));
    r.s.cancelOwner(7);
    EXPECT_EQ(r.s.heldCount(), 0u);
}

// Freed calls are reused: a rhythm of many owners each cancelling and scheduling again every
// frame (as a patrolling soldier re-arms his alert) runs each call once, at its own time, with
// its own owner and name, whatever entry it came in.
TEST(SchedulerTest, ReusedCallsKeepTheirOwnOwnerNameAndTime) {
    SchedulerRun r;
    double now = 0;
    std::size_t stepsScheduled = 0;
    for (int frame = 0; frame < 600; ++frame, now += 0.01) {
        for (OwnerId o = 1; o <= 20; ++o) {
            if (frame < 500 || o % 2) {  // re-armed: never comes due meanwhile
                r.s.cancel(o, "Alert");
                r.s.schedule(o, "Alert", now, 0.75);
            }
            if (frame % (int(o) + 5) == 0) {
                r.s.schedule(o, "Step" + std::to_string(frame), now, 0.05 * double(o % 3));
                ++stepsScheduled;
            }
        }
        r.run(now);
    }
    // The even owners stopped re-arming at frame 500: each one's last alert ran, once.
    auto alertsOf = [&](OwnerId o) { return std::count(r.ran.begin(), r.ran.end(), std::to_string(o) + ":Alert"); };
    for (OwnerId o = 1; o <= 20; ++o) EXPECT_EQ(alertsOf(o), o % 2 ? 0 : 1) << o;
    for (OwnerId o = 1; o <= 20; ++o) EXPECT_EQ(r.s.isPending(o, "Alert"), o % 2 == 1) << o << ": the odd owners' alerts wait";
    r.run(now + 10);
    for (OwnerId o = 1; o <= 20; ++o) EXPECT_EQ(alertsOf(o), 1) << o;
    std::size_t steps = 0;
    for (const std::string& c : r.ran) {
        if (c.find(":Step") == std::string::npos) continue;
        ++steps;
        // "owner:StepN": owner o schedules steps only on frames that are multiples of o + 5.
        const int o = std::stoi(c), frame = std::stoi(c.substr(c.find("Step") + 4));
        EXPECT_EQ(frame % (o + 5), 0) << c;
    }
    EXPECT_EQ(steps, stepsScheduled);
    EXPECT_EQ(r.s.heldCount(), 0u);
}

TEST(SchedulerTest, CancelsFromInsideACall) {
    // A repeating call that cancels itself stops; one that cancels a call parked in this run
    // (scheduled during it) removes that call too.
    SchedulerRun r;
    r.s.scheduleRepeating(1, "Tick", 0, 0, 1);
    r.s.schedule(2, "Spawn", 0, 0);
    r.during = [&](OwnerId, const std::string& n) {
        if (n == "Spawn") {
            r.s.schedule(2, "Late", 0, 0);
            r.s.cancel(2, "Late");
            r.s.schedule(2, "Kept", 0, 0);
        }
        if (n == "Tick" && r.ran.size() >= 5) r.s.cancel(1, "Tick");
    };
    r.run(0);
    EXPECT_EQ(r.ran, (std::vector<std::string>{"1:Tick", "2:Spawn"}));
    EXPECT_TRUE(r.s.isPending(2, "Kept"));
    EXPECT_FALSE(r.s.isPending(2, "Late"));
    for (int t = 1; t <= 5; ++t) r.run(t);
    EXPECT_EQ(r.ran, (std::vector<std::string>{"1:Tick", "2:Spawn", "2:Kept", "1:Tick", "1:Tick"}));
    EXPECT_EQ(r.s.heldCount(), 0u);
}

TEST_F(TimeTest, SequencesWaitOnScaledTimeAndEndWhenTheirObjectIsDeactivated) {
    int stage = 0;
    auto routine = [&]() -> Sequence {
        stage = 1;
        co_await WaitSeconds{0.5f};
        stage = 2;
        co_await NextFrame{};
        stage = 3;
        co_await WaitUntil{[&] { return stage == 99; }};
        stage = 4;
    };
    c->startSequence(routine());
    EXPECT_EQ(stage, 1) << "a sequence runs at once up to its first wait";
    world.clock().timeScale = 0;
    frames(100);
    EXPECT_EQ(stage, 1);
    world.clock().timeScale = 1;
    frames(29);
    EXPECT_EQ(stage, 1);
    frames(2);
    EXPECT_EQ(stage, 2);
    frames(1);
    EXPECT_EQ(stage, 3);
    c->object().setActive(false);
    stage = 99;
    c->object().setActive(true);
    frames(5);
    EXPECT_EQ(stage, 99) << "a sequence ended by deactivation never resumes";
    EXPECT_EQ(world.sequences().count(), 0u);
}

TEST_F(TimeTest, SequencesAwaitOtherSequencesAndRealTime) {
    std::vector<int> order;
    auto inner = [&]() -> Sequence {
        order.push_back(1);
        co_await WaitSeconds{0.1f};
        order.push_back(2);
    };
    auto outer = [&]() -> Sequence {
        co_await inner();
        order.push_back(3);
        co_await WaitRealSeconds{0.5f};
        order.push_back(4);
    };
    c->startSequence(outer());
    world.clock().timeScale = 0.0f;
    frames(40);
    EXPECT_EQ(order, (std::vector<int>{1})) << "scaled waits freeze at scale 0";
    world.clock().timeScale = 1;
    frames(8);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    world.clock().timeScale = 0;  // real-time waits go on
    frames(31);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(TimeTest, PhysicsStepsFollowScaledTimeAndASettableStep) {
    // Bullet-time: scale 0.01 with a 0.001 s step gives 10 steps per real second.
    world.clock().timeScale = 0.01f;
    world.clock().fixedDeltaTime = 0.001f;
    frames(1);  // the component starts this frame
    int before = c->physicsSteps;
    frames(60);
    EXPECT_EQ(c->physicsSteps - before, 10);
    world.clock().timeScale = 0;
    frames(60);
    EXPECT_EQ(c->physicsSteps - before, 10);
    world.clock().timeScale = 1;
    world.clock().fixedDeltaTime = 0.02f;
    before = c->physicsSteps;
    frames(60);
    EXPECT_EQ(c->physicsSteps - before, 50);
}

TEST(RandomTest, RangesFollowTheGameRules) {
    Random r(7);
    bool sawLo = false, sawHiMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6) << "the upper bound of an int range is excluded";
        sawLo |= v == 3;
        sawHiMinusOne |= v == 5;
        float f = r.range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLo && sawHiMinusOne);
    EXPECT_EQ(r.range(4, 4), 4) << "equal bounds give that value";
    EXPECT_EQ(r.range(1.5f, 1.5f), 1.5f);
    Random a(99), b(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}
