/*
 * Small components for shots and debris: one hides an image a second after it is shown, one kicks
 * a body when it starts, and the bullets act on what they meet before destroying themselves.
 * BulletDamage reaches the player by two routes, a forward ray each late frame and a physical
 * contact, and both go through hitPlayer(), which enables the health handler.
 */
#include "game/combat/small_effects.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/graphic.h"
#include "game/combat/shot_rays.h"

using namespace eng;

// ---- HitTexof -----------------------------------------------------------------------------------

Component* HitTexof::watched() {
    GameObject* o = image ? image.get() : &object();
    return o ? o->get<ui::Image>() : nullptr;
}

void HitTexof::onFrame() {
    Component* img = watched();
    // `armed` stays set from the first sight of the image until dis() runs, so one timer is
    // pending at a time; without it every frame would queue another.
    if (img && img->isActiveAndEnabled() && !armed) {
        armed = true;
        invoke("dis", 1);
    }
}

void HitTexof::dis() {
    if (Component* img = watched()) img->setEnabled(false);
    // Cleared even if the image is gone, so the next showing can start a new timer.
    armed = false;
}

// ---- AddForce -----------------------------------------------------------------------------------

static Vec3 randomWithin(Vec3 range) {
    Random& r = eng::random();
    // Each component is a half-width: {2, 0, 5} gives x within ±2, y of 0 and z within ±5.
    return {r.range(-range.x, range.x), r.range(-range.y, range.y), r.range(-range.z, range.z)};
}

void AddForce::onStart() {
    // Push() overwrites Force and TurqueForce with its random picks, so the ranges are saved
    // first. Otherwise the delayed push would draw from the first result: a range of 10 that gave
    // 3 would shrink to ±3.
    forceRange_ = Force;
    torqueRange_ = TurqueForce;
    Push();
    if (isDelayed) invoke("Push", 0.2f);
}

void AddForce::Push() {
    if (RandomForce) Force = randomWithin(forceRange_);
    if (RandomTurque) TurqueForce = randomWithin(torqueRange_);
    combat::addForce(object(), Force);
    combat::addTorque(object(), TurqueForce);
}

// ---- BulletDamage -------------------------------------------------------------------------------

Component* BulletDamage::HHScript() const {
    GameObject* o = healthHandler_.get();
    return o ? o->getByTypeName("HealthHandler") : nullptr;
}

void BulletDamage::onCreate() {
    healthHandler_ = find("HealthHandler");
    thisBulletHit = false;
}

void BulletDamage::onStart() {
    GameObject* player = find("Player");
    if (!player) {
        log::info("playerObj为空");
        return;
    }
    transform().lookAt(player->transform().position());
}

void BulletDamage::hitPlayer() {
    if (Component* hh = HHScript()) hh->setEnabled(true);
    thisBulletHit = true;
}

void BulletDamage::onLateFrame() {
    combat::ShotHit hit;
    fwd = transform().forward();
    // Only the closest collider within 30 units counts, so a nearer obstacle shields the player.
    // The name tested is that of the collider's own object, not of its root.
    if (combat::raycast(transform().position(), fwd, hit, 30) && hit.object && hit.object->name() == "Player") {
        hitPlayer();
        eng::destroy(&object());
    }
}

void BulletDamage::onContact(const Contact& c) {
    GameObject* other = c.other.get();
    // The collider's own object may carry a different tag from `other`, so it comes first; `other`
    // is the fallback, and with neither the tag is empty and matches no surface.
    const std::string colliderTag = c.otherCollider ? c.otherCollider->object().tag() : (other ? other->tag() : "");
    if (other && other->name() == "Player") hitPlayer();
    if (colliderTag == "Concrete" && concreteHit) eng::spawn(concreteHit, c.point, Quat::identity());
    else if (colliderTag == "RedRock" && redRockHit) eng::spawn(redRockHit, c.point, Quat::identity());
    if (other && other->name() == "Prisoner") other->send("ApplyDamage", Value(damageAmount));
    eng::destroy(&object());
}

// ---- Bullet and rotatebullet --------------------------------------------------------------------

void Bullet::onStart() { eng::destroy(&object(), 5); }

void Bullet::onContact(const Contact& c) {
    GameObject* other = c.other.get();
    const std::string tag = c.otherCollider ? c.otherCollider->object().tag() : (other ? other->tag() : "");
    // Returns before any effect, so the bullet survives touching "arms" and can still hit
    // something else.
    if (tag == "arms") return;
    GameObject* boom = miniExplosion ? eng::spawn(miniExplosion, c.point, transform().rotation()) : nullptr;
    if (tag == "cub" && other) eng::destroy(other);
    // The explosion is a separate object that outlives the bullet, so it gets its own removal
    // after one second.
    if (boom) eng::destroy(boom, 1);
    eng::destroy(&object());
}

void rotatebullet::onFrame() { transform().rotate({0, 0, 10}); }

// ---- registration -------------------------------------------------------------------------------

ENG_COMPONENT(HitTexof) {
    t.field("image", &HitTexof::image);
    // Registered under the same name that onFrame() passes to invoke(), so the two strings must
    // change together.
    t.method("dis", &HitTexof::dis);
}
ENG_COMPONENT(AddForce) {
    t.field("Force", &AddForce::Force);
    t.field("TurqueForce", &AddForce::TurqueForce);
    t.field("RandomForce", &AddForce::RandomForce);
    t.field("RandomTurque", &AddForce::RandomTurque);
    t.field("isDelayed", &AddForce::isDelayed);
    t.method("Push", &AddForce::Push);
}
ENG_COMPONENT(BulletDamage) {
    t.field("damageAmount", &BulletDamage::damageAmount);
    t.field("concreteHit", &BulletDamage::concreteHit);
    t.field("redRockHit", &BulletDamage::redRockHit);
    t.field("metalHitEffect", &BulletDamage::metalHitEffect);
    t.field("woodHitEffect", &BulletDamage::woodHitEffect);
    t.field("snowHitEffect", &BulletDamage::snowHitEffect);
}
ENG_COMPONENT(Bullet) { t.field("miniExplosion", &Bullet::miniExplosion); }
ENG_COMPONENT(rotatebullet) {}
