/*
 * Independent components that bring enemies in or swap them as others die. Some poll the mission's
 * count of living enemies, some wait for a reference to turn empty when its object is destroyed,
 * one acts on its own destruction and one does its whole swap at start. Soldiers already placed
 * are activated or have their AI enabled, while others are spawned from templates.
 */
#include "game/enemies/reinforcements.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/enemies/enemy_patrol_ai.h"
#include "game/enemies/mission_link.h"
#include "game/enemies/waypath.h"

using namespace eng;
namespace m = enemies::mission;

// ---- SoldierActivation --------------------------------------------------------------------------

ENG_COMPONENT(SoldierActivation) {
    t.field("enemiesFirstActivation", &SoldierActivation::enemiesFirstActivation);
    t.field("nextInstantiator", &SoldierActivation::nextInstantiator);
}

// The threshold hangs on the object's exact name, so renaming the object in the scene changes its
// behaviour. The result -1 marks an unknown name, for which onFrame does nothing.
int SoldierActivation::thresholdFor(const std::string& name) {
    if (name == "First 3 Instantiater") return 6;
    if (name == "second 3 Instantiater") return 4;
    return -1;
}

void SoldierActivation::onFrame() {
    int at = thresholdFor(object().name());
    if (at < 0 || m::enemyRoots() > at) return;
    for (ObjectRef& e : enemiesFirstActivation)
        if (GameObject* o = e.get()) o->setActive(true);
    // Hands over to the next stage before removing itself: the first stage fires at 6 or fewer
    // living enemies, and the second, once active, waits for 4 or fewer.
    if (GameObject* n = nextInstantiator.get()) n->setActive(true);
    eng::destroy(&object());
}

// ---- InfiniteEnemyInstantiator ------------------------------------------------------------------

int InfiniteEnemyInstantiator::InstempNum = 0;
// InstempNum is shared by all instances, so it needs a reset that does not depend on any one of
// them.
static const bool instempReset = registerStaticReset([] { InfiniteEnemyInstantiator::InstempNum = 0; });

ENG_COMPONENT(InfiniteEnemyInstantiator) {
    t.field("MoverEnemy", &InfiniteEnemyInstantiator::MoverEnemy);
    t.field("positions", &InfiniteEnemyInstantiator::positions);
}

void InfiniteEnemyInstantiator::onFrame() {
    // Creates three empty slots on the first frame; later calls change nothing, and the references
    // are kept.
    EnemyInstantiated.resize(3);
    for (int i = 0; i < 3; ++i)
        if (!EnemyInstantiated[std::size_t(i)]) {
            // The lowest empty slot wins: with slots 0 and 2 alive and 1 dead, the next spawn uses
            // template and position 1.
            InstempNum = i;
            break;
        }
    // Each frame spawns at most one enemy, and none while three or more are counted.
    if (m::enemyRoots() > 2) return;
    std::size_t k = std::size_t(InstempNum);
    // Three templates and three positions are the set-up; a shorter list brings nobody in.
    if (k >= MoverEnemy.size() || k >= positions.size() || !MoverEnemy[k] || !positions[k]) return;
    GameObject* proto = MoverEnemy[k].get();
    GameObject* e = eng::world().spawn(*proto, positions[k]->transform().position(), proto->transform().rotation());
    EnemyInstantiated[k] = e;
    e->setActive(true);
    // The advance matters only while all three slots are filled; otherwise the search above
    // overwrites it on the next frame.
    InstempNum = (InstempNum + 1) % 3;
}

// ---- NewEnemyActivator --------------------------------------------------------------------------

ENG_COMPONENT(NewEnemyActivator) {
    t.field("activationAfterDeath", &NewEnemyActivator::activationAfterDeath);
    t.field("enemyToBeReplaced", &NewEnemyActivator::enemyToBeReplaced);
    t.field("replaceWithEnemy", &NewEnemyActivator::replaceWithEnemy);
    t.field("SetActiveTrue", &NewEnemyActivator::SetActiveTrue);
}

void NewEnemyActivator::onFrame() {
    if (!activationAfterDeath) return;
    // The lists are paired by index. Without SetActiveTrue only the first two pairs are watched.
    std::size_t n = SetActiveTrue ? enemyToBeReplaced.size() : std::min<std::size_t>(2, enemyToBeReplaced.size());
    for (std::size_t i = 0; i < n; ++i) {
        // An entry still alive is skipped, while one that was never set counts as dead. The check
        // repeats each frame, so a replacement switched off later is switched on again.
        if (enemyToBeReplaced[i] || i >= replaceWithEnemy.size()) continue;
        GameObject* r = replaceWithEnemy[i].get();
        if (!r) continue;
        // Either wakes a whole inactive object, or enables just the AI of the replacement.
        if (SetActiveTrue) r->setActive(true);
        else if (auto* ai = r->get<EnemypetrolAI>()) ai->setEnabled(true);
    }
}

// ---- ActivateMeAfterEnemyDeath ------------------------------------------------------------------

ENG_COMPONENT(ActivateMeAfterEnemyDeath) { t.field("deathAwaitedEnemy", &ActivateMeAfterEnemyDeath::deathAwaitedEnemy); }

void ActivateMeAfterEnemyDeath::onFrame() {
    if (done_ || deathAwaitedEnemy) return;
    // The component lives for another second after this, so the flag stops later frames from
    // repeating the work. Only the component is destroyed, not the soldier.
    done_ = true;
    if (auto* ai = get<EnemypetrolAI>()) ai->setEnabled(true);
    eng::destroy(this, 1);
}

// ---- TurnEnemiesOn ------------------------------------------------------------------------------

ENG_COMPONENT(TurnEnemiesOn) { t.field("TurnItOn", &TurnEnemiesOn::TurnItOn); }

// Uses its own destruction as the signal; references that are already empty are skipped.
void TurnEnemiesOn::onDestroy() {
    for (ObjectRef& r : TurnItOn)
        if (GameObject* o = r.get()) o->setActive(true);
}

// ---- ChildEnemyDeathCode ------------------------------------------------------------------------

ENG_COMPONENT(ChildEnemyDeathCode) {
    t.field("enemyToBeDestroyed", &ChildEnemyDeathCode::enemyToBeDestroyed);
    t.field("DeadBodyReplacement", &ChildEnemyDeathCode::DeadBodyReplacement);
    t.field("myScale", &ChildEnemyDeathCode::myScale);
    t.field("stopTank", &ChildEnemyDeathCode::stopTank);
    t.field("bloodPrefab", &ChildEnemyDeathCode::bloodPrefab);
}

void ChildEnemyDeathCode::onStart() {
    GameObject* enemy = enemyToBeDestroyed.get();
    // With no enemy set nothing else happens either: no body, no blood and no tank stop.
    if (!enemy) return;
    myScale = enemy->transform().localScale();
    Vec3 pos = enemy->transform().position();
    Quat rot = enemy->transform().rotation();
    eng::destroy(enemy);  // at the end of the frame: its pose is still readable now
    if (GameObject* body = DeadBodyReplacement.get()) {
        GameObject* copy = eng::world().spawn(*body, pos, rot);
        // Spawning takes only position and rotation, so the enemy's scale is copied over
        // separately.
        copy->transform().setLocalScale(myScale);
        eng::destroy(copy, 0.1f);
    }
    if (GameObject* blood = bloodPrefab.get()) {
        // Raised 1.5 units above the enemy's origin, so that the effect does not start at its
        // pivot.
        GameObject* fx = eng::world().spawn(*blood, pos + Vec3{0, 1.5f, 0}, rot);
        bloodEffect = fx;
        eng::destroy(fx, 0.5f);
    }
    if (stopTank)
        if (auto* w = get<Waypath>()) w->ChangeSpeed(0);
}
