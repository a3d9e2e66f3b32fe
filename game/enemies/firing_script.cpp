/*
 * Decides when an enemy may shoot and spawns the bullet, flash and sound. The AI components enable
 * and disable it and play the clips; this code reads clip progress to time the shot. Two gates
 * limit the rate: allowFire, reopened by a delayed call, a clip's loop or disabling, and nextFire,
 * a plain time limit. The late frame aims the firing point, and launch uses that direction on a
 * following frame.
 */
#include "game/enemies/firing_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/clips.h"
#include "game/enemies/enemy_patrol_ai.h"
#include "game/enemies/mission_link.h"
#include "game/enemies/mobile_attack_enemy_ai.h"

using namespace eng;

ENG_COMPONENT(FiringScript) {
    t.field("bulletFiredPos", &FiringScript::bulletFiredPos);
    t.field("BulletPrefab", &FiringScript::BulletPrefab);
    t.field("FireEffectPrefab", &FiringScript::FireEffectPrefab);
    t.field("fireRate", &FiringScript::fireRate);
    t.field("nextFire", &FiringScript::nextFire);
    t.field("fireSounds", &FiringScript::fireSounds);
    t.field("fireAnimation", &FiringScript::fireAnimation);
    t.method("AllowFireNow", &FiringScript::AllowFireNow);
}

void FiringScript::setUp() {
    setUp_ = true;
    // The patrol's clip replaces the scene's fireAnimation, so both components test and play the
    // same one.
    if (auto* patrol = get<EnemypetrolAI>()) fireAnimation = patrol->fireAnim;
    else log::info("EnemypetrolAI component missing, using default animation");
    // Replaces any fireRate from the scene; it is drawn once and kept for the life of the
    // component.
    fireRate = float(eng::random().range(2, 5));  // 2, 3 or 4 whole seconds
    allowFire = false;
    invoke("AllowFireNow", 2);
    auto* mobile = get<MobileAttackEnemyAI>();
    // Without attack clips this repeats fireAnimation, so the mobile test in onFrame never looks
    // up an unset clip.
    fireAnimationOfMobileAI = mobile && !mobile->AttackAnimations.empty() ? mobile->AttackAnimations[0] : fireAnimation;
}

void FiringScript::onEnable() {
    PlayerPos = eng::find("Player");
    if (!setUp_) setUp();
}

// Reopens the gate for the next enabling, which then waits only for nextFire and the clip tests.
void FiringScript::onDisable() { allowFire = true; }

void FiringScript::onFrame() {
    enemies::Clips clips = enemies::Clips::of(object());
    // The fire clip loops: each time round it may shoot again.
    if (clips.normalizedTime(fireAnimation) > 1) {
        // The clip's time does not wrap by itself; left above 1, it would reopen the gate on every
        // frame.
        clips.setNormalizedTime(fireAnimation, 0);
        allowFire = true;
    }
    double now = eng::time().time;
    if (!(now > nextFire && allowFire && !clips.isPlaying(enemies::kHideClip) && !clips.isPlaying(enemies::kHitClip)))
        return;
    // The turn is spent even if neither clip has passed 0.15 and no bullet leaves. With fireRate
    // 3, an attempt at 10 s bars the next until after 13 s, even if the clip loops sooner.
    allowFire = false;
    invoke("AllowFireNow", fireRate);
    bool standingShot = clips.isPlaying(fireAnimation) && clips.normalizedTime(fireAnimation) > 0.15f;
    bool mobileShot = clips.isPlaying(fireAnimationOfMobileAI) && clips.normalizedTime(fireAnimationOfMobileAI) > 0.15f;
    if (standingShot || mobileShot) launch();
    nextFire = float(now) + fireRate;
}

void FiringScript::launch() {
    GameObject* from = bulletFiredPos.get();
    if (!from) return;
    Vec3 at = from->transform().position();
    // Counts shots even when no bullet prefab is set; the flash and sound do not depend on the
    // prefab either.
    ++shotsFired;
    if (GameObject* proto = BulletPrefab.get()) {
        GameObject* bullet = eng::world().spawn(*proto, at, Quat::identity());
        float push = enemies::mission::sceneName() == "Level8" ? 2000.0f : 1500.0f;
        bullet->transform().setRotation(from->transform().rotation());
        if (auto* body = bullet->get<Rigidbody>()) body->addForce(from->transform().forward() * push);
        eng::destroy(bullet, 5);  // a miss into the open sky strikes nothing
    }
    if (GameObject* flashProto = FireEffectPrefab.get()) {
        GameObject* flash = eng::world().spawn(*flashProto, at, flashProto->transform().rotation());
        if (GameObject* p = PlayerPos.get()) flash->transform().lookAt(p->transform().position());
    }
    if (enemies::mission::soundOn() && !enemies::mission::isGameOver() && !fireSounds.empty())
        if (auto* src = get<AudioSource>())
            src->playOneShot(fireSounds[std::size_t(eng::random().range(0, int(fireSounds.size())))], 2);
}

void FiringScript::onLateFrame() {
    GameObject* from = bulletFiredPos.get();
    if (!from) return;
    // PlayerPos is looked up only in onEnable, so a player created later is aimed at after the
    // next enabling.
    if (GameObject* p = PlayerPos.get()) from->transform().lookAt(p->transform().position());
    else if (!warnedNoPlayer_) {
        warnedNoPlayer_ = true;  // once, not every frame of the mission
        log::warning("FiringScript on \"" + object().name() + "\": no player to aim at");
    }
}
