// Agents on the walkable mesh: around an obstacle to a point behind it, halting within the
// stopping distance, holding the path while stopped, crowd avoidance, the mesh cache, and
// straight-line steering where no mesh exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics.h"
#include "engine/physics/terrain_collider.h"

using namespace eng;

namespace {

class NavWorld : public ::testing::Test {
protected:
    World world;

    GameObject* staticBox(const char* name, Vec3 at, Vec3 size, bool walkable) {
        GameObject* o = world.createObject(name);
        o->transform().setPosition(at);
        o->add<BoxCollider>()->size = size;
        if (walkable) o->add<NavWalkable>();
        return o;
    }
    // A 30 x 30 yard with a 12-unit wall across the straight way from (-8, 0, 0) to (8, 0, 0).
    void yard() {
        staticBox("Ground", {0, -0.5f, 0}, {30, 1, 30}, true);
        staticBox("Wall", {0, 1.5f, 0}, {1, 3, 12}, false);
    }
    NavAgent* agent(const char* name, Vec3 at, float stopping = 0) {
        GameObject* o = world.createObject(name);
        o->transform().setPosition(at);
        // The soldier's own collider must not cut the mesh where it stands.
        GameObject* body = world.createObject("Body", o);
        body->add<CapsuleCollider>();
        auto* a = o->add<NavAgent>();
        a->stoppingDistance = stopping;
        return a;
    }
    void run(float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) world.frame(1.0 / 60);
    }
    NavSystem& nav() { return *world.system<NavSystem>(); }
};

float flat(Vec3 a, Vec3 b) { return distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z}); }

}  // namespace

TEST_F(NavWorld, AgentWalksAroundTheObstacleAndHaltsWithinItsStoppingDistance) {
    yard();
    NavAgent* a = agent("Soldier", {-8, 0, 0}, 1.0f);
    ASSERT_TRUE(nav::rebuild());
    ASSERT_TRUE(a->onMesh());
    const Vec3 goal{8, 0, 0};
    std::vector<Vec3> corners;
    ASSERT_TRUE(nav::findPath({-8, 0, 0}, goal, corners));
    EXPECT_GT(corners.size(), 2u);  // not the straight line through the wall

    ASSERT_TRUE(a->setDestination(goal));
    EXPECT_TRUE(a->hasPath());
    float widest = 0;
    for (int i = 0; i < 60 * 20 && a->hasPath(); ++i) {
        world.frame(1.0 / 60);
        widest = std::max(widest, std::fabs(a->transform().position().z));
        ASSERT_FALSE(std::fabs(a->transform().position().x) < 0.5f && std::fabs(a->transform().position().z) < 6)
            << "walked through the wall";
    }
    EXPECT_FALSE(a->hasPath());
    EXPECT_GT(widest, 6.0f);
    const float d = flat(a->transform().position(), goal);
    EXPECT_LE(d, 1.0f + 0.1f);
    EXPECT_GT(d, 0.5f);  // halted at the stopping distance, not on the point
    // It stays halted.
    const Vec3 at = a->transform().position();
    run(1);
    EXPECT_LT(distance(at, a->transform().position()), 0.05f);
    EXPECT_NEAR(a->remainingDistance(), d, 0.2f);
    // Facing the way it last walked: roughly along +X near the goal.
    EXPECT_GT(a->transform().forward().x, 0.5f);
}

TEST_F(NavWorld, StoppedAgentHoldsItsPathAndResumesIt) {
    yard();
    NavAgent* a = agent("Soldier", {-8, 0, 0});
    ASSERT_TRUE(nav::rebuild());
    a->setDestination({8, 0, 0});
    run(1.5f);
    const float leftBefore = a->remainingDistance();
    ASSERT_GT(leftBefore, 5);

    a->stop();
    run(0.5f);  // slows to a halt
    const Vec3 held = a->transform().position();
    const float leftHeld = a->remainingDistance();
    run(2);
    EXPECT_LT(distance(held, a->transform().position()), 1e-3f);
    EXPECT_TRUE(a->hasPath());
    EXPECT_NEAR(a->remainingDistance(), leftHeld, 0.05f);
    EXPECT_NEAR(a->velocity().length(), 0, 1e-3f);
    EXPECT_EQ(a->destination(), (Vec3{8, 0, 0}));

    a->resume();
    run(15);
    EXPECT_FALSE(a->hasPath());
    EXPECT_LT(flat(a->transform().position(), {8, 0, 0}), 0.2f);
}

TEST_F(NavWorld, AgentsPassEachOtherWithoutOverlapping) {
    staticBox("Ground", {0, -0.5f, 0}, {30, 1, 30}, true);
    NavAgent* a = agent("A", {-6, 0, 0});
    NavAgent* b = agent("B", {6, 0, 0.1f});
    ASSERT_TRUE(nav::rebuild());
    a->setDestination({6, 0, 0});
    b->setDestination({-6, 0, 0});
    float closest = 100;
    for (int i = 0; i < 60 * 10; ++i) {
        world.frame(1.0 / 60);
        closest = std::min(closest, flat(a->transform().position(), b->transform().position()));
    }
    EXPECT_GT(closest, 0.7f);  // two radii of 0.5, give or take the avoidance's slack
    EXPECT_LT(flat(a->transform().position(), {6, 0, 0}), 0.5f);
    EXPECT_LT(flat(b->transform().position(), {-6, 0, 0}), 0.5f);
}

TEST_F(NavWorld, SameGeometryReusesTheBuiltMesh) {
    yard();
    ASSERT_TRUE(nav::rebuild());
    ASSERT_TRUE(nav::rebuild());
    EXPECT_EQ(nav().builds(), 1);
    EXPECT_EQ(nav().cacheHits(), 1);
    world.find("Wall")->transform().setPosition({2, 1.5f, 0});
    ASSERT_TRUE(nav::rebuild());
    EXPECT_EQ(nav().builds(), 2);
}

TEST_F(NavWorld, WithoutWalkableGroundAgentsSteerStraight) {
    staticBox("Crate", {0, 0.5f, 5}, {1, 1, 1}, false);  // an obstacle alone is no ground
    EXPECT_FALSE(nav::rebuild());
    EXPECT_FALSE(nav::hasMesh());
    NavAgent* a = agent("Dog", {0, 0, 0}, 0.5f);
    a->speed = 2;
    a->setDestination({0, 0, 10});
    run(1);
    EXPECT_NEAR(a->transform().position().z, 2, 0.05f);
    EXPECT_NEAR(a->velocity().z, 2, 1e-3f);
    a->stop();
    run(1);
    EXPECT_NEAR(a->transform().position().z, 2, 0.05f);
    a->resume();
    run(10);
    EXPECT_NEAR(a->transform().position().z, 9.5f, 0.05f);
    EXPECT_FALSE(a->hasPath());
}

// The mesh's voxels stand up to a height step above the ground they were built from; agents and
// the points the system gives out stand on the ground itself: flat ground at the bottom of the
// map (where the step is whole), a platform at a height between two steps, and a slope.
TEST(NavGround, AgentsAndMeshPointsStandOnTheGroundItself) {
    struct Case {
        const char* name;
        float ground;  // the walked ground's height at x = 0
        float slope;   // its rise per unit of x
    } cases[] = {{"flat", 0, 0}, {"platform", 1.37f, 0}, {"slope", 0.9f, 0.18f}};
    for (const Case& c : cases) {
        World w;  // the current world from here on
        GameObject* g = w.createObject("Ground");
        g->setLayer(3);
        auto* t = g->add<TerrainCollider>();
        t->setFlat(30, 30);
        t->heights = {c.ground - 15 * c.slope, c.ground + 15 * c.slope, c.ground - 15 * c.slope, c.ground + 15 * c.slope};
        g->transform().setPosition({-15, 0, -15});
        auto groundAt = [&](Vec3 p) {
            physics::RayHit hit;
            EXPECT_TRUE(physics::raycast({p.x, p.y + 2, p.z}, {0, -1, 0}, hit, 5, 1 << 3)) << c.name;
            return hit.point.y;
        };
        GameObject* o = w.createObject("Soldier");
        o->transform().setPosition({-8, c.ground - 8 * c.slope, 0});
        auto* a = o->add<NavAgent>();
        ASSERT_TRUE(nav::rebuild()) << c.name;
        ASSERT_TRUE(a->onMesh()) << c.name;

        Vec3 p;
        ASSERT_TRUE(w.system<NavSystem>()->nearestPoint({3, c.ground + 3 * c.slope + 0.5f, 4}, p)) << c.name;
        EXPECT_NEAR(p.y, groundAt(p), 0.02f) << c.name << ": a point of the mesh";
        std::vector<Vec3> corners;
        ASSERT_TRUE(nav::findPath({-8, 0, 0}, {8, 0, 6}, corners)) << c.name;
        for (Vec3 k : corners) EXPECT_NEAR(k.y, groundAt(k), 0.02f) << c.name << ": a corner of a path";

        a->setDestination({8, 0, 6});
        float worst = 0;
        for (int i = 0; i < 8 * 60; ++i) {
            w.frame(1.0 / 60);
            const Vec3 at = o->transform().position();
            worst = std::max(worst, std::fabs(at.y - groundAt(at)));
        }
        EXPECT_LT(worst, 0.02f) << c.name << ": the walking agent's feet";
        EXPECT_LT(flat(o->transform().position(), {8, 0, 6}), 0.2f) << c.name << ": it got there";
    }
}
