// NavAgent: walks its object over the walkable mesh to a destination, turning it to face the
// way it goes. Agents of one scene avoid each other as a crowd. The system moves them once per
// frame, after the frame hooks (World: animation, tweens and agents advance).
//
// A stopped agent (stop(), or isStopped) keeps its path and its destination and slows to a
// halt; resume() walks on. Within stoppingDistance of the destination the agent halts. Where no
// walkable mesh was built, or the agent stands off it, it steers in a straight line.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class NavAgent : public Component {
public:
    float speed = 3.5f;           ///< units per second
    float angularSpeed = 120;     ///< degrees per second of turning towards the way ahead
    float acceleration = 8;       ///< units per second squared
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    bool isStopped = false;

    void onEnable() override;
    void onDisable() override;

    /// Asks for a path to `target` (snapped onto the walkable mesh). False when the agent is off.
    bool setDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    void stop() { isStopped = true; }
    void resume() { isStopped = false; }
    /// Drops the destination.
    void resetPath();
    /// Moves the agent to a point at once, keeping its destination.
    void warp(Vec3 position);

    /// Path length left to the destination (0 without one).
    float remainingDistance() const { return hasDestination_ ? remaining_ : 0; }
    /// A destination is set and not yet reached.
    bool hasPath() const { return hasDestination_ && !arrived_; }
    Vec3 velocity() const { return velocity_; }
    /// Whether the agent walks the built mesh (false: straight-line steering).
    bool onMesh() const { return slot_.index >= 0; }

    // State kept by the NavSystem.
    struct Slot {
        int index = -1;
        Slot() = default;
        Slot(const Slot&) {}
        Slot& operator=(const Slot&) { return *this; }
    };
    Slot slot_;
    Vec3 destination_{};
    bool hasDestination_ = false;
    bool targetDirty_ = false;
    bool arrived_ = false;
    float remaining_ = 0;
    Vec3 velocity_{};
    Vec3 lastWritten_{};
};

}  // namespace eng
