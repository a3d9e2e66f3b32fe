// The mission controller's shared state as combat reads and writes it (isGameOver, isPause,
// FireActionCameraBullet, actionCameraAnimation ...). These are statics of GameController; until
// that class is in the build, combat keeps the same fields itself so the rifle and the hits work
// in tests and in scenes without a controller.
#pragma once

#if defined(COMBAT_HAS_FLOW)
#include "game/flow/game_controller.h"
#endif

namespace combat::mission {

#if defined(COMBAT_HAS_FLOW)
inline bool& isGameOver() { return GameController::isGameOver; }
inline bool& isMissionComplete() { return GameController::isMissionComplete; }
inline bool& isPause() { return GameController::isPause; }
inline bool& fireActionCameraBullet() { return GameController::FireActionCameraBullet; }
inline bool& firstLevelActionCameraFirstEnemy() { return GameController::firstLevelActionCameraFirstEnemy; }
inline int& actionCameraAnimation() { return GameController::actionCameraAnimation; }
#else
struct StandIn {
    bool isGameOver = false;
    bool isMissionComplete = false;
    bool isPause = false;
    bool fireActionCameraBullet = false;
    bool firstLevelActionCameraFirstEnemy = false;
    int actionCameraAnimation = 3;
};
StandIn& standIn();
inline bool& isGameOver() { return standIn().isGameOver; }
inline bool& isMissionComplete() { return standIn().isMissionComplete; }
inline bool& isPause() { return standIn().isPause; }
inline bool& fireActionCameraBullet() { return standIn().fireActionCameraBullet; }
inline bool& firstLevelActionCameraFirstEnemy() { return standIn().firstLevelActionCameraFirstEnemy; }
inline int& actionCameraAnimation() { return standIn().actionCameraAnimation; }
#endif

/// The next death animation of a bullet-camera kill: 4 is followed by 3, any other value by the
/// next one (from the initial 3 the values alternate 4, 3, 4, ...).
inline int nextActionCameraAnimation(int current) { return current == 4 ? 3 : current + 1; }

}  // namespace combat::mission
