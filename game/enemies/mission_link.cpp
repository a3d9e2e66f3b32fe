/*
 * Answers the enemies' questions about the mission from the saved keys, the mission state and the
 * current world, looking each answer up anew on every call.
 */
#include "game/enemies/mission_link.h"

#include "engine/core/world.h"
#include "game/flow/mission_state.h"
#include "game/flow/pref_keys.h"
#include "engine/data/prefs.h"
#include "engine/core/object.h"
#include "engine/data/scenes.h"

namespace enemies::mission {

bool soundOn() { return prefkeys::isTrue(prefkeys::SoundOn); }
int missionNumber() { return flow::ruleMission(); }

std::string sceneName() {
    // Without a world or a scene manager the name is simply empty.
    eng::World* w = eng::World::current();
    if (!w) return {};
    if (auto* sm = w->system<eng::SceneManager>()) return sm->currentName();
    return {};
}

int enemyRoots() { return eng::world().countWithTag("EnemyRoot"); }

}  // namespace enemies::mission

namespace enemies::mission {
bool introEnded() { return eng::find("Player") != nullptr; }
}  // namespace enemies::mission
