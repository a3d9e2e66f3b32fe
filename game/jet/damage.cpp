/*
 * Carries a hit from damage to death and payout. ApplyDamage starts return fire, lowers HP and, at
 * zero or below, calls the death hooks and then Dead. Two separate rewards follow: EnemyDead adds
 * score through GameManager only for a killer with a PlayerManager, while Dead adds cash by object
 * name whoever made the kill. GameManager keeps the totals and passes the mission's end to GameUI.
 */
#include "game/jet/damage.h"

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "game/flow/pref_keys.h"
#include "game/jet/flight_screen.h"
#include "game/jet/weapons.h"

using namespace eng;
using namespace prefkeys;

// ---- EnemyDead ----------------------------------------------------------------------------------

void EnemyDead::OnDead(ObjectRef killer) {
    GameObject* k = killer.get();
    if (!k || !k->get<PlayerManager>()) return;  // deaths by other causes score nothing
    if (GameManager* gm = world().findComponent<GameManager>()) gm->AddScore(ScoreAdd);
}

ENG_COMPONENT(EnemyDead) { t.field("ScoreAdd", &EnemyDead::ScoreAdd); }
ENG_COMPONENT(FlightOnDead) {}
ENG_COMPONENT(PlayerManager) {}

// ---- DamageManager ------------------------------------------------------------------------------

int DamageManager::rewardFor(const std::string& name) {
    if (name == "FighterAI(Clone)") return 1000;
    if (name == "Mi24") return 800;
    if (name == "turretsmisile") return 500;
    if (name == "turretsrocket" || name == "minijeep" || name == "APC" || name == "AntiAircraftGun") return 250;
    if (name == "Tents" || name == "OilTank" || name == "VEHICLE_SUV" || name == "WoodenWatchTower1") return 100;
    return 0;
}

void DamageManager::onEnable() {
    // A target assigned in the scene is kept; the player is only the fallback.
    if (!Target) Target = findWithTag("Player");
}

void DamageManager::ApplyDamage(int damage, ObjectRef killer) {
    // Retaliation: a target with a launcher of its own shoots back for three seconds.
    if (!object().compareTag("Player")) {
        if (WeaponLauncher* w = object().getInChildren<WeaponLauncher>()) {
            retaliation_ = w;
            // Hits during a burst neither stack a second one nor lengthen the first, which ends 3
            // s after it began. This block comes before the death check, so even a fatal hit draws
            // an immediate shot.
            if (!isInvoking("attack")) {
                attack();
                invokeRepeating("attack", 0.5f, 0.5f);
                invoke("stopAttack", 3);
            }
        }
    }
    if (HP < 0 || dead_) return;  // already dying: one death, one reward
    if (!HitSound.empty()) {
        // "sound" is the jet menu's effect volume (a float); an absent key means full volume.
        float volume = has(prefkeys::sound) ? read(prefkeys::sound) : 1.0f;
        // Either setting can silence the hit: a volume of zero or a switch that reads False.
        if (volume > 0 && read(SoundOn) != False)
            audio::playClipAtPoint(HitSound[eng::random().range(0, int(HitSound.size()))], transform().position(), volume);
    }
    HP -= damage;
    // With HP 100 and hits of 30, HP goes 70, 40, 10, -20 and the fourth hit kills.
    if (HP <= 0) {
        // The hooks run first, while the object is still whole. Calling Dead directly by name
        // skips them, so it pays cash but adds no score.
        for (FlightOnDead* h : object().getAll<FlightOnDead>()) h->OnDead(killer);
        Dead();
    }
}

void DamageManager::attack() {
    // The launcher may be gone by the time a repeated shot comes due. Aim goes to Target, not to
    // the killer of the hit that started the burst.
    WeaponLauncher* w = retaliation_.get();
    if (!w) return;
    // The launcher turns on its attacker before it fires; it would shoot into the void otherwise.
    if (GameObject* t = Target.get()) w->transform().lookAt(t->transform().position());
    w->Shoot();
}

// Ending the repeat also makes isInvoking false, so the next hit can start a new burst.
void DamageManager::stopAttack() { cancelInvoke("attack"); }

void DamageManager::Dead() {
    if (dead_) return;
    // Set before anything else, so a second call cannot spawn the effect or pay the reward twice.
    // It matters most for the player's jet, which is not destroyed.
    dead_ = true;
    if (Effect) {
        if (GameObject* e = spawn(Effect, transform().position(), Quat::identity())) {
            Rigidbody* mine = object().get<Rigidbody>();
            // The effect takes over the target's motion when both have a body, so it carries on
            // along the same path instead of hanging in place.
            if (Rigidbody* theirs = e->get<Rigidbody>(); mine && theirs) theirs->velocity = mine->velocity;
            destroy(e, 3);
        }
    }
    if (int r = rewardFor(object().name())) write(prefkeys::cash, read(prefkeys::cash) + r);
    // The player's jet stays in the scene (its camera rides on it); the mission rules end the run.
    if (object().compareTag("Player")) return;
    destroy(&object());
}

ENG_COMPONENT(DamageManager) {
    t.field("HP", &DamageManager::HP);
    t.field("HitSound", &DamageManager::HitSound);
    t.field("Effect", &DamageManager::Effect);
    t.field("Target", &DamageManager::Target);
    t.field("radius", &DamageManager::radius);
    t.method("ApplyDamage", &DamageManager::applyDamageByName);
    t.method("Dead", &DamageManager::Dead);
    t.method("attack", &DamageManager::attack);
    t.method("stopAttack", &DamageManager::stopAttack);
}

// ---- GameManager --------------------------------------------------------------------------------

void GameManager::onStart() {
    Score = 0;
    Killed = 0;
}

void GameManager::AddScore(int score) {
    // Each call counts as one kill, whatever the score, so it should not be used for bonus points
    // alone.
    Score += score;
    Killed += 1;
}

void GameManager::GameOver() {
    if (GameUI* ui = world().findComponent<GameUI>()) ui->Mode = 1;
}

void GameManager::GameWon() {
    if (GameUI* ui = world().findComponent<GameUI>()) {
        // Both endings open the same screen through Mode 1; won is set first and is what tells
        // them apart.
        ui->won = true;
        ui->Mode = 1;
    }
}

ENG_COMPONENT(GameManager) {
    t.field("Score", &GameManager::Score);
    t.field("Killed", &GameManager::Killed);
    t.method("AddScore", &GameManager::AddScore);
    t.method("GameOver", &GameManager::GameOver);
    t.method("GameWon", &GameManager::GameWon);
}
