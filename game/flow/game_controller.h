// GameController: the one component of every mission scene that decides the mission. It lives on
// the object "GameController", resets the mission state (game/flow/mission_state.h) that the rifle,
// the enemies, the objectives and the reward handler read and set when a mission starts, keeps the counters on screen, declares the
// mission complete when no "EnemyRoot" object is left and failed when the player's health is gone
// (after one revive offer) or an objective escapes, pays the coins, records the cleared mission,
// and drives the pause, completion and failure menus and the health-kit button.
//
// Missing optional references are skipped. The aiming controller ("FPSInputController" on
// "Player") is reached by type name, so the controller works with or without it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/data/assets.h"
#include "game/flow/flow_support.h"

class GameController : public eng::Component {
public:
    // ---- canvases and menus ----
    eng::ObjectRef GamePlayCanvas, DialogueCanvas, PauseMenu, MissionCompleteMenu, MissionFailedMenu;
    eng::ObjectRef CanvasFailedReason;  // optional
    // ---- counters and kits ----
    eng::ObjectRef noOfKits, healthIncreaserBtn, EnemiesCounterBGGO, ArmourBarBG, ArmourBarFG;
    // ---- result texts ----
    eng::ObjectRef MC_enemyKilledText, MC_scoreText, MC_rewardedCoinsText, MC_totalCoinsText, MC_bonusCoinsText;
    eng::ObjectRef Mfailed_enemyKilledText, Mfailed_scoreText, Mfailed_rewardedCoinsText, Mfailed_totalCoinsText;
    // ---- effects and cameras ----
    eng::ObjectRef MC_lightsEffects, cinematicSound, BGgamePlayMusic;
    std::vector<eng::ObjectRef> envSoundsGO;
    eng::ObjectRef Mfailed_spray, deathCamera, heliShowingCamera, PrisonerShowingCameraMC, breakLockText;
    eng::ObjectRef LoadingCircle;
    // ---- rewards and dialogs ----
    eng::ObjectRef rewardedVideoDialogue, RewardedBulletDialogueGO, RewardedDialogueForPlayerHealthGO;
    eng::ObjectRef oopsAdUnavailableGO, PauseSensitivitySettingGO, StartSensitivityGO, FakeControllerSelectionGO;
    // ---- help ----
    eng::ObjectRef helpHandGO, hintText;
    std::vector<std::string> hintsLines, hintsChineseLines;
    // ---- others ----
    std::vector<eng::ObjectRef> allGuns, OfftheseThings;
    eng::ObjectRef healthHandlerGO;
    int totalEnemiesInLevel = 0;
    eng::SoundRef buttonClick;

    // ---- hooks ----
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onAppPause(bool paused) override;
    void onDestroy() override;

    // ---- buttons ----
    void PauseToggle();
    void IncreaseHealthBtn();
    void RestartButton();
    void ReplayClicked();
    void MenuClicked();
    void MissionSelectionClicked();
    void NextButton();
    void NextMission();
    void PauseSensitivitySetting();
    void WatchRewardedVideoForHealthKits();
    void cancelRewardedVideoDialogue();
    void CancelRewardedVideoBulletsDialogue();
    void oopssDaialogueCancel();
    void UpdateValues();
    void LoadALevel(std::string name);

    // ---- called by other components and as scheduled calls ----
    void MissionFailed();
    void RewardPlayerHealth();
    void clickSound();
    void AllEnemiesDead();
    void MissionComplete();
    void CompleteMusic();
    void MissionCompleteSound();
    void HideGun();
    void missionFailedGUI();

    /// The aiming controller on the player (null while there is none).
    eng::Component* aimingController() const;
    int enemyTotalInThisMission() const { return enemyTotalInThisMission_; }

private:
    void findSceneObjects();
    void enableAmbientSounds();
    void setAimingEnabled(bool on);
    bool inScene(const char* name) const;

    eng::ObjectRef healthBar_, player_, enemiesCounter_, bulletsCounter_, lowHealthSound_;
    int enemyTotalInThisMission_ = 0;
    int operationAtStart_ = 0;   // "LevelLoadNow" when the mission started
    bool nextRequested_ = false; // NextMission already asked for the next scene
    bool completePaid_ = false;
    // "AllEnemiesDead", "CompleteMusic" and Level9's "MissionComplete" (after the lock shot) are
    // asked for on every frame once due, but scheduled once each: a call queued per frame would
    // run again on every frame after its delay.
    bool allEnemiesDeadScheduled_ = false;
    bool completeMusicScheduled_ = false;
    bool missionCompleteScheduled_ = false;
    bool failedPaid_ = false;
    flow::PendingLoad load_;
};
