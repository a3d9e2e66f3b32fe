// Rigidbody: makes its object move under physics. The colliders on its object and its
// descendants (those without a nearer Rigidbody of their own) form its shape.
//
// Forces are kept until the next physics step and applied over that one step: addForce(F) changes
// the speed by F x step / mass, so the same call gives a different speed at a different step.
// Fields are read before every step and written back after it, so code may set `velocity`,
// `mass` or `drag` directly. A kinematic body follows its object (or movePosition/moveRotation)
// and pushes dynamic bodies without being pushed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace eng {

enum class ForceMode {
    Force,          ///< F x step / mass, over the next step
    Acceleration,   ///< F x step, over the next step (mass ignored)
    Impulse,        ///< F / mass, at once
    VelocityChange  ///< F, at once (mass ignored)
};

class Rigidbody : public Component {
public:
    float mass = 1;
    float drag = 0;            ///< linear slow-down per second: v *= 1 - drag x step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    Vec3 velocity{};           ///< units per second
    Vec3 angularVelocity{};    ///< radians per second about each world axis

    void onEnable() override;
    void onDisable() override;

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// A force at a world point: the force plus the torque it makes about the body's origin.
    void addForceAtPosition(Vec3 force, Vec3 point, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    /// Kinematic moves, carried out at the next physics step.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

    /// Whether the body is in the physics world now.
    bool inWorld() const { return entry_.p != nullptr; }

    // Read by the physics world at the next step.
    Vec3 pendingForce_{};
    Vec3 pendingTorque_{};
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vec3 movePosition_{};
    Quat moveRotation_{};
    physics::detail::EntryPtr<physics::detail::BodyEntry> entry_;  // owned by the PhysicsSystem
};

}  // namespace eng
