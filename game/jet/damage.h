// Hit points, rewards and retaliation of every target in the jet mode (DamageManager), its death
// hooks (FlightOnDead, EnemyDead), the marker of the player's shots (PlayerManager) and the score
// counter (GameManager).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/registry.h"
#include "engine/data/assets.h"

class WeaponLauncher;

/// Death hook of a flying target, told before it dies; does nothing by itself.
class FlightOnDead : public eng::Component {
public:
    virtual void OnDead(eng::ObjectRef killer) {}
};

/// Scores the kill when the player's shot made it.
class EnemyDead : public FlightOnDead {
public:
    int ScoreAdd = 250;
    void OnDead(eng::ObjectRef killer) override;
};

/// On the player's jet: what its projectiles carry as their killer.
class PlayerManager : public eng::Component {};

class DamageManager : public eng::Component {
public:
    int HP = 100;
    std::vector<eng::SoundRef> HitSound;
    eng::TemplateRef Effect;
    eng::ObjectRef Target;
    float radius = 6;  ///< how near a projectile must pass to hit it

    void onEnable() override;
    void ApplyDamage(int damage, eng::ObjectRef killer);
    /// The by-name form (scheduled calls and bindings carry one argument): no killer.
    void applyDamageByName(int damage) { ApplyDamage(damage, eng::ObjectRef()); }
    void Dead();
    void attack();
    void stopAttack();
    bool dead() const { return dead_; }
    /// The reward "cash" gets when an object of this name dies (0 for names not in the table).
    static int rewardFor(const std::string& name);

private:
    bool dead_ = false;
    eng::Ref<WeaponLauncher> retaliation_;
};

/// The jet mission's score counter.
class GameManager : public eng::Component {
public:
    int Score = 0;
    int Killed = 0;
    void onStart() override;
    void AddScore(int score);
    /// Shows the game-over screen of the heads-up display; `won` tells a cleared mission.
    void GameOver();
    void GameWon();
};
