// Small combat pieces: the self-hiding hit marker, the physics push of debris, the enemies'
// bullet (BulletDamage), the impact-on-contact bullet and the spinning bullet.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/registry.h"

/// On an image: shown, it hides itself again after 1 s.
class HitTexof : public eng::Component {
public:
    eng::ObjectRef image;  ///< the object whose Image is watched; this object when unset
    bool armed = false;
    void dis();
    void onFrame() override;

private:
    eng::Component* watched();
};

/// Pushes its rigid body once at start (optionally again 0.2 s later), with random values if asked.
class AddForce : public eng::Component {
public:
    eng::Vec3 Force, TurqueForce;
    bool RandomForce = false, RandomTurque = false, isDelayed = false;
    void Push();
    void onStart() override;

private:
    eng::Vec3 forceRange_, torqueRange_;
};

/// The enemies' bullet: a hit on the player (by its ray ahead or its contact) enables the
/// player's health handler, which is the whole damage request.
class BulletDamage : public eng::Component {
public:
    float damageAmount = 10;
    eng::TemplateRef concreteHit, redRockHit, metalHitEffect, woodHitEffect, snowHitEffect;
    eng::Component* HHScript() const;
    bool thisBulletHit = false;
    eng::Vec3 fwd;

    void onCreate() override;
    void onStart() override;
    void onLateFrame() override;
    void onContact(const eng::Contact& c) override;

private:
    eng::ObjectRef healthHandler_;
    void hitPlayer();
};

/// An impact-on-contact bullet: a small explosion where it strikes.
class Bullet : public eng::Component {
public:
    eng::TemplateRef miniExplosion;
    void onStart() override;
    void onContact(const eng::Contact& c) override;
};

class rotatebullet : public eng::Component {
public:
    void onFrame() override;
};
