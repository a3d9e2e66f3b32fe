// The enemy rocket: RocketPropeller flies it at the player at 30 units per second;
// RocketHitDetection blows it up on contact, and a rocket that reaches the player empties both
// bars at once through the tank overlay ("OnScreenBloodEffectTank").
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"

class RocketPropeller : public eng::Component {
public:
    float speed = 30;
    void onFrame() override;
};

class RocketHitDetection : public eng::Component {
public:
    eng::TemplateRef explosionPrefab;
    eng::ObjectRef player;
    eng::ObjectRef bloodTank;
    float hitRadius = 1.5f;  ///< without a physics contact, reaching the player this close is the hit

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onContact(const eng::Contact& c) override;

private:
    void explode(eng::GameObject* other, eng::Vec3 point);
    bool exploded_ = false;
};
