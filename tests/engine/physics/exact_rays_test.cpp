// Our own ray tests (exact box, sphere and capsule tests at the leaves of the broadphase walk,
// the library's triangle walks for meshes and height grids) against the library's general query
// over the same world: the same collider hit, at the same distance, with the same normal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/physics.h"
#include "physics_fixture.h"

using namespace eng;
using physics_test::PhysicsWorld;

namespace {

class RayParity : public PhysicsWorld {
protected:
    void SetUp() override {
        // Turned, scaled and offset primitives, each a different layer, around the origin.
        GameObject* crate = box("Crate", {6, 1, 2}, {2, 1, 3}, 0);
        crate->transform().setRotation(Quat::euler(10, 35, -20));
        crate->transform().setLocalScale({1.5f, 2, 0.5f});
        crate->get<BoxCollider>()->center = {0.3f, 0, -0.2f};

        GameObject* ball = world.createObject("Ball");
        ball->transform().setPosition({-5, 2, 4});
        ball->transform().setLocalScale({1, 3, 1});  // a sphere takes the largest axis
        ball->setLayer(3);
        auto* sc = ball->add<SphereCollider>();
        sc->radius = 0.7f;
        sc->center = {0, 0.2f, 0};

        for (int axis = 0; axis < 3; ++axis) {
            GameObject* o = world.createObject("Capsule" + std::to_string(axis));
            o->transform().setPosition({-6.0f + 6 * axis, 1.5f, -6});
            o->transform().setRotation(Quat::euler(25.0f * axis, 40, 15));
            o->setLayer(5 + axis);
            auto* c = o->add<CapsuleCollider>();
            c->radius = 0.4f + 0.2f * axis;
            c->height = 3;
            c->direction = axis;
            c->center = {0.1f, -0.2f, 0.3f};
        }

        // A soldier as a kinematic body: capsule and head trigger in one compound.
        GameObject* soldier = world.createObject("Soldier");
        soldier->transform().setPosition({2, 0, 8});
        soldier->transform().setRotation(Quat::euler(0, 70, 0));
        soldier->add<Rigidbody>()->isKinematic = true;
        GameObject* body = world.createObject("Body", soldier);
        body->transform().setLocalPosition({0, 0.9f, 0});
        auto* bc = body->add<CapsuleCollider>();
        bc->radius = 0.3f;
        bc->height = 1.8f;
        GameObject* head = world.createObject("Head", soldier);
        head->transform().setLocalPosition({0, 1.75f, 0.05f});
        head->setLayer(9);
        auto* hc = head->add<SphereCollider>();
        hc->radius = 0.15f;
        hc->isTrigger = true;

        // A falling crate: one box that is its body's shape.
        GameObject* falling = box("Falling", {-2, 6, -1}, {1, 0.5f, 2}, 10);
        falling->add<Rigidbody>()->useGravity = false;

        // Bumpy ground under it all, and a scaled mesh (a closed tetrahedron) on it.
        GameObject* ground = world.createObject("Ground");
        ground->transform().setPosition({-20, -1, -20});
        auto* t = ground->add<TerrainCollider>();
        t->width = t->depth = 40;
        t->rows = t->cols = 33;
        t->heights.resize(33 * 33);
        for (int r = 0; r < 33; ++r)
            for (int c = 0; c < 33; ++c) t->heights[std::size_t(r) * 33 + c] = 1.5f * std::sin(r * 0.4f) * std::cos(c * 0.3f);

        auto mesh = std::make_shared<MeshData>();
        mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0.3f, 1, 0.3f}};
        mesh->indices = {0, 2, 1, 0, 1, 3, 1, 2, 3, 2, 0, 3};
        GameObject* rock = world.createObject("Rock");
        rock->transform().setPosition({4, 0, -3});
        rock->transform().setLocalScale({2.5f, 2.5f, 2.5f});
        rock->transform().setRotation(Quat::euler(0, 20, 0));
        rock->setLayer(11);
        rock->add<MeshCollider>()->mesh = MeshRef("rock", mesh);

        world.frame(1.0 / 60);
    }

    struct Answer {
        bool hit = false;
        physics::RayHit h;
    };
    Answer closest(bool reference, Vec3 from, Vec3 dir, float length, int mask) {
        physics().setReferenceRays(reference);
        Answer a;
        a.hit = physics::raycast(from, dir, a.h, length, mask);
        physics().setReferenceRays(false);
        return a;
    }
    std::vector<physics::RayHit> all(bool reference, Vec3 from, Vec3 dir, float length, int mask) {
        physics().setReferenceRays(reference);
        auto hits = physics::raycastAll(from, dir, length, mask);
        physics().setReferenceRays(false);
        return hits;
    }

    // The library's query finds a primitive by iteration and stops within about a centimetre
    // (a little short), so its normals drift where a ray grazes, and at a box's edge it may
    // name the other face; triangles (meshes, height grids) it finds exactly. Returns whether
    // the normals agree.
    static bool expectSame(const physics::RayHit& fast, const physics::RayHit& ref) {
        EXPECT_EQ(fast.collider, ref.collider) << fast.object->name() << " vs " << ref.object->name();
        const auto kind = static_cast<const Collider*>(ref.collider)->kind();
        const bool primitive = kind != Collider::Kind::Mesh && kind != Collider::Kind::Terrain;
        EXPECT_NEAR(fast.distance, ref.distance, primitive ? 1.5e-2f + 1e-3f * ref.distance : 1e-3f + 1e-4f * ref.distance)
            << fast.object->name();
        if (!primitive) {
            EXPECT_GT(dot(fast.normal, ref.normal), 0.9999f) << fast.object->name();
        }
        EXPECT_EQ(fast.body, ref.body);
        EXPECT_EQ(fast.root, ref.root);
        return dot(fast.normal, ref.normal) > 0.98f;
    }
};

}  // namespace

TEST_F(RayParity, ChosenRaysAgreeWithTheLibrarysQuery) {
    struct Case {
        const char* name;  // the expected object, or "" for a miss
        Vec3 from, to;
        int mask;
        float distance = -1;  // where it is known exactly
    };
    const Case cases[] = {
        {"Crate", {16, 1, 2}, {6, 1, 2}, ~0},                  // square on a turned face
        {"Crate", {12, 8, 9}, {6, 1, 2}, ~0},                  // from above at a slant
        {"", {16, 1, 2}, {6, 1, 2}, ~1},                       // its layer (and the ground's) masked
        {"Ball", {-5, 12, 4}, {-5, 2, 4}, ~0, 7.3f},           // scaled sphere (r 2.1 about y 2.6), top
        {"Ball", {-12, 2.6f, 4}, {-5, 2.6f, 4}, ~0, 4.9f},     // side
        {"Ball", {-12, 2.2f, 4.3f}, {-5, 2.2f, 4.3f}, ~0},
        {"Capsule0", {-6, 1.5f, -16}, {-6, 1.5f, -6}, ~0},     // side or cap, as turned
        {"Capsule1", {0, 10, -6}, {0, 1.5f, -6}, ~0},
        {"Capsule2", {16, 1.5f, -6}, {6, 1.5f, -6}, ~0},
        {"Head", {2, 1.75f, 20}, {2, 1.75f, 8}, 1 << 9},       // a trigger part of a kinematic body
        {"Body", {2, 0.9f, 20}, {2, 0.9f, 8}, 1},               // the same body's capsule
        {"Falling", {-2, 20, -1}, {-2, 6, -1}, ~0, 13.75f},    // a body's own box, top at 6.25
        {"Rock", {4.5f, 10, -2.5f}, {4.5f, 0, -2.5f}, ~0},     // the scaled mesh
        {"Ground", {-15, 20, -15}, {-10, -5, -12}, ~0},        // the height grid
        {"Ground", {-19, 3, -19}, {19, -0.5f, 19}, 1},         // along the whole grid, low
        {"", {6, 1, 2}, {6, 1, 20}, ~0},                       // starts inside the crate, leaves it: nothing beyond
        {"", {-5, 2.1f, 4}, {-5, 2.1f, 30}, 1 << 3},           // starts inside the ball
        {"", {0, 50, 0}, {0, 30, 0}, ~0},                      // stops short of everything
        {"", {-30, 10, 0}, {30, 10, 0}, ~0},                   // passes above everything
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("towards ") + (c.name[0] ? c.name : "nothing"));
        const Vec3 d = c.to - c.from;
        const Answer fast = closest(false, c.from, d, d.length() * 1.5f, c.mask);
        const Answer ref = closest(true, c.from, d, d.length() * 1.5f, c.mask);
        ASSERT_EQ(fast.hit, ref.hit);
        if (!c.name[0]) {
            EXPECT_FALSE(fast.hit);
            continue;
        }
        ASSERT_TRUE(fast.hit);
        EXPECT_EQ(fast.h.object->name(), c.name);
        if (c.distance > 0) {
            EXPECT_NEAR(fast.h.distance, c.distance, 1e-4f);
        }
        EXPECT_TRUE(expectSame(fast.h, ref.h));
    }
}

TEST_F(RayParity, LongRaysFindSmallShapes) {
    // A sniper's ray of 400 m to the centre of a 15 cm head, and along a thin capsule's side.
    const Vec3 head = world.find("Head")->transform().position();
    for (const Vec3 from : {Vec3(-150, 60, -360), Vec3(395, 30, 12), Vec3(2, 400, 8)}) {
        SCOPED_TRACE(std::to_string(from.x));
        const Vec3 d = head - from;
        const Answer fast = closest(false, from, d, d.length(), 1 << 9);
        ASSERT_TRUE(fast.hit);
        EXPECT_EQ(fast.h.object->name(), "Head");
        EXPECT_NEAR(fast.h.distance, d.length() - 0.15f, 2e-3f);
    }
    const Vec3 side = world.find("Body")->transform().position() + Vec3(0, 0.2f, 0);
    const Vec3 from = side + Vec3(-300, 20, 250);
    const Answer fast = closest(false, from, side - from, 1000, 1);
    ASSERT_TRUE(fast.hit);
    EXPECT_EQ(fast.h.object->name(), "Body");
    EXPECT_NEAR(fast.h.distance, (side - from).length() - 0.3f, 0.02f);  // about the radius short of the axis
}

TEST_F(RayParity, ManySeededRaysAgreeWithTheLibrarysQuery) {
    // Rays from all around into the cluster, closest and all-hits, over every layer and a few masks.
    Random& rnd = world.random();
    rnd.seed(7);
    const int masks[] = {~0, 1, ~1, (1 << 5) | (1 << 6) | (1 << 7) | (1 << 9), ~((1 << 3) | (1 << 11))};
    int hits = 0, normalsApart = 0;
    for (int i = 0; i < 1500; ++i) {
        const Vec3 from = rnd.insideUnitSphere() * 25.0f + Vec3(0, 8, 0);
        const Vec3 to{rnd.range(-9.0f, 9.0f), rnd.range(-1.0f, 6.0f), rnd.range(-9.0f, 10.0f)};
        const int mask = masks[i % 5];
        const Vec3 d = to - from;
        const float length = d.length() * rnd.range(0.5f, 1.5f);
        SCOPED_TRACE("ray " + std::to_string(i));
        const Answer fast = closest(false, from, d, length, mask);
        const Answer ref = closest(true, from, d, length, mask);
        ASSERT_EQ(fast.hit, ref.hit);
        if (fast.hit) {
            ++hits;
            normalsApart += !expectSame(fast.h, ref.h);
        }
        if (i % 10 == 0) {
            const auto fa = all(false, from, d, length, mask), ra = all(true, from, d, length, mask);
            ASSERT_EQ(fa.size(), ra.size());
            for (std::size_t k = 0; k < fa.size(); ++k) expectSame(fa[k], ra[k]);
        }
    }
    EXPECT_GT(hits, 300);  // the rays do meet the shapes
    EXPECT_LE(normalsApart, hits / 100);  // only at edges and grazing
}

// The ray trees are kept as the world changes: colliders moving every frame, one moving once
// and then standing (long enough to go back among the still ones), one made between two rays
// of a frame and one destroyed, one switched off between two rays. Rays straight down onto
// each of them (well inside its top, so no edge is grazed) find it where it is now, and never
// where it was, as the library's query over the broadphase does.
TEST_F(RayParity, RaysFollowCollidersThatMoveComeAndGo) {
    Random& rnd = world.random();
    rnd.seed(11);
    std::vector<GameObject*> walkers;
    for (int i = 0; i < 6; ++i) walkers.push_back(box("Walker" + std::to_string(i), {-8.0f + 3 * i, 1, 0}, {0.6f, 1.8f, 0.6f}, 4));
    GameObject* door = box("Door", {0, 1, -9}, {3, 2, 0.2f}, 12);
    GameObject* jumper = box("Jumper", {-6, 1, 8}, {0.6f, 1.8f, 0.6f}, 4);  // leaps 12 m now and then
    GameObject* spawned = nullptr;
    // What a ray down onto `at` (within a hair of it) meets on `layer`: the fast query's
    // answer, checked against the reference.
    auto downOnto = [&](Vec3 at, int layer) -> GameObject* {
        const Vec3 from{at.x + rnd.range(-0.1f, 0.1f), 30, at.z + rnd.range(-0.05f, 0.05f)};
        const Answer fast = closest(false, from, {0, -1, 0}, 40, 1 << layer);
        const Answer ref = closest(true, from, {0, -1, 0}, 40, 1 << layer);
        EXPECT_EQ(fast.hit, ref.hit);
        if (fast.hit && ref.hit) expectSame(fast.h, ref.h);
        return fast.hit ? fast.h.object : nullptr;
    };
    auto at = [](GameObject* o) { return o->transform().position(); };
    for (int f = 0; f < 300; ++f) {
        const Vec3 jumpedFrom = at(jumper);
        if (f % 25 == 10) jumper->transform().setPosition({-jumpedFrom.x, 1, 8});
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            const float a = 0.05f * float(f) + float(i);
            walkers[i]->transform().setPosition({-8.0f + 3 * float(i) + 2 * std::sin(a), 1, 4 * std::cos(a)});
        }
        if (f == 5) door->transform().setPosition({2, 1, -9});  // moves once, then stands
        world.frame(1.0 / 60);
        SCOPED_TRACE("frame " + std::to_string(f));
        for (GameObject* w : walkers) EXPECT_EQ(downOnto(at(w), 4), w);
        EXPECT_EQ(downOnto(at(jumper), 4), jumper) << "where it is";
        if (f % 25 == 10) EXPECT_EQ(downOnto(jumpedFrom, 4), nullptr) << "where it was";
        EXPECT_EQ(downOnto(at(door), 12), door);
        if (f >= 5) EXPECT_EQ(downOnto({-1.2f, 1, -9}, 12), nullptr) << "the door's old place, past its new edge";
        if (f % 50 == 20) {
            if (spawned) {
                EXPECT_EQ(downOnto(at(spawned), 1), spawned);
                world.destroy(spawned);  // gone at the frame's end
            }
            spawned = box("Spawned", {rnd.range(-6.0f, 6.0f), 1, rnd.range(-6.0f, 6.0f)}, {2, 2, 2}, 1);
            EXPECT_EQ(downOnto(at(spawned), 1), spawned) << "in the frame it was made";
        }
        if (f % 50 == 21) EXPECT_EQ(downOnto(at(spawned), 1), spawned) << "and only the new one";
        if (f == 120) {
            GameObject* gone = walkers.back();
            EXPECT_EQ(downOnto(at(gone), 4), gone);
            gone->setActive(false);  // gone between two rays of one frame
            EXPECT_EQ(downOnto(at(gone), 4), nullptr);
            walkers.pop_back();
        }
    }
}
