// EnemyNavAgent: moves its object towards a destination at a speed and stops within the stopping
// distance, turning to face where it walks. It steers in a straight line over the ground plane
// (the compounds are open ground; cover is walked around by placing the fire positions), which
// is all the enemy behaviours ask of an agent: destination, speed, stopping distance, stop and
// resume, enabled.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"


class EnemyNavAgent : public eng::Component {
public:
    float speed = 3.5f;
    float stoppingDistance = 0;
    float angularSpeed = 360;  ///< degrees per second of turning towards the way ahead
    bool isStopped = false;

    void setDestination(eng::Vec3 d) { destination_ = d; hasDestination_ = true; }
    eng::Vec3 destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    /// Distance left on the ground plane.
    float remainingDistance() const;

    void onFrame() override;

private:
    eng::Vec3 destination_{};
    bool hasDestination_ = false;
};
