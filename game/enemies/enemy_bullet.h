// EnemyBullet: the flight and the hit of an enemy's bullet. It is pushed once with a force (as a
// rigid body of `mass` would be over one physics step), flies straight, and when its path passes
// the player it enables the health handler: that enabling is the whole hit request. Cover between
// the enemy and the player is left to the level's layout; a bullet lives `lifeTime` seconds.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

class HealthHandler;

class EnemyBullet : public eng::Component {
public:
    float mass = 0.1f;
    float hitRadius = 1.5f;
    float lifeTime = 5;
    eng::Vec3 velocity{};

    /// One application of force, turned into velocity over one physics step.
    void addForce(eng::Vec3 force);
    bool hasHit() const { return hit_; }

    void onCreate() override;
    void onFrame() override;

private:
    eng::Ref<HealthHandler> handler_;
    bool hit_ = false;
};
