// Hit receivers: what a bullet calls on the collider it hits. The receiver's own tag decides the
// outcome, always on the Hit_Body of the target's root: a head shot kills, single-hit colliders
// kill, body colliders count hits until the gun's allowance is used up (at most one counted hit
// per 0.2 s), and the special tags handle helicopters, civilians, blasts and the prison lock.
// Every death path acts once per enemy (thisOneDead).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/registry.h"
#include "engine/data/assets.h"
#include "game/combat/shot_rays.h"

class RayBullet;

class BulletHitReceiver : public eng::Component {
public:
    eng::TemplateRef ParticleHit;
    eng::ObjectRef RootObject;  ///< the target's root; the collider's root when unset
    eng::TemplateRef DecayFX;
    float DecayDuration = 10;
    std::vector<eng::SoundRef> Sounds;

    virtual void OnHit(const combat::ShotHit& hit, RayBullet& bullet);
    /// A temporary "SoundHit" object that plays one of Sounds at the point.
    void AddAudio(eng::Vec3 point);
    eng::GameObject* rootObject() const;

protected:
    void baseOnHit(const combat::ShotHit& hit, RayBullet& bullet);
};

class Hit_Normal : public BulletHitReceiver {
public:
    void OnHit(const combat::ShotHit& hit, RayBullet& bullet) override;
};

class Hit_Head : public BulletHitReceiver {
public:
    void OnHit(const combat::ShotHit& hit, RayBullet& bullet) override;
};

class Hit_Body : public BulletHitReceiver {
public:
    eng::TemplateRef deadBodyPrefab;
    eng::ObjectRef deadBody;
    eng::TemplateRef bloodPrefab;
    eng::ObjectRef bloodEffect, bloodProjector, hitPoint, hitOrgan;
    std::vector<std::string> deathAnims;
    bool RandomStaticAnim = false;
    bool thisOneDead = false;
    eng::Vec3 myScale{1, 1, 1};
    int hitCounter = 2;
    bool allowHit = true;
    eng::TemplateRef HeadShotCanvas;
    bool ActionCameraFound = false;
    std::vector<eng::ObjectRef> CollidersAll;

    /// Body hits needed to kill with a gun ("GunEquipped"); -1 keeps the scene's value.
    static int hitsToKill(int gun);

    void OnHit(const combat::ShotHit& hit, RayBullet& bullet) override;
    void HeadShot();
    void SingleHitDeath();
    void ApplyDamage();
    void CivilianHit();
    void Blast();
    void HeliHit();
    void SaveTheScale();
    void allowHitTrue() { allowHit = true; }

    /// The death animation index for this enemy's body (and writes it into the body template).
    int chooseDeathAnimation();

    void onStart() override;

private:
    /// The root's Hit_Body, which keeps the enemy's count and death state.
    Hit_Body* rootBody();
    void killWithBody(bool banner, bool resetTimeScale);
    eng::GameObject* spawnBody();
};

/// Targets that keep hit points and fall as rag-dolls.
class Status : public eng::Component {
public:
    float hp = 100;
    std::vector<eng::TemplateRef> deadbody;
    eng::SoundRef hitsound;
    eng::Vec3 velositydamage;
    eng::ObjectRef actioncam;
    bool ragdollReplace = false;

    void ApplyDamage(float damage, eng::Vec3 velocity, int deadIndex);
    void ApplyDamage(float damage, eng::Vec3 velocity);

private:
    void die(int deadIndex);
};
