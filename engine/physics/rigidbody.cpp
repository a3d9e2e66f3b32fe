/*
 * Collects what game code asks of a body and leaves the motion to the physics system. Enabling
 * enters the body there and disabling withdraws it; forces and torques add up in pending fields,
 * and move targets wait beside their flags. The linear Impulse and VelocityChange modes are the
 * exception: they change velocity at once.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace eng {

ENG_COMPONENT(Rigidbody) {
    t.field("mass", &Rigidbody::mass);
    t.field("drag", &Rigidbody::drag);
    t.field("angularDrag", &Rigidbody::angularDrag);
    t.field("useGravity", &Rigidbody::useGravity);
    t.field("isKinematic", &Rigidbody::isKinematic);
    t.field("freezeRotation", &Rigidbody::freezeRotation);
    t.field("velocity", &Rigidbody::velocity);
    t.field("angularVelocity", &Rigidbody::angularVelocity);
}

void Rigidbody::onEnable() {
    if (auto* ps = object().world().system<PhysicsSystem>()) ps->addBody(*this);
}

void Rigidbody::onDisable() {
    if (auto* ps = object().world().system<PhysicsSystem>()) ps->removeBody(*this);
}

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    // A mass of zero or less counts as 1, which keeps the division below finite. With mass 2, an
    // Impulse of 10 adds 5 to velocity, while an Acceleration of 10 stores a force of 20.
    const float m = mass > 0 ? mass : 1;
    switch (mode) {
        case ForceMode::Force: pendingForce_ += f; break;
        case ForceMode::Acceleration: pendingForce_ += f * m; break;
        case ForceMode::Impulse: velocity += f / m; break;
        case ForceMode::VelocityChange: velocity += f; break;
    }
}

void Rigidbody::addForceAtPosition(Vec3 f, Vec3 point, ForceMode mode) {
    addForce(f, mode);
    addTorque(cross(point - transform().position(), f), mode);
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
    // Impulsive torques are kept for the step too; the world turns them into a spin with the
    // body's inertia (see PhysicsSystem).
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += t; break;
        case ForceMode::Acceleration: pendingTorque_ += t * (mass > 0 ? mass : 1); break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            const float step = object().world().clock().fixedDeltaTime;
            // Dividing by the step cancels the step the torque is later applied over: 3 at a step
            // of 0.02 is stored as 150, and 150 x 0.02 gives 3 back.
            pendingTorque_ += t / (step > 0 ? step : 0.02f);
            break;
        }
    }
}

void Rigidbody::addRelativeForce(Vec3 f, ForceMode mode) { addForce(transform().rotation() * f, mode); }

void Rigidbody::movePosition(Vec3 p) {
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::moveRotation(Quat q) {
    moveRotation_ = q.normalized();
    hasMoveRotation_ = true;
}

}  // namespace eng
