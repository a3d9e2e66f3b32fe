/*
 * Plays out the hostage's fate from a single delayed decision. onFrame waits for the first shot
 * and queues StartPerformance, which looks at the guard and either lets the hostage hide or
 * replaces him with a body. The failure object is activated only from onDestroy, so each way of
 * removing the hostage ends in the same place.
 */
#include "game/enemies/level7_hostage_ai.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/enemies/clips.h"
#include "game/enemies/enemy_patrol_ai.h"
#include "game/enemies/mission_link.h"

using namespace eng;
using enemies::Clips;

ENG_COMPONENT(Level7HostageAI) {
    t.field("hostageHidingAnim", &Level7HostageAI::hostageHidingAnim);
    t.field("myEnemy", &Level7HostageAI::myEnemy);
    t.field("muzzleFlashOfEnemy", &Level7HostageAI::muzzleFlashOfEnemy);
    t.field("flashPos", &Level7HostageAI::flashPos);
    t.field("myRagdoll", &Level7HostageAI::myRagdoll);
    t.field("bloodProjector", &Level7HostageAI::bloodProjector);
    t.field("myBlood", &Level7HostageAI::myBlood);
    t.field("OneTimeShoot", &Level7HostageAI::OneTimeShoot);
    t.field("EnemyLookRightAnim", &Level7HostageAI::EnemyLookRightAnim);
    t.field("EnemyPointingTowardHostage", &Level7HostageAI::EnemyPointingTowardHostage);
    t.field("Level7HostageMissionFailScenario", &Level7HostageAI::Level7HostageMissionFailScenario);
    t.method("StartPerformance", &Level7HostageAI::StartPerformance);
    t.method("StartLookRight", &Level7HostageAI::StartLookRight);
    t.method("PlayPointingAnim", &Level7HostageAI::PlayPointingAnim);
}

void Level7HostageAI::onStart() {
    // Only reports the gap; the other methods check these references again. With no guard set,
    // StartPerformance takes the branch in which the hostage lives.
    if (!myEnemy || !Level7HostageMissionFailScenario)
        log::error("Level7HostageAI on \"" + object().name() + "\": myEnemy or Level7HostageMissionFailScenario is not set");
}

void Level7HostageAI::onFrame() {
    if (OneTimeShoot && enemies::mission::firstFire()) {
        // Cleared before queueing, so one performance is scheduled however many frames firstFire()
        // stays true. The field is registered, so a scene that sets it to false turns the shooting
        // off.
        OneTimeShoot = false;
        invoke("StartPerformance", 2);
    }
}

void Level7HostageAI::StartPerformance() {
    GameObject* guard = myEnemy.get();
    // A guard whose destruction has been requested can still be reached through the reference, yet
    // must not shoot any more.
    if (!guard || guard->destroyRequested()) {
        // The player was quicker than the guard.
        Clips c = Clips::of(object());
        c.stopAll();
        c.play(hostageHidingAnim);
        return;
    }
    if (GameObject* at = flashPos.get(); at && muzzleFlashOfEnemy) eng::spawn(muzzleFlashOfEnemy, at->transform().position(), at->transform().rotation());
    if (GameObject* b = myBlood.get()) b->setActive(true);
    if (GameObject* b = bloodProjector.get()) b->setActive(true);
    // The body takes the hostage's position and rotation, so it has to be spawned before he is
    // destroyed.
    if (myRagdoll) eng::spawn(myRagdoll, transform().position(), transform().rotation());
    releaseGuard();
    eng::destroy(&object());
}

// The guard looks right, then points at the hostage 1 s later. Each step fetches him anew, because
// he may be gone by the second.
void Level7HostageAI::StartLookRight() {
    if (GameObject* guard = myEnemy.get()) Clips::of(*guard).play(EnemyLookRightAnim);
    invoke("PlayPointingAnim", 1);
}

void Level7HostageAI::PlayPointingAnim() {
    if (GameObject* guard = myEnemy.get()) Clips::of(*guard).play(EnemyPointingTowardHostage);
}

// Runs twice when the guard shoots, directly and again from onDestroy; if the player kills the
// hostage, only the second call happens.
void Level7HostageAI::releaseGuard() {
    GameObject* guard = myEnemy.get();
    if (!guard || guard->destroyRequested()) return;
    if (auto* ai = guard->get<EnemypetrolAI>()) ai->setEnabled(true);
}

// The hostage is gone, whoever shot him. A scene being unloaded takes the failure object with it:
// nothing is started then.
void Level7HostageAI::onDestroy() {
    GameObject* fail = Level7HostageMissionFailScenario.get();
    if (fail && !fail->destroyRequested()) fail->setActive(true);
    releaseGuard();
}
