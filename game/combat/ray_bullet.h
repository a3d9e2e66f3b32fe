// RayBullet: the player's bullet. It flies to the point the crosshair covered and, on every
// physics step, sweeps the stretch it just travelled with an all-hits ray: a collider with a hit
// receiver gets OnHit, any other leaves the surface effect of its tag ("Metal" also sets off an
// explosive barrel). Each collider is resolved once; the bullet ends on its first resolved hit
// (DestroyWhenHit), on a destroyer tag or after HitCountMax hits.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/registry.h"
#include "game/combat/shot_rays.h"

class RayBullet : public eng::Component {
public:
    eng::TemplateRef ParticleHit, WoodHit, SnowHit, MetalHit, HumanHit, DogHit, ConcreteHit, SandHit, RedRockHit;
    int Damage = 10;
    float ForceShoot = 1500;
    int LifeTime = 3;
    int HitForce = 3000;
    int HitCountMax = 10;
    bool DestroyWhenHit = true;
    float RunningRaylength = 40, FirstRaylength = 20, DetectorLength = 2000;
    std::vector<std::string> IgnoreTag{"Player"};
    std::vector<std::string> DestroyerTag{"scene"};
    eng::TemplateRef lineRenderer;

    // Run-time state.
    bool hited = false, firsthited = false, destroyed = false, detected = false;
    std::vector<eng::Ref<eng::Component>> hittedList;
    int hitcount = 0;
    std::string hittingTo;
    eng::Vec3 pointShoot, initialPosition, initialVelocity, initialDirection, latestPosition;
    float runningmMagnitude = 0.2f;
    float runningLength = 0;
    eng::Vec3 hitPosition;
    eng::ObjectRef target1;
    eng::ObjectRef myCamera;

    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;

private:
    void resolveStretch(eng::Vec3 from, eng::Vec3 dir, float length, bool first);
    void surfaceEffect(const combat::ShotHit& hit, eng::GameObject*& effect);
    void end();
    void report(const char* moment);
    eng::Vec3 velocity() const;
    bool ownsBody_ = false;   // no rigid body: the bullet moves itself
    eng::Vec3 ownVelocity_;
    bool firstStep_ = true;
};
