// A small world to cast rays and drop bodies in.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace physics_test {

// Keeps one entry for each onContact call and never clears itself, so a test reads the size as the
// number of contacts begun since the component was added.
struct ContactLog : eng::Component {
    std::vector<eng::Contact> contacts;
    void onContact(const eng::Contact& c) override { contacts.push_back(c); }
};

class PhysicsWorld : public ::testing::Test {
protected:
    eng::World world;

    // Adds no Rigidbody: a test that wants a moving box adds one to the returned object, which
    // belongs to the world.
    eng::GameObject* box(const std::string& name, eng::Vec3 at, eng::Vec3 size = {1, 1, 1}, int layer = 0,
                         bool trigger = false) {
        eng::GameObject* o = world.createObject(name);
        o->transform().setPosition(at);
        o->setLayer(layer);
        auto* c = o->add<eng::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }
    eng::GameObject* sphereBody(const std::string& name, eng::Vec3 at, float radius, float mass = 1) {
        eng::GameObject* o = world.createObject(name);
        o->transform().setPosition(at);
        o->add<eng::SphereCollider>()->radius = radius;
        auto* rb = o->add<eng::Rigidbody>();
        rb->mass = mass;
        return o;
    }
    // Looks the system up on each call and relies on the world having one, since the pointer is
    // dereferenced directly.
    eng::PhysicsSystem& physics() { return *world.system<eng::PhysicsSystem>(); }
};

}  // namespace physics_test
