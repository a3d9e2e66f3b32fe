/*
 * Cycles an attacker through choosing a point, running to it and striking a pose there. A selector
 * stores currentDest and raises a pending flag; onFrame runs towards the point and, on arrival,
 * lowers the flag, queues the next selector after a random delay, strikes a pose and plays the
 * shot. The queued selector raises the flag again, which lets the next arrival count. Each path
 * mode has its own flag, and onFrame works with the one for the mode in use.
 */
#include "game/enemies/mobile_attack_enemy_ai.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/nav/nav_agent.h"
#include "game/enemies/clips.h"
#include "game/enemies/mission_link.h"

using namespace eng;
using enemies::Clips;

ENG_COMPONENT(MobileAttackEnemyAI) {
    t.field("attackPoints", &MobileAttackEnemyAI::attackPoints);
    t.field("AttackAnimations", &MobileAttackEnemyAI::AttackAnimations);
    t.field("runAnim", &MobileAttackEnemyAI::runAnim);
    t.field("AttackPointLeastDelay", &MobileAttackEnemyAI::AttackPointLeastDelay);
    t.field("AttackPointMostDelay", &MobileAttackEnemyAI::AttackPointMostDelay);
    t.field("patrolspeed", &MobileAttackEnemyAI::patrolspeed);
    t.field("patrolPointDist", &MobileAttackEnemyAI::patrolPointDist);
    t.field("isLinearPathFollow", &MobileAttackEnemyAI::isLinearPathFollow);
    t.field("fireSound", &MobileAttackEnemyAI::fireSound);
    // These three are started through invoke() by name, so the strings must match the ones used
    // below.
    t.method("SelectRandomAttackPoint", &MobileAttackEnemyAI::SelectRandomAttackPoint);
    t.method("SelectLinearAttackPoint", &MobileAttackEnemyAI::SelectLinearAttackPoint);
    t.method("startFireAudioLoopTrue", &MobileAttackEnemyAI::startFireAudioLoopTrue);
}

void MobileAttackEnemyAI::onStart() {
    navAgent = get<eng::NavAgent>();
    if (eng::NavAgent* a = navAgent.get()) a->speed = patrolspeed;
    invoke(isLinearPathFollow ? "SelectLinearAttackPoint" : "SelectRandomAttackPoint", 0);
    target = eng::find("Player");
    // The flag belongs to the whole mission: ObjectiveAI::onFrame reads it too, so an objective
    // target in the same mission is alerted as well.
    enemies::mission::firstFire() = true;
}

void MobileAttackEnemyAI::SelectRandomAttackPoint() {
    if (attackPoints.empty()) return;
    currentDest = attackPoints[std::size_t(eng::random().range(0, int(attackPoints.size())))];
    getInDestSelection = true;
}

void MobileAttackEnemyAI::SelectLinearAttackPoint() {
    if (nextPoint < int(attackPoints.size())) {
        currentDest = attackPoints[std::size_t(nextPoint)];
        ++nextPoint;
    } else {
        // Past the end only the index is reset and currentDest stays, so the last point is held
        // for one more round: three points give 0, 1, 2, 2, 0.
        nextPoint = 0;
    }
    getInDestSelectionSequential = true;
}

void MobileAttackEnemyAI::shotSound() {
    if (!startFireAudioLoop) return;
    if (enemies::mission::soundOn() && fireSound)
        if (auto* src = get<AudioSource>()) src->playOneShot(fireSound, 2);
    startFireAudioLoop = false;
    // Blocks further shots until the clip has ended plus 0.8 s: a 1.2 s clip gives 2 s, no clip
    // 0.8 s.
    invoke("startFireAudioLoopTrue", (fireSound ? fireSound->length() : 0.0f) + 0.8f);
}

void MobileAttackEnemyAI::onFrame() {
    if (enemies::mission::isGameOver()) return;
    Transform& tr = transform();
    Clips clips = Clips::of(object());
    if (doTurn)
        if (GameObject* p = target.get()) {
            Vec3 to = p->transform().position() - tr.position();
            // Standing on the player gives no direction to look in, so the turn is skipped.
            if (to.sqrLength() > 1e-6f)
                tr.setRotation(slerp(tr.rotation(), Quat::lookRotation(to, Vec3::up()), eng::time().deltaTime * 6));
            // The direction includes the height difference; keeping only the yaw stops him from
            // tilting.
            tr.setEulerAngles({0, tr.eulerAngles().y, 0});
        }
    bool& pending = isLinearPathFollow ? getInDestSelectionSequential : getInDestSelection;
    eng::NavAgent* agent = navAgent.get();
    GameObject* dest = currentDest.get();
    if (dest) {
        float d = distance(tr.position(), dest->transform().position());
        if (d <= patrolPointDist && pending) {
            invoke(isLinearPathFollow ? "SelectLinearAttackPoint" : "SelectRandomAttackPoint",
                   float(eng::random().range(AttackPointLeastDelay, AttackPointMostDelay)));
            // Lowered at once, otherwise every frame spent at the point would queue another
            // selector.
            pending = false;
            if (agent) agent->isStopped = true;
            if (!AttackAnimations.empty()) {
                const std::string& pose = AttackAnimations[std::size_t(eng::random().range(0, int(AttackAnimations.size())))];
                if (clips.has(pose)) clips.crossFade(pose, isLinearPathFollow ? 0.2f : 0.3f);
                else if (isLinearPathFollow) log::info("没事的话不管这个Bug Animation clip not found: " + pose);
                else log::error("没事的话不管这个Bug Animation clip not found: " + pose);
            }
            doTurn = true;
            shotSound();
        } else if (d > patrolPointDist) {
            if (agent) {
                agent->isStopped = false;
                agent->speed = patrolspeed;
                agent->setDestination(dest->transform().position());
            }
            clips.crossFade(runAnim, 0.2f);
            doTurn = false;
        }
    }
    // While pending is set, a hit does not change the destination.
    if (clips.isPlaying(enemies::kHitClip) && !pending) invoke("SelectRandomAttackPoint", 0.1f);
}
