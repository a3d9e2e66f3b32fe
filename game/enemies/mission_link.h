// What the enemies read and write of the mission: the controller's statics (enemyKilled,
// isGameOver, firstLevelActionCameraFirstEnemy, actionCameraAnimation), the rifle's first-fire
// flag that is the enemies' only alarm, and the saved keys they consult.
#pragma once

#include <string>

#include "game/combat/fps_input_controller.h"
#include "game/flow/game_controller.h"

namespace enemies::mission {

inline int& enemyKilled() { return GameController::enemyKilled; }
inline bool& isGameOver() { return GameController::isGameOver; }
inline bool& isMissionComplete() { return GameController::isMissionComplete; }
/// The failure came from an objective target that got away, not from the player's death.
inline bool& isMissionFailedUnKilled() { return GameController::isMissionFailedUnKilled; }
inline bool& firstLevelActionCameraFirstEnemy() { return GameController::firstLevelActionCameraFirstEnemy; }
inline int& actionCameraAnimation() { return GameController::actionCameraAnimation; }
/// The player's first shot of the mission; set by the rifle, cleared when a mission starts.
inline bool& firstFire() { return FPSInputController::firstFire; }

/// "SoundOn" is "True".
bool soundOn();
/// The mission number ("LoadLevelNow"), 0 when absent.
int missionNumber();
/// Name of the running scene ("" outside a scene).
std::string sceneName();
/// Living counted enemies: active objects tagged "EnemyRoot".
int enemyRoots();

}  // namespace enemies::mission

namespace enemies::mission {
/// The prison lock of "Level9" has been shot (cleared when a mission starts).
inline bool& lockBroken() { return GameController::lockBroken; }
/// The mission's intro is over: the player's rig is shown when it ends (a scene without an intro
/// shows it from the start).
bool introEnded();
}  // namespace enemies::mission
