/*
 * Switches an enemy's behaviour by enabling one component and disabling another.
 * ActiveEnemyAISwitcher waits for its trigger, enables the EnemyAISwitcher beside it and turns
 * itself off. EnemyAISwitcher applies OnlyOneTimeSwitchAI each frame, and a timed call may flip
 * that flag. ActivateAI acts on another object, the enemy held in endPoint.
 */
#include "game/enemies/ai_switchers.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/enemies/enemy_patrol_ai.h"
#include "game/enemies/mission_link.h"
#include "game/enemies/mobile_attack_enemy_ai.h"
#include "game/enemies/waypath.h"

using namespace eng;

ENG_COMPONENT(EnemyAISwitcher) {
    t.field("OnlyOneTimeSwitchAI", &EnemyAISwitcher::OnlyOneTimeSwitchAI);
    t.field("BothAIAlternateSwitch", &EnemyAISwitcher::BothAIAlternateSwitch);
    t.field("AIswitchMinTime", &EnemyAISwitcher::AIswitchMinTime);
    t.field("AIswitchMaxTime", &EnemyAISwitcher::AIswitchMaxTime);
    t.method("AlternateAIswitch", &EnemyAISwitcher::AlternateAIswitch);
}

void EnemyAISwitcher::onStart() {
    if (BothAIAlternateSwitch) invoke("AlternateAIswitch", eng::random().range(AIswitchMinTime, AIswitchMaxTime));
}

void EnemyAISwitcher::AlternateAIswitch() {
    // Each flip books the next with a fresh wait, by default between 5 and 10 s, so the
    // alternation keeps going.
    invoke("AlternateAIswitch", eng::random().range(AIswitchMinTime, AIswitchMaxTime));
    OnlyOneTimeSwitchAI = !OnlyOneTimeSwitchAI;
}

void EnemyAISwitcher::onFrame() {
    auto* patrol = get<EnemypetrolAI>();
    auto* mobile = get<MobileAttackEnemyAI>();
    if (OnlyOneTimeSwitchAI) {
        // Until the first shot neither behaviour is touched. An enemy without the mobile attacker
        // keeps its patrol, as it would otherwise be left with neither.
        if (mobile && enemies::mission::firstFire()) {
            if (patrol) patrol->setEnabled(false);
            mobile->setEnabled(true);
        }
        return;
    }
    // Applied again every frame, so a change made to either behaviour elsewhere does not last
    // while this branch runs.
    if (patrol) patrol->setEnabled(true);
    if (mobile) mobile->setEnabled(false);
}

ENG_COMPONENT(ActiveEnemyAISwitcher) {
    t.field("myAIswitcher", &ActiveEnemyAISwitcher::myAIswitcher);
    t.field("WantToSwitchBtwAIs", &ActiveEnemyAISwitcher::WantToSwitchBtwAIs);
    t.field("firstPointToReach", &ActiveEnemyAISwitcher::firstPointToReach);
}

void ActiveEnemyAISwitcher::onStart() {
    if (!WantToSwitchBtwAIs) {
        setEnabled(false);
        return;
    }
    myAIswitcher = get<EnemyAISwitcher>();
}

void ActiveEnemyAISwitcher::onFrame() {
    bool go = false;
    // With a point set only arrival within 2.2 counts, and the first shot is not looked at;
    // without one the first shot is the trigger.
    if (GameObject* p = firstPointToReach.get())
        go = distance(transform().position(), p->transform().position()) <= 2.2f;
    else
        go = enemies::mission::firstFire();
    if (!go) return;
    if (EnemyAISwitcher* s = myAIswitcher.get()) s->setEnabled(true);
    setEnabled(false);
}

ENG_COMPONENT(ActivateAI) { t.field("endPoint", &ActivateAI::endPoint); }

void ActivateAI::onFrame() {
    GameObject* enemy = endPoint.get();
    if (!enemy) return;
    // Measured from this component's own object, which marks the place the enemy has to come near.
    if (distance(transform().position(), enemy->transform().position()) >= 3.7f) return;
    if (auto* ai = enemy->get<EnemypetrolAI>()) ai->setEnabled(true);
    if (auto* w = enemy->get<Waypath>()) {
        w->ChangeSpeed(0);
        eng::destroy(w);
    }
    eng::destroy(this);
}
