/*
 * Sets off the barrel once and applies the blast to everything near it. BarrelHit reads the
 * barrel's position first, then plays the effects, replaces enemies and the helicopter, lights
 * fires and stops the vehicle, all measured from that point. The barrel's whole root is destroyed
 * last.
 */
#include "game/combat/object_hit.h"

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/flow/pref_keys.h"

using namespace eng;

void ObjectHit::BarrelHit() {
    // Two bullets (or two metal colliders of one bullet) can reach it before it is gone.
    if (exploded_) return;
    // Set before any effect, so a second call during the blast also returns at once.
    exploded_ = true;
    const Vec3 here = transform().position();
    if (explosion) eng::spawn(explosion, here, Quat::identity());
    if (prefkeys::isTrue(prefkeys::SoundOn) && !ExplosionsSounds.empty()) {
        GameObject* player = findWithTag("Player");
        const SoundRef& s = ExplosionsSounds[std::size_t(eng::random().range(0, int(ExplosionsSounds.size())))];
        // The clip plays at the player's position, so distance to the barrel does not fade it;
        // without a player it plays at the barrel.
        audio::playClipAtPoint(s, player ? player->transform().position() : here);
    }
    // Every enemy in range is recorded (the list grows as needed), removed and replaced by a body.
    std::size_t slot = 0;
    for (GameObject* enemy : findAllWithTag("EnemyRoot")) {
        // An enemy at exactly ExplosionRange is spared.
        if (distance(enemy->transform().position(), here) >= ExplosionRange) continue;
        // Entries already in the list are overwritten first: with two entries and three enemies,
        // slots 0 and 1 are reused and the third is appended.
        if (slot < EnemiesInRange.size()) EnemiesInRange[slot] = enemy->ref();
        else EnemiesInRange.push_back(enemy->ref());
        ++slot;
        EnemiesCounter += 1;
        // Position, rotation and scale are copied before the enemy is destroyed, so the rag-doll
        // appears in the same pose and size.
        const Vec3 p = enemy->transform().position();
        const Quat r = enemy->transform().rotation();
        const Vec3 s = enemy->transform().localScale();
        eng::destroy(enemy);
        if (EnemyRagdoll)
            if (GameObject* doll = eng::spawn(EnemyRagdoll, p, r)) doll->transform().setLocalScale(s);
    }
    // The helicopter has its own fixed radius of 15, whatever ExplosionRange is. It is removed
    // even when no wreck template is set.
    if (GameObject* heli = helicopter.get())
        if (distance(heli->transform().position(), here) < 15) {
            const Vec3 p = heli->transform().position();
            const Quat r = heli->transform().rotation();
            eng::destroy(heli);
            if (helicopterPrefab) eng::spawn(helicopterPrefab, p, r);
        }
    for (ObjectRef& f : burninatingGO)
        if (GameObject* o = f.get())
            if (distance(o->transform().position(), here) < ExplosionRange) o->setActive(true);
    // Only the speed changes; the mover component stays on the vehicle.
    if (GameObject* v = vehicleIfAny.get())
        if (distance(v->transform().position(), here) < ExplosionRange)
            if (Component* mover = v->getByTypeName("Waypath")) mover->call("ChangeSpeed", Value(0.0f));
    if (DestructionPrefab) eng::spawn(DestructionPrefab, here, Quat::identity());
    // This object is destroyed by itself, since it need not sit under the barrel's root.
    if (GameObject* t = targetRotatingGO.get()) eng::destroy(t);
    eng::destroy(&object().root());
}

ENG_COMPONENT(ObjectHit) {
    t.field("explosion", &ObjectHit::explosion);
    t.field("ExplosionsSounds", &ObjectHit::ExplosionsSounds);
    t.field("ExplosionRange", &ObjectHit::ExplosionRange);
    t.field("EnemiesInRange", &ObjectHit::EnemiesInRange);
    t.field("EnemyRagdoll", &ObjectHit::EnemyRagdoll);
    t.field("helicopter", &ObjectHit::helicopter);
    t.field("helicopterPrefab", &ObjectHit::helicopterPrefab);
    t.field("burninatingGO", &ObjectHit::burninatingGO);
    t.field("vehicleIfAny", &ObjectHit::vehicleIfAny);
    t.field("DestructionPrefab", &ObjectHit::DestructionPrefab);
    t.field("targetRotatingGO", &ObjectHit::targetRotatingGO);
    t.method("BarrelHit", &ObjectHit::BarrelHit);
}
