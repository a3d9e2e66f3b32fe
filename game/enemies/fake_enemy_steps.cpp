/*
 * Four independent components that each make one small change to an object; the two with a done
 * flag act on their first enabling only.
 */
#include "game/enemies/fake_enemy_steps.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

using namespace eng;

void deleteFakeEnemy::onCreate() {
    if (GameObject* f = myFake.get()) eng::destroy(f);
}

void SetMyFakeEnemyFalse::onEnable() {
    if (done_) return;
    done_ = true;
    if (GameObject* f = MyFakeEnemy.get()) f->setActive(false);
}

void ImpEnemyTasks::onEnable() {
    if (done_) return;
    done_ = true;
    object().setParent(nullptr, true);
}

void MoveFromPoint::onFrame() {
    Transform& t = transform();
    // At normal speed each frame covers 1% of the remaining way: from 10 units off, 0.1 and then
    // 0.099, so the approach keeps slowing.
    t.setPosition(lerp(t.position(), movetothisPoint, time().timeScale * 0.01f));
}

ENG_COMPONENT(deleteFakeEnemy) { t.field("myFake", &deleteFakeEnemy::myFake); }
ENG_COMPONENT(SetMyFakeEnemyFalse) { t.field("MyFakeEnemy", &SetMyFakeEnemyFalse::MyFakeEnemy); }
ENG_COMPONENT(ImpEnemyTasks) {}
ENG_COMPONENT(MoveFromPoint) { t.field("movetothisPoint", &MoveFromPoint::movetothisPoint); }
