#include "game/enemies/mission_link.h"

#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"

namespace enemies::mission {

#if !defined(ENEMIES_HAS_FLOW)
int& enemyKilled() {
    static int killed = 0;
    return killed;
}
static const bool killedReset = eng::registerStaticReset([] { enemyKilled() = 0; });
#endif

#if !defined(ENEMIES_HAS_FIRST_FIRE)
bool& firstFire() {
    static bool fired = false;
    return fired;
}
static const bool fireReset = eng::registerStaticReset([] { firstFire() = false; });
#endif

bool soundOn() { return eng::prefs().getString("SoundOn", "") == "True"; }
int missionNumber() { return eng::prefs().getInt("LoadLevelNow", 0); }

std::string sceneName() {
    eng::World* w = eng::World::current();
    if (!w) return {};
    if (auto* sm = w->system<eng::SceneManager>()) return sm->currentName();
    return {};
}

int enemyRoots() { return eng::world().countWithTag("EnemyRoot"); }

}  // namespace enemies::mission
