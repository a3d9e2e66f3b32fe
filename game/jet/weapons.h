// The air-combat weapons kit: a launcher fires one projectile of its kind per shot, with its own
// ammunition, magazine and reload; projectiles fly straight or home on a target and deliver their
// damage through the target's DamageManager::ApplyDamage.
//
// Homing and countermeasures: a guided projectile steers towards its target only while it still
// carries its homing tag ("missile"). Flares (FlaresActivation) retag an incoming missile, so it
// loses its lock and flies on straight, past the target.
//
// Hits are found by the projectile itself, not by the physics contacts: every frame it sweeps the
// segment it flew against every live DamageManager (a sphere of the target's `radius`) and casts
// a ray along it for the ground and scenery. A hit on scenery is handed to the projectile's own
// object as a contact, so a `missile` component on it sees the collision.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/registry.h"
#include "engine/data/assets.h"

namespace jet {

enum class WeaponKind { Gun = 0, Rocket = 1, GuidedMissile = 2 };

/// Tag a homing projectile keeps while it is locked; anything else (flares) breaks the lock.
inline constexpr const char* kHomingTag = "missile";

}  // namespace jet

class Projectile : public eng::Component {
public:
    eng::ObjectRef owner;   ///< the shooter's root: never hit, and the killer of what it kills
    eng::ObjectRef target;  ///< homing target (guided only)
    float speed = 400;
    int damage = 20;
    float lifetime = 3;
    float hitRadius = 1;
    float turnRate = 0;  ///< degrees per second towards the target; 0 flies straight
    eng::TemplateRef explosion;

    void onFrame() override;
    /// Whether it is steering towards its target this frame.
    bool homing() const;

private:
    float age_ = 0;
    void explode(eng::Vec3 at);
};

class WeaponLauncher : public eng::Component {
public:
    int kind = 0;              ///< jet::WeaponKind
    eng::TemplateRef projectile;  ///< the projectile's look (its Projectile is added when missing)
    float speed = 400;
    int damage = 20;
    float lifetime = 3;
    float hitRadius = 1;
    float turnRate = 0;
    float fireRate = 0.1f;     ///< least seconds between shots
    bool infiniteAmmo = false;
    int magazine = 30;         ///< rounds per load
    int reserve = 90;          ///< rounds left to reload from
    float reloadTime = 2;
    std::vector<std::string> targetTags;  ///< what a guided launcher locks on
    float lockRange = 1500;
    float lockAngle = 35;      ///< degrees off the nose
    eng::TemplateRef explosion;
    eng::SoundRef sound;
    eng::TextureRef icon;
    std::string weaponName;

    // Run-time state, read by the heads-up display.
    int ammo = -1;             ///< rounds in the magazine (-1 until it starts: full)
    bool reloading = false;

    void onCreate() override;
    void onFrame() override;
    /// Fires one projectile when ready; true when it fired.
    bool Shoot();
    void Reload();
    /// 0 when a reload starts, 1 when it is done.
    float reloadProgress() const;
    /// The target a guided shot would lock on now (nearest within range and angle), if any.
    eng::GameObject* lockTarget() const;
    /// Every projectile this launcher fired that still flies (tests follow them).
    eng::GameObject* lastShot() const { return lastShot_.get(); }
    int shotsFired() const { return shots_; }

private:
    double lastFire_ = -1e9;
    double reloadStart_ = 0;
    int shots_ = 0;
    eng::ObjectRef lastShot_;
};
