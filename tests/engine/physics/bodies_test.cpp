// Rigid bodies: forces applied once over the next step, contacts reported once at their start
// (also for a fast, small projectile), bodies written back to their transforms.
#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/physics/physics.h"
#include "physics_fixture.h"

using namespace eng;
using physics_test::ContactLog;
using physics_test::PhysicsWorld;

namespace physics_test {
ENG_COMPONENT(ContactLog) {}
}  // namespace physics_test

TEST_F(PhysicsWorld, ForceIsAppliedOnceOverTheNextStep) {
    struct Case {
        float step;
        float mass;
        Vec3 force;
    };
    const Case cases[] = {{0.02f, 2, {10, 0, 0}}, {0.01f, 2, {10, 0, 0}}, {0.02f, 0.5f, {0, 0, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        world.clock().fixedDeltaTime = c.step;
        GameObject* o = sphereBody("Shell", {0, 100, 0}, 0.1f, c.mass);
        auto* rb = o->get<Rigidbody>();
        rb->useGravity = false;
        rb->addForce(c.force);
        const Vec3 expected = c.force * (c.step / c.mass);
        physics().simulate(world, c.step);
        EXPECT_NEAR(rb->velocity.x, expected.x, 1e-4f);
        EXPECT_NEAR(rb->velocity.z, expected.z, 1e-4f);
        // No second application: the speed holds at the following steps.
        physics().simulate(world, c.step);
        physics().simulate(world, c.step);
        EXPECT_NEAR((rb->velocity - expected).length(), 0, 1e-4f);
        EXPECT_NEAR(o->transform().position().x, expected.x * 3 * c.step, 1e-4f);
        world.destroy(o);
        world.frame(0);
    }
}

TEST_F(PhysicsWorld, ForceAddedBetweenFramesWaitsForTheStepOfTheWorldClock) {
    world.clock().fixedDeltaTime = 0.005f;
    GameObject* o = sphereBody("Bullet", {0, 0, 0}, 0.05f, 0.1f);
    o->get<Rigidbody>()->useGravity = false;
    world.frame(0);  // start pass, no step yet
    o->get<Rigidbody>()->addForce({1500, 0, 0});
    EXPECT_EQ(o->get<Rigidbody>()->velocity.x, 0);  // kept, not applied at once
    world.frame(0.005);
    EXPECT_NEAR(o->get<Rigidbody>()->velocity.x, 1500 * 0.005f / 0.1f, 1e-2f);
}

TEST_F(PhysicsWorld, FastSmallBodyReportsItsFirstContactWithoutPassingThrough) {
    world.clock().fixedDeltaTime = 0.02f;  // 30 units per step at 1,500 units/s
    GameObject* wall = box("Wall", {40, 0, 0}, {0.2f, 4, 4});
    auto* wallLog = wall->add<ContactLog>();
    GameObject* bullet = sphereBody("Bullet", {0, 0, 0}, 0.05f, 0.1f);
    auto* rb = bullet->get<Rigidbody>();
    rb->useGravity = false;
    rb->velocity = {1500, 0, 0};
    auto* log = bullet->add<ContactLog>();

    for (int i = 0; i < 10; ++i) world.frame(0.02);
    ASSERT_EQ(log->contacts.size(), 1u);  // one begin, however long it stays
    const Contact& c = log->contacts[0];
    EXPECT_EQ(c.other.get(), wall);
    EXPECT_EQ(c.otherCollider, wall->get<BoxCollider>());
    EXPECT_NEAR(c.point.x, 39.9f, 0.1f);  // the wall's near face
    EXPECT_NEAR(c.point.y, 0, 0.1f);
    EXPECT_LT(c.normal.x, -0.9f);         // pointing back at the bullet
    EXPECT_LT(bullet->transform().position().x, 40.0f);

    ASSERT_EQ(wallLog->contacts.size(), 1u);
    EXPECT_EQ(wallLog->contacts[0].other.get(), bullet);
    EXPECT_GT(wallLog->contacts[0].normal.x, 0.9f);
}

TEST_F(PhysicsWorld, ContactBeginsAgainAfterTheBodiesPartAndChildCollidersTellTheirBody) {
    world.clock().fixedDeltaTime = 0.02f;
    box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    // A body whose collider sits on a child object.
    GameObject* crate = world.createObject("Crate");
    crate->transform().setPosition({0, 2, 0});
    crate->add<Rigidbody>();
    auto* crateLog = crate->add<ContactLog>();
    GameObject* part = box("Part", {0, 2, 0}, {1, 1, 1});
    part->setParent(crate);
    auto* partLog = part->add<ContactLog>();

    for (int i = 0; i < 120; ++i) world.frame(0.02);
    EXPECT_EQ(part->get<BoxCollider>()->attachedRigidbody(), crate->get<Rigidbody>());  // joined on re-parenting
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);  // resting on the floor
    EXPECT_EQ(partLog->contacts.size(), 1u);
    EXPECT_EQ(crateLog->contacts.size(), 1u);

    // Lifted clear and dropped again: a second beginning.
    crate->transform().setPosition({0, 3, 0});
    crate->get<Rigidbody>()->velocity = {};
    for (int i = 0; i < 120; ++i) world.frame(0.02);
    EXPECT_EQ(partLog->contacts.size(), 2u);

    // A ray reports the body and the root of what it hits.
    physics::RayHit hit;
    ASSERT_TRUE(physics::raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.object, part);
    EXPECT_EQ(hit.root, crate);
    EXPECT_EQ(hit.body, crate->get<Rigidbody>());
}

TEST_F(PhysicsWorld, KinematicBodyFollowsMovesAndFrozenRotationStaysPut) {
    world.clock().fixedDeltaTime = 0.02f;
    GameObject* heli = box("Heli", {0, 10, 0});
    auto* rb = heli->add<Rigidbody>();
    rb->isKinematic = true;
    world.frame(0);
    rb->movePosition({0, 10, 1});
    world.frame(0.02);
    EXPECT_NEAR(heli->transform().position().z, 1, 1e-4f);
    EXPECT_NEAR(heli->transform().position().y, 10, 1e-4f);  // no gravity on a kinematic body

    box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* ball = sphereBody("Ball", {0, 0.5f, 0}, 0.5f);
    ball->get<Rigidbody>()->freezeRotation = true;
    ball->get<Rigidbody>()->addTorque({0, 0, 50});
    ball->get<Rigidbody>()->addForceAtPosition({0, 0, 20}, {0, 1, 0});
    for (int i = 0; i < 10; ++i) world.frame(0.02);
    EXPECT_NEAR(angleBetween(ball->transform().rotation(), Quat::identity()), 0, 1e-3f);
    EXPECT_GT(ball->transform().position().z, 0.01f);
}
