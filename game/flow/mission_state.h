// The mission's shared values: what the mission controller, the rifle, the hit receivers, the
// enemies, the objectives and the aiming controller read and write of the running mission, in one
// place. The names are the ones the components have always used (`isGameOver`, `firstFire`, ...).
//
// Two lifetimes live here:
// - per mission: the controller's flags and counts (isGameOver, isMissionComplete, isPause,
//   isMissionFailedUnKilled, enemyKilled, ...), reset by GameController when a mission starts and
//   again when its scene goes (resetMissionRun), so what runs between two missions (the next
//   scene's objects being created, a menu, the built-in player) never reads the last one's
//   outcome; and the first-fire flag, cleared by the aiming controller when it starts;
// - per run of the app: the control choice (touch, gamepad, tilt) and `AllowedFire`, made once by
//   the controller dialog and kept from mission to mission.
// Everything returns to the values below at every fresh run (the reset is registered with the
// engine's static resets), so one test or scenario never sees the last one's mission.
#pragma once

#include "engine/core/handle.h"

class GameController;

namespace flow {

struct MissionState {
    // ---- the mission controller's (per mission) ----
    eng::Ref<GameController> instance;  ///< the running mission's controller (null outside one)
    bool isGameOver = false;               ///< the mission has failed
    bool isMissionComplete = false;        ///< every counted enemy is down (or the objective is met)
    bool isPause = false;                  ///< the pause menu is open
    bool isMissionFailedUnKilled = false;  ///< the failure came from an escaped target
    int PlayerHealth = 0;                  ///< health bar fill x 100
    int enemyKilled = 0;                   ///< kills counted this mission
    bool FireActionCameraBullet = false;   ///< the next kill shot rides the bullet camera
    bool firstLevelActionCameraFirstEnemy = false;  ///< operation 1: the first kill gets the bullet camera
    int actionCameraAnimation = 3;         ///< which bullet-camera path comes next (kept across missions)
    bool ShowRewardHealthDia = true;       ///< the one revive offer of this mission is still there
    bool lockBroken = false;               ///< the prison lock of "Level9" has been shot

    // ---- the rifle's ----
    bool giveRewards = false;  ///< a bullets reward was paid; the rifle reloads from the new total

    // ---- the binocular intro's ----
    bool skipClicked = false;  ///< the intro of the current mission has ended (reset when it starts)
    int SkipLevelDescNum = 0;  ///< "LoadLevelNow" of the mission whose intro last ended in this run

    // ---- the aiming controller's ----
    bool firstFire = false;  ///< the player's first shot of the mission: the enemies' only alarm

    // ---- the control choice (per run): at most one of touch and gamepad; both clear = no choice ----
    bool PlayWithTouchControls = false;
    bool PlayWithGamepad = false;
    bool PlayWithGyrocontrols = false;  ///< with a gamepad: device tilt turns the view
    bool JoystickConnected = false;
    bool AllowedFire = false;  ///< the controller dialog has been confirmed; touch shots may fire
};

/// The one mission state of the app.
MissionState& mission();

/// Every value back to its fresh-run default (also run by the engine's static resets).
void resetMission();

/// The per-mission values back to their defaults; the control choice, the bullet camera's next
/// path and the intro's flags stay.
void resetMissionRun();

/// A mission is won or lost, never both: the first outcome decided holds. decideWon sets
/// isMissionComplete unless the mission is lost already; decideLost sets isGameOver (and, for a
/// target that got away, isMissionFailedUnKilled) unless it is won already. Each returns whether
/// the mission now has that outcome.
bool decideWon();
bool decideLost(bool targetEscaped);

/// Whether the running scene's mission controller has started: until then (the frame its scene
/// was loaded in) the values above are not yet this mission's.
bool missionStarted();

/// The scene of the ten operations: each is a group of it, chosen by "LevelLoadNow".
inline constexpr const char* kOperationsScene = "MiddleEastScene";
/// The operations' own screen, where an operation's menus lead.
inline constexpr const char* kOperationsScreen = "OperationsSelect";

/// Whether the running scene is the operations scene.
bool inOperation();

/// The mission number the mission rules are sized by (damage per enemy hit, the rifle's bullet
/// floor, the hidden counter): "LoadLevelNow", the last sniper mission chosen. An operation keeps
/// that number too, except where it would break the operation: with no sniper mission chosen yet
/// (no floor of bullets) or after mission 10 (its tank's two-hit damage and its hidden counter)
/// an operation is sized like mission 9.
int ruleMission();

}  // namespace flow
