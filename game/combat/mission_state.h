// The mission controller's shared state as combat reads and writes it (isGameOver, isPause,
// FireActionCameraBullet, actionCameraAnimation ...). These are statics of GameController; until
// that class is in the build, combat keeps the same fields itself so the rifle and the hits work
// in tests and in scenes without a controller.
#pragma once

#if defined(COMBAT_HAS_FLOW)
#include "game/flow/control_choice.h"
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
// The control choice and the first-fire alarm, and the rifle's reward flag.
inline bool& firstFire() { return ControlChoice::firstFire; }
inline bool& playWithTouchControls() { return ControlChoice::PlayWithTouchControls; }
inline bool& playWithGamepad() { return ControlChoice::PlayWithGamepad; }
inline bool& playWithGyrocontrols() { return ControlChoice::PlayWithGyrocontrols; }
inline bool& allowedFire() { return ControlChoice::AllowedFire; }
inline bool& rifleGiveRewards() { return RifleReward::giveRewards; }
inline bool& lockBroken() { return GameController::lockBroken; }
#else
struct StandIn {
    bool isGameOver = false;
    bool isMissionComplete = false;
    bool isPause = false;
    bool fireActionCameraBullet = false;
    bool firstLevelActionCameraFirstEnemy = false;
    int actionCameraAnimation = 3;
    bool firstFire = false;
    bool playWithTouchControls = false;
    bool playWithGamepad = false;
    bool playWithGyrocontrols = false;
    bool allowedFire = false;
    bool rifleGiveRewards = false;
    bool lockBroken = false;
};
StandIn& standIn();
inline bool& isGameOver() { return standIn().isGameOver; }
inline bool& isMissionComplete() { return standIn().isMissionComplete; }
inline bool& isPause() { return standIn().isPause; }
inline bool& fireActionCameraBullet() { return standIn().fireActionCameraBullet; }
inline bool& firstLevelActionCameraFirstEnemy() { return standIn().firstLevelActionCameraFirstEnemy; }
inline int& actionCameraAnimation() { return standIn().actionCameraAnimation; }
inline bool& firstFire() { return standIn().firstFire; }
inline bool& playWithTouchControls() { return standIn().playWithTouchControls; }
inline bool& playWithGamepad() { return standIn().playWithGamepad; }
inline bool& playWithGyrocontrols() { return standIn().playWithGyrocontrols; }
inline bool& allowedFire() { return standIn().allowedFire; }
inline bool& rifleGiveRewards() { return standIn().rifleGiveRewards; }
inline bool& lockBroken() { return standIn().lockBroken; }
#endif

/// The next death animation of a bullet-camera kill: 4 is followed by 3, any other value by the
/// next one (from the initial 3 the values alternate 4, 3, 4, ...).
inline int nextActionCameraAnimation(int current) { return current == 4 ? 3 : current + 1; }

}  // namespace combat::mission
