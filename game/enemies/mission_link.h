// What the enemies read and write of the mission: the mission state's values (enemyKilled,
// isGameOver, firstLevelActionCameraFirstEnemy, actionCameraAnimation, and the first-fire flag
// that is the enemies' only alarm; game/flow/mission_state.h), and the saved keys they consult.
#pragma once

#include <string>

#include "game/flow/mission_state.h"

namespace enemies::mission {

inline int& enemyKilled() { return flow::mission().enemyKilled; }
inline bool& isGameOver() { return flow::mission().isGameOver; }
inline bool& isMissionComplete() { return flow::mission().isMissionComplete; }
/// The failure came from an objective target that got away, not from the player's death.
inline bool& isMissionFailedUnKilled() { return flow::mission().isMissionFailedUnKilled; }
inline bool& firstLevelActionCameraFirstEnemy() { return flow::mission().firstLevelActionCameraFirstEnemy; }
inline int& actionCameraAnimation() { return flow::mission().actionCameraAnimation; }
/// The player's first shot of the mission; set by the rifle, cleared when a mission starts.
inline bool& firstFire() { return flow::mission().firstFire; }

/// "SoundOn" is "True".
bool soundOn();
/// The mission number the rules are sized by (flow::ruleMission: "LoadLevelNow", 0 when absent).
int missionNumber();
/// Name of the running scene ("" outside a scene).
std::string sceneName();
/// Living counted enemies: active objects tagged "EnemyRoot".
int enemyRoots();

}  // namespace enemies::mission

namespace enemies::mission {
/// The prison lock of "Level9" has been shot (cleared when a mission starts).
inline bool& lockBroken() { return flow::mission().lockBroken; }
/// The mission's intro is over: the player's rig is shown when it ends (a scene without an intro
/// shows it from the start).
bool introEnded();
}  // namespace enemies::mission
