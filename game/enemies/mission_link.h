// What the enemies read and write of the mission: the controller's statics (enemyKilled,
// isGameOver, firstLevelActionCameraFirstEnemy, actionCameraAnimation), the first-fire flag that
// is the enemies' only alarm, and the saved keys they consult. The statics belong to
// GameController and FPSInputController; until those classes are in the build the enemies keep
// the same fields here (isGameOver and friends through combat's bridge, so both agree).
#pragma once

#include <string>

#include "game/combat/mission_state.h"

#if defined(ENEMIES_HAS_FIRST_FIRE)
#include "game/combat/fps_input_controller.h"
#endif

namespace enemies::mission {

#if defined(ENEMIES_HAS_FLOW)
inline int& enemyKilled() { return GameController::enemyKilled; }
#else
int& enemyKilled();
#endif
inline bool& isGameOver() { return combat::mission::isGameOver(); }
inline bool& isMissionComplete() { return combat::mission::isMissionComplete(); }
inline bool& firstLevelActionCameraFirstEnemy() { return combat::mission::firstLevelActionCameraFirstEnemy(); }
inline int& actionCameraAnimation() { return combat::mission::actionCameraAnimation(); }

#if defined(ENEMIES_HAS_FIRST_FIRE)
inline bool& firstFire() { return FPSInputController::firstFire; }
#else
/// The player's first shot of the mission; set by the rifle, cleared when a mission starts.
bool& firstFire();
#endif

/// "SoundOn" is "True".
bool soundOn();
/// The mission number ("LoadLevelNow"), 0 when absent.
int missionNumber();
/// Name of the running scene ("" outside a scene).
std::string sceneName();
/// Living counted enemies: active objects tagged "EnemyRoot".
int enemyRoots();

}  // namespace enemies::mission
