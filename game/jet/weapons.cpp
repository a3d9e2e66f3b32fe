/*
 * Fires shots and flies them to their hits. WeaponLauncher checks reload, fire rate and ammo,
 * spawns an object, copies its own settings into that object's Projectile and, for guided
 * missiles, picks a target once at launch. From then on the Projectile runs alone: each frame it
 * steers, sweeps the path of that frame against damageable objects, then against scenery, and only
 * moves on if nothing was hit. Both sides use the same ownership test, so a shooter neither locks
 * on to nor hits itself.
 */
#include "game/jet/weapons.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "game/flow/pref_keys.h"
#include "game/jet/damage.h"

using namespace eng;

namespace {

/// Distance from p to the segment a..b.
float segmentDistance(Vec3 p, Vec3 a, Vec3 b) {
    // Clamping t keeps the nearest point on the segment: from (0,0,0) to (10,0,0), the point
    // (14,3,0) gives t 1 and distance 5, not 3. A zero-length segment measures from a.
    Vec3 ab = b - a;
    float len2 = dot(ab, ab);
    float t = len2 > 0 ? clamp01(dot(p - a, ab) / len2) : 0;
    return distance(p, a + ab * t);
}

// With no owner nothing counts as owned, so such a shot can hit anyone.
bool isOwnedBy(GameObject& o, GameObject* owner) { return owner && (&o == owner || o.isDescendantOf(owner)); }

/// Who fires a launcher: the nearest object at or above it that can take damage (the jet, the
/// turret), else its root. A rail carries the player and the enemies under one root, so the root
/// would make them all one side.
GameObject* shooterOf(const GameObject& launcher) {
    if (auto* d = launcher.getInParent<DamageManager>()) return &d->object();
    return &const_cast<GameObject&>(launcher).root();
}

}  // namespace

// ---- Projectile ---------------------------------------------------------------------------------

bool Projectile::homing() const {
    // Checked every frame, so a missile whose target is destroyed or switched off, or which loses
    // its homing tag, flies straight on.
    GameObject* t = target.get();
    return turnRate > 0 && t && t->activeInHierarchy() && !t->destroyRequested() && object().compareTag(jet::kHomingTag);
}

void Projectile::onFrame() {
    const float dt = time().deltaTime;
    if (dt <= 0) return;
    age_ += dt;
    Transform& tr = transform();
    if (homing()) {
        Vec3 to = target->transform().position() - tr.position();
        if (to.length() > 0.01f) {
            Quat want = Quat::lookRotation(to.normalized(), Vec3::up());
            tr.setRotation(rotateTowards(tr.rotation(), want, turnRate * dt));
        }
    }
    const Vec3 from = tr.position();
    // Built after steering, so the step follows the new heading. The whole segment is tested
    // because a fast shot can jump past a target: speed 300 at 0.02 s covers 6 units in one frame.
    const Vec3 to = from + tr.forward() * (speed * dt);
    GameObject* shooter = owner.get();

    // Targets first: a sphere of each live DamageManager's radius round its object.
    DamageManager* best = nullptr;
    float bestAlong = 0;
    for (DamageManager* d : world().findComponents<DamageManager>()) {
        if (d->dead() || !d->isActiveAndEnabled() || isOwnedBy(d->object(), shooter)) continue;
        Vec3 c = d->transform().position();
        if (segmentDistance(c, from, to) > d->radius + hitRadius) continue;
        // Among all spheres touched, the one whose centre comes first along the flight takes the
        // hit; the order of the component list does not matter.
        float along = dot(c - from, tr.forward());
        if (!best || along < bestAlong) {
            best = d;
            bestAlong = along;
        }
    }
    if (best) {
        // Read before ApplyDamage(), so the explosion's place does not depend on what the damage
        // does to the target.
        Vec3 at = best->transform().position();
        best->ApplyDamage(damage, owner);
        explode(at);
        return;
    }
    // Then the ground and scenery.
    physics::RayHit hit;
    // Objects under a DamageManager are left out here because the sphere test above alone decides
    // their hits; a ray that meets one, or the shooter, lets the shot move on.
    if (physics::raycast(from, to - from, hit, distance(from, to)) && hit.object && !isOwnedBy(*hit.object, shooter) &&
        !hit.object->getInParent<DamageManager>()) {
        tr.setPosition(hit.point);
        Contact c;
        c.other = hit.object->ref();
        c.otherCollider = hit.collider;
        c.point = hit.point;
        c.normal = hit.normal;
        world().contact(&object(), c);  // a missile component on the projectile sees the collision
        // A contact handler may already have destroyed the projectile, and then no second
        // explosion is made.
        if (!object().destroyRequested()) explode(hit.point);
        return;
    }
    tr.setPosition(to);
    if (age_ >= lifetime) destroy(&object());
}

void Projectile::explode(Vec3 at) {
    if (GameObject* e = explosion ? spawn(explosion, at, Quat::identity()) : nullptr) destroy(e, 1.5f);
    destroy(&object());
}

ENG_COMPONENT(Projectile) {
    t.field("owner", &Projectile::owner);
    t.field("target", &Projectile::target);
    t.field("speed", &Projectile::speed);
    t.field("damage", &Projectile::damage);
    t.field("lifetime", &Projectile::lifetime);
    t.field("hitRadius", &Projectile::hitRadius);
    t.field("turnRate", &Projectile::turnRate);
    t.field("explosion", &Projectile::explosion);
}

// ---- WeaponLauncher -----------------------------------------------------------------------------

void WeaponLauncher::onCreate() {
    // A negative ammo means not set yet and becomes a full magazine; a set 0 stays empty.
    if (ammo < 0) ammo = magazine;
}

void WeaponLauncher::onFrame() {
    if (reloading && time().time - reloadStart_ >= reloadTime) {
        reloading = false;
        // A short reserve gives a partial magazine: magazine 10 and reserve 4 end as ammo 4 and
        // reserve 0.
        int take = infiniteAmmo ? magazine : std::min(magazine, reserve);
        if (!infiniteAmmo) reserve -= take;
        ammo = take;
    }
}

void WeaponLauncher::Reload() {
    // Refusing while a reload is running keeps repeated calls from resetting its start time.
    if (reloading || (!infiniteAmmo && reserve <= 0) || ammo >= magazine) return;
    reloading = true;
    reloadStart_ = time().time;
}

float WeaponLauncher::reloadProgress() const {
    if (!reloading) return 1;
    return reloadTime > 0 ? clamp01(float((time().time - reloadStart_) / reloadTime)) : 1;
}

// Picks the nearest tagged object within lockRange and inside a cone round the launcher's forward.
// lockAngle is measured from the axis, so 30 gives a cone 60 wide. Objects closer than 1 unit are
// passed over, and null means nothing qualified.
GameObject* WeaponLauncher::lockTarget() const {
    const Transform& tr = transform();
    GameObject* mine = shooterOf(object());
    GameObject* best = nullptr;
    float bestD = 0;
    for (const std::string& tag : targetTags)
        for (GameObject* o : findAllWithTag(tag)) {
            if (o->destroyRequested() || isOwnedBy(*o, mine)) continue;
            if (DamageManager* d = o->get<DamageManager>(); d && d->dead()) continue;
            Vec3 to = o->transform().position() - tr.position();
            float d = to.length();
            if (d > lockRange || d < 1 || angleBetween(tr.forward(), to) > lockAngle) continue;
            if (!best || d < bestD) {
                best = o;
                bestD = d;
            }
        }
    return best;
}

// Returns true only when a shot left. Calls during a reload or too soon after the last shot change
// nothing, while a call with no ammo starts a reload.
bool WeaponLauncher::Shoot() {
    if (reloading) return false;
    if (time().time - lastFire_ < fireRate) return false;
    if (ammo <= 0) {
        Reload();
        return false;
    }
    lastFire_ = time().time;
    --ammo;
    ++shots_;
    const Transform& tr = transform();
    GameObject* shot = projectile ? spawn(projectile, tr.position(), tr.rotation()) : nullptr;
    if (!shot) {
        shot = world().createObject(weaponName.empty() ? "Projectile" : weaponName + "Shot");
        shot->transform().setPositionAndRotation(tr.position(), tr.rotation());
    }
    Projectile* p = shot->get<Projectile>();
    if (!p) p = shot->add<Projectile>();
    p->owner = shooterOf(object())->ref();
    p->speed = speed;
    p->damage = damage;
    p->lifetime = lifetime;
    p->hitRadius = hitRadius;
    p->explosion = explosion;
    if (kind == int(jet::WeaponKind::GuidedMissile)) {
        // homing() needs both this tag and a positive turnRate, so setting just one of them would
        // leave the missile unguided.
        shot->setTag(jet::kHomingTag);
        p->turnRate = turnRate;
        if (GameObject* t = lockTarget()) p->target = t->ref();
    } else if (shot->compareTag("Untagged")) {
        shot->setTag("Bullet");
    }
    lastShot_ = shot->ref();
    if (sound && prefkeys::isTrue(prefkeys::SoundOn))
        audio::playClipAtPoint(sound, tr.position());
    // Starts the reload with the last round, without waiting for another trigger call.
    if (ammo <= 0) Reload();
    return true;
}

ENG_COMPONENT(WeaponLauncher) {
    t.field("kind", &WeaponLauncher::kind);
    t.field("projectile", &WeaponLauncher::projectile);
    t.field("speed", &WeaponLauncher::speed);
    t.field("damage", &WeaponLauncher::damage);
    t.field("lifetime", &WeaponLauncher::lifetime);
    t.field("hitRadius", &WeaponLauncher::hitRadius);
    t.field("turnRate", &WeaponLauncher::turnRate);
    t.field("fireRate", &WeaponLauncher::fireRate);
    t.field("infiniteAmmo", &WeaponLauncher::infiniteAmmo);
    t.field("magazine", &WeaponLauncher::magazine);
    t.field("reserve", &WeaponLauncher::reserve);
    t.field("reloadTime", &WeaponLauncher::reloadTime);
    t.field("targetTags", &WeaponLauncher::targetTags);
    t.field("lockRange", &WeaponLauncher::lockRange);
    t.field("lockAngle", &WeaponLauncher::lockAngle);
    t.field("explosion", &WeaponLauncher::explosion);
    t.field("sound", &WeaponLauncher::sound);
    t.field("icon", &WeaponLauncher::icon);
    t.field("weaponName", &WeaponLauncher::weaponName);
    t.method("Shoot", &WeaponLauncher::Shoot);
    t.method("Reload", &WeaponLauncher::Reload);
}
