#include "game/flow/game_controller.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "game/flow/controller_sensitivity.h"
#include "game/flow/mission_state.h"
#include "game/flow/pref_keys.h"

using namespace prefkeys;
using flow::mission;

namespace {
constexpr const char* kEnemyRoot = "EnemyRoot";
constexpr int kCoinsPerKill = 30;
constexpr int kScorePerKill = 50;
constexpr int kCompletionBonus = 1000;
constexpr int kLastNumberedMission = 10;

std::string spaced(int n) { return " " + std::to_string(n); }

bool gamepadNamed() {
    auto pads = eng::input::connectedPadNames();
    return !pads.empty() && !pads.front().empty();
}

void hideNamed(const char* name) {
    if (eng::GameObject* o = eng::find(name)) o->setActive(false);
}
}  // namespace

bool GameController::inScene(const char* name) const { return eng::scenes::currentName() == name; }

eng::Component* GameController::aimingController() const {
    return player_ ? player_->getByTypeName("FPSInputController") : nullptr;
}

void GameController::setAimingEnabled(bool on) {
    if (eng::Component* c = aimingController()) c->setEnabled(on);
}

void GameController::findSceneObjects() {
    healthBar_ = eng::find("HealthBar");
    player_ = eng::find("Player");
    enemiesCounter_ = eng::find("EnemiesCounter");
    bulletsCounter_ = eng::find("BulletsCounter");
    lowHealthSound_ = eng::find("LowHealthSound");
}

void GameController::enableAmbientSounds() {
    if (!isTrue(SoundOn)) return;
    for (auto& s : envSoundsGO) flow::setAudioEnabled(s, true);
}

// ---- creation and start -------------------------------------------------------------------------

void GameController::onCreate() {
    // A mission never starts frozen: a pause or an offer left open in the last scene keeps the
    // global time scale at 0. Set before anything of this scene runs, so a dialog or tutorial of
    // the mission that freezes time on purpose (the controller dialog opened below) still does.
    flow::setTimeScale(1);
    // The mission screens write the mission number before they load "Level" + n. A mission scene
    // started directly (--scene Level3, a test) has none yet: take it from the scene's name, so the
    // damage, the bullet floor and the cleared key follow the mission being played.
    if (!prefkeys::has(LoadLevelNow)) {
        const std::string& scene = eng::scenes::currentName();
        if (scene.rfind("Level", 0) == 0 && scene.size() > 5) {
            int n = std::atoi(scene.c_str() + 5);
            if (n >= 1 && n <= 10 && scene == "Level" + std::to_string(n)) prefkeys::write(LoadLevelNow, n);
        }
    }
    findSceneObjects();
    enableAmbientSounds();
    flow::setListenerPaused(false);
    int armour = prefkeys::read(ArmourEquipped);
    if (armour >= 0 && armour <= 4) {
        flow::setActive(ArmourBarBG, true);
        flow::setActive(ArmourBarFG, true);
    }
    if (!mission().PlayWithTouchControls && !mission().PlayWithGamepad) {
        if (gamepadNamed()) {
            flow::setActive(StartSensitivityGO, true);
        } else if (FakeControllerSelectionGO) {
            // The controller dialog, driven silently: touch controls, confirmed, firing allowed.
            FakeControllerSelectionGO->setActive(true);
            int took = FakeControllerSelectionGO->send("SelectTouchpad");
            FakeControllerSelectionGO->send("SensitivityOK");
            mission().PlayWithTouchControls = true;
            mission().PlayWithGamepad = false;
            mission().AllowedFire = true;
            if (took == 0) FakeControllerSelectionGO->setActive(false);  // no dialog to close itself
        }
    }
}

void GameController::onStart() {
    mission().instance = this;
    flow::setFrameRate(60);
    mission().ShowRewardHealthDia = true;
    mission().isGameOver = mission().isMissionComplete = mission().isPause = mission().isMissionFailedUnKilled = false;
    mission().lockBroken = false;  // a lock shot in an earlier mission must not open this one
    mission().enemyKilled = 0;
    completePaid_ = failedPaid_ = false;
    enemyTotalInThisMission_ = totalEnemiesInLevel;
    operationAtStart_ = prefkeys::read(LevelLoadNow);

    findSceneObjects();
    enableAmbientSounds();
    flow::setListenerPaused(false);

    if (flow::inOperation() && prefkeys::read(LevelLoadNow) == 1) mission().firstLevelActionCameraFirstEnemy = true;

    int kits = prefkeys::read(TotalHealthKits);
    flow::setText(noOfKits, std::to_string(kits));
    if (kits > 0) flow::setActive(healthIncreaserBtn, true);
    if (mission().PlayWithGamepad)
        for (auto& o : OfftheseThings) flow::setActive(o, false);

    if (healthBar_) {
        mission().PlayerHealth = int(healthBar_->transform().localScale().x * 100);
    } else {
        eng::log::error("GameController: no \"HealthBar\" in the scene; health is not tracked");
        mission().PlayerHealth = 100;
    }
    if (!inScene("Level1")) flow::setTimeScale(1);
    prefkeys::write(RewardedID, Nothing);
    prefkeys::write(GiveReward, Nothing);
    if (flow::ruleMission() == 10 && EnemiesCounterBGGO) flow::setActive(EnemiesCounterBGGO, false);
}

// ---- every frame --------------------------------------------------------------------------------

void GameController::onFrame() {
    // 1. Health from the bar.
    if (healthBar_) mission().PlayerHealth = int(flow::fill(healthBar_) * 100);
    if (mission().PlayerHealth <= 0 && !mission().ShowRewardHealthDia) flow::decideLost(false);

    // 2. No counted enemy left.
    bool noEnemies = eng::world().countWithTag(kEnemyRoot) == 0;
    if (noEnemies) {
        hideNamed("OnScreenBloodEffect");
        if (!inScene("Level9") && !allEnemiesDeadScheduled_) {
            allEnemiesDeadScheduled_ = true;
            invoke("AllEnemiesDead", 2.0f);
        }
        flow::setActive(healthHandlerGO, false);
    }

    // 3. The revive offer freezes the game, only while the mission is still open: shot down after a
    // win (a bullet still flying once the last enemy fell, Level9's lock shot), a frozen offer
    // would hold the won mission for ever before its completion screen.
    if (mission().PlayerHealth <= 0 && mission().ShowRewardHealthDia && !mission().isMissionComplete &&
        !mission().isGameOver) {
        flow::setTimeScale(0);
        flow::setActive(RewardedDialogueForPlayerHealthGO, true);
        // The offer holds the game: the fight's controls (and the fire button's picture) go
        // until the player is revived, so nothing of them shows through or takes a tap.
        setAimingEnabled(false);
    }

    // 4. Won.
    if (mission().isMissionComplete && !mission().isPause && !mission().isGameOver && !inScene("Level9")) {
        setAimingEnabled(false);
        MissionComplete();
    }

    // 5. Lost.
    if (mission().isGameOver && !mission().isPause && !mission().isMissionComplete) {
        for (int i : {7, 4, 9, 3, 8})
            if (i < int(allGuns.size())) flow::setActive(allGuns[std::size_t(i)], false);
        setAimingEnabled(false);
        MissionFailed();
        if (eng::GameObject* s = eng::find("LowHealthSound")) eng::destroy(s);
    }

    // 6, 7. The prison lock of "Level9".
    if (inScene("Level9") && noEnemies && !mission().lockBroken) flow::setActive(breakLockText, true);
    if (mission().lockBroken && noEnemies) {
        hideNamed("OnScreenBloodEffect");
        if (mission().isMissionComplete && !mission().isPause && !mission().isGameOver) {
            setAimingEnabled(false);
            flow::setActive(GamePlayCanvas, false);
            if (!missionCompleteScheduled_) {
                missionCompleteScheduled_ = true;
                invoke("MissionComplete", 2.0f);
            }
            flow::setActive(PrisonerShowingCameraMC, true);
        }
        flow::setTextEnabled(breakLockText, false);
    }

    // 8. The back key pauses a mission in play.
    if (eng::input::getKeyUp("Escape") && !mission().isMissionComplete && !mission().isGameOver && !flow::isActiveSelf(PauseSensitivitySettingGO))
        PauseToggle();

    // The pad that aims was pulled out: pause, so the player can pick touch in the controls
    // instead of watching a mission he cannot aim in.
    if (eng::input::padsChanged() && mission().PlayWithGamepad && !ControllerSensitivity::gamepadConnected() &&
        !mission().isPause && !mission().isMissionComplete && !mission().isGameOver &&
        eng::world().clock().timeScale > 0) {
        eng::log::info("the game pad went away; the mission pauses");
        PauseToggle();
    }

    // 9. Counters.
    if (!mission().isGameOver && !mission().isMissionComplete && !mission().isPause) {
        flow::setText(enemiesCounter_, std::to_string(totalEnemiesInLevel - mission().enemyKilled));
        flow::setText(bulletsCounter_, std::to_string(prefkeys::read(TotalBullets)));
        if (mission().PlayWithGamepad && eng::input::getButtonUp("joystick button 1")) IncreaseHealthBtn();
    }

    // 10. The bullet camera for the last enemies.
    mission().FireActionCameraBullet = eng::world().countWithTag(kEnemyRoot) < 2 || mission().firstLevelActionCameraFirstEnemy;

    // 11, 12. Rewards earned by a video.
    if (prefkeys::read(GiveReward) == RewardDue && prefkeys::read(RewardedID) == RewardHealthKits) {
        prefkeys::add(TotalHealthKits, 10);
        cancelRewardedVideoDialogue();
        UpdateValues();
        prefkeys::write(RewardedID, Nothing);
        prefkeys::write(GiveReward, Nothing);
    }
    if (prefkeys::read(GiveReward) == RewardDue && prefkeys::read(RewardedID) == RewardBullets) {
        prefkeys::add(TotalBullets, 30);
        mission().giveRewards = true;
        CancelRewardedVideoBulletsDialogue();
        prefkeys::write(RewardedID, Nothing);
        prefkeys::write(GiveReward, Nothing);
    }
}

void GameController::onDestroy() {
    // The mission's scene goes: its outcome goes with it. Otherwise the next scene's objects,
    // created before its controller starts, would read the last mission as won or lost (its
    // sounds left off, the built-in player counting the mission as ended before it began).
    if (GameController* live = mission().instance.get(); live && live != this) return;
    flow::resetMissionRun();
}

void GameController::onAppPause(bool paused) {
    if (!paused) flow::setText(noOfKits, std::to_string(prefkeys::read(TotalHealthKits)));
    invoke("UpdateValues", 1.0f);
}

// ---- winning ------------------------------------------------------------------------------------

void GameController::AllEnemiesDead() {
    // Scheduled 2 s after the last enemy fell: a mission lost meanwhile (a target that got away,
    // the player's death) stays lost.
    if (!flow::decideWon()) return;
    flow::setActive(MC_lightsEffects, true);
}

void GameController::MissionComplete() {
    flow::setFrameRate(15);
    flow::setActive(GamePlayCanvas, false);
    flow::setActive(DialogueCanvas, true);
    flow::setActive(MissionCompleteMenu, true);
    flow::setActive(MissionFailedMenu, false);
    flow::setActive(PauseMenu, false);
    bool music = isTrue(MusicOn);
    if (music) flow::setAudioEnabled(cinematicSound, true);
    if (music) {
        flow::setAudioEnabled(eng::find("MissionCongratsLine"), true);
        if (!completeMusicScheduled_) {
            completeMusicScheduled_ = true;
            invoke("CompleteMusic", 0);
        }
    }
    for (auto& s : envSoundsGO) flow::setAudioEnabled(s, false);

    // The outcome, once per mission run, and saved only when every key of it is written: a crash
    // on the completion screen keeps the coins and the cleared mission together. Recording it once
    // also keeps a tap on "next" (which raises "LoadLevelNow") from clearing the next mission too.
    if (!completePaid_) {
        completePaid_ = true;
        flow::showAdPlacement("OpenWin", 1);
        prefkeys::add(TotalCash, std::int64_t(kCoinsPerKill) * mission().enemyKilled + kCompletionBonus);
        flow::setText(MC_totalCoinsText, spaced(prefkeys::read(TotalCash)));
        // Operations open one after another: completing operation n opens n + 1. An operation
        // records only that: the sniper mission last chosen ("LoadLevelNow") was not played here,
        // and marking it cleared would open the mission after it unplayed.
        const int n = prefkeys::read(LoadLevelNow);
        if (flow::inOperation()) {
            if (operationAtStart_ >= 1) prefkeys::write(LevelLoadNow, std::min(operationAtStart_ + 1, kLastNumberedMission));
        } else if (n >= 1 && n <= kLastNumberedMission) {
            eng::prefs().setString(levelClear(n), ClearedTrue);
            prefkeys::write(TotalNoOfLevelsCleared, n + 1);
        }
        save();
    }
    flow::setText(MC_enemyKilledText, spaced(mission().enemyKilled));
    flow::setText(MC_scoreText, spaced(kScorePerKill * mission().enemyKilled));
    flow::setText(MC_rewardedCoinsText, spaced(kCoinsPerKill * mission().enemyKilled));
    flow::setText(MC_bonusCoinsText, spaced(kCompletionBonus));
    flow::setAudioEnabled(eng::find("LowHealthSound"), false);
    flow::setActive(MC_lightsEffects, true);
}

void GameController::CompleteMusic() {
    flow::setAudioEnabled(eng::find("MissionCompleteSound"), true);
    invoke("MissionCompleteSound", 5.0f);
    if (BGgamePlayMusic) flow::setActive(BGgamePlayMusic, false);
}

void GameController::MissionCompleteSound() { flow::setAudioEnabled(eng::find("MissionCompleteSound"), true); }

// ---- failing ------------------------------------------------------------------------------------

void GameController::MissionFailed() {
    flow::setFrameRate(15);
    flow::setActive(MissionCompleteMenu, false);
    flow::setActive(GamePlayCanvas, false);
    mission().firstFire = false;
    invoke("HideGun", 0.35f);
}

void GameController::HideGun() {
    flow::setActive(Mfailed_spray, true);
    hideNamed("M24_Gun");
    if (mission().isMissionFailedUnKilled)
        flow::setActive(heliShowingCamera, true);
    else
        flow::setActive(deathCamera, true);
    invoke("missionFailedGUI", 3.5f);
    flow::setAudioEnabled(lowHealthSound_, false);
}

void GameController::missionFailedGUI() {
    flow::setActive(CanvasFailedReason, false);
    flow::setActive(DialogueCanvas, true);
    flow::setActive(MissionFailedMenu, true);
    flow::setActive(MissionCompleteMenu, false);
    flow::setActive(PauseMenu, false);
    if (!failedPaid_) {
        failedPaid_ = true;
        flow::showAdPlacement("OpenLose", 1);
        prefkeys::add(TotalCash, std::int64_t(kCoinsPerKill) * mission().enemyKilled);
        flow::setText(Mfailed_totalCoinsText, spaced(prefkeys::read(TotalCash)));
        // Saved here, as the completion is, so a crash on the failure screen keeps the pay.
        save();
    }
    flow::setText(Mfailed_enemyKilledText, spaced(mission().enemyKilled) + "/" + std::to_string(enemyTotalInThisMission_));
    flow::setText(Mfailed_scoreText, spaced(kScorePerKill * mission().enemyKilled));
    flow::setText(Mfailed_rewardedCoinsText, spaced(kCoinsPerKill * mission().enemyKilled));
    flow::setActive(player_, false);
}

// ---- pause --------------------------------------------------------------------------------------

void GameController::PauseToggle() {
    mission().isPause = !mission().isPause;
    flow::setActive(GamePlayCanvas, !mission().isPause);
    flow::setActive(DialogueCanvas, mission().isPause);
    flow::setActive(PauseMenu, mission().isPause);
    flow::setActive(MissionFailedMenu, !mission().isPause);
    flow::setActive(MissionCompleteMenu, !mission().isPause);
    setAimingEnabled(!mission().isPause);
    if (mission().isPause) {
        flow::setFrameRate(15);
        flow::showAdPlacement("OpenPause", 1);
        flow::setTimeScale(0);
        if (hintText) {
            std::string lang = prefkeys::read(m_Language);
            const std::vector<std::string>* lines = nullptr;
            if (lang == English)
                lines = &hintsLines;
            else if (lang == Chinese)
                lines = &hintsChineseLines;
            if (lines && !lines->empty())
                flow::setText(hintText, (*lines)[std::size_t(eng::random().range(0, int(lines->size())))]);
        }
        clickSound();
        flow::setListenerPaused(true);
    } else {
        flow::setTimeScale(1);
        flow::setFrameRate(60);
        flow::setListenerPaused(false);
        clickSound();
    }
}

// ---- health kit and revive ----------------------------------------------------------------------

void GameController::IncreaseHealthBtn() {
    float f = flow::fill(healthBar_);
    int k = prefkeys::read(TotalHealthKits);
    if (f <= 0.85f && k > 0) {
        f += 0.166f;
        flow::setFill(healthBar_, f);
        prefkeys::write(TotalHealthKits, --k);
        flow::setText(noOfKits, std::to_string(k));
        if (f > 0.38f) flow::setAudioEnabled(lowHealthSound_, false);
        if (f > 0.5f || k <= 0) {
            if (healthIncreaserBtn)
                if (eng::Component* anim = healthIncreaserBtn->getByTypeName("Animation")) anim->call("Stop");
            flow::setImageColor(healthIncreaserBtn, 1, 1, 1, 1);
        }
    } else if (f > 0.85f && k > 0) {
        flow::setFill(healthBar_, 1);
        prefkeys::write(TotalHealthKits, --k);
        flow::setText(noOfKits, std::to_string(k));
    }
    if (helpHandGO) {
        if (inScene("Level5")) prefkeys::write(HandHelpDone, Done);
        flow::setActive(helpHandGO, false);
    }
}

void GameController::RewardPlayerHealth() {
    flow::setFill(healthBar_, std::min(1.0f, flow::fill(healthBar_) + 0.5f));
    flow::setActive(RewardedDialogueForPlayerHealthGO, false);
    if (!mission().isGameOver && !mission().isMissionComplete) setAimingEnabled(true);
}

// ---- menu buttons -------------------------------------------------------------------------------

void GameController::clickSound() { flow::clickSound(*this, buttonClick); }

void GameController::RestartButton() {
    flow::setTimeScale(1);
    clickSound();
    eng::scenes::load(eng::scenes::currentIndex());
}

void GameController::ReplayClicked() {
    clickSound();
    if (!load_.pending()) eng::scenes::load(eng::scenes::currentIndex());
}

void GameController::MenuClicked() {
    flow::setListenerPaused(false);
    clickSound();
    // An operation's menus lead back to the operations, not to the sniper missions.
    if (!load_.pending()) eng::scenes::load(flow::inOperation() ? flow::kOperationsScreen : "MissionSelection");
}

void GameController::MissionSelectionClicked() { MenuClicked(); }

void GameController::NextButton() { eng::scenes::load(eng::scenes::currentIndex() + 1); }

void GameController::NextMission() {
    clickSound();
    // One load of the next mission: the build order holds "Level1" to "Level9" at consecutive
    // indices, so the next index is the mission numbered by the raised "LoadLevelNow". A second
    // tap before the switch must not raise the number again.
    if (load_.pending() || nextRequested_) return;
    nextRequested_ = true;
    // Operations are not numbered missions: "next" there is the operation the win opened, and
    // raising "LoadLevelNow" would change the sniper mission the player chose last.
    if (flow::inOperation()) {
        load_.start(flow::kOperationsScene);
        return;
    }
    flow::setActive(LoadingCircle, true);
    prefkeys::write(LoadLevelNow, prefkeys::read(LoadLevelNow) + 1);
    eng::scenes::load(eng::scenes::currentIndex() + 1);
}

void GameController::PauseSensitivitySetting() { flow::setActive(PauseSensitivitySettingGO, true); }
void GameController::WatchRewardedVideoForHealthKits() { prefkeys::write(RewardedID, RewardHealthKits); }

void GameController::cancelRewardedVideoDialogue() {
    flow::setActive(rewardedVideoDialogue, false);
    flow::setTimeScale(1);
}

void GameController::CancelRewardedVideoBulletsDialogue() {
    flow::setActive(RewardedBulletDialogueGO, false);
    flow::setTimeScale(1);
}

void GameController::oopssDaialogueCancel() { flow::setActive(oopsAdUnavailableGO, false); }
void GameController::UpdateValues() { flow::setText(noOfKits, std::to_string(prefkeys::read(TotalHealthKits))); }
void GameController::LoadALevel(std::string name) { load_.start(name); }

ENG_COMPONENT(GameController) {
    t.field("GamePlayCanvas", &GameController::GamePlayCanvas);
    t.field("DialogueCanvas", &GameController::DialogueCanvas);
    t.field("PauseMenu", &GameController::PauseMenu);
    t.field("MissionCompleteMenu", &GameController::MissionCompleteMenu);
    t.field("MissionFailedMenu", &GameController::MissionFailedMenu);
    t.field("CanvasFailedReason", &GameController::CanvasFailedReason);
    t.field("noOfKits", &GameController::noOfKits);
    t.field("healthIncreaserBtn", &GameController::healthIncreaserBtn);
    t.field("EnemiesCounterBGGO", &GameController::EnemiesCounterBGGO);
    t.field("ArmourBarBG", &GameController::ArmourBarBG);
    t.field("ArmourBarFG", &GameController::ArmourBarFG);
    t.field("MC_enemyKilledText", &GameController::MC_enemyKilledText);
    t.field("MC_scoreText", &GameController::MC_scoreText);
    t.field("MC_rewardedCoinsText", &GameController::MC_rewardedCoinsText);
    t.field("MC_totalCoinsText", &GameController::MC_totalCoinsText);
    t.field("MC_bonusCoinsText", &GameController::MC_bonusCoinsText);
    t.field("Mfailed_enemyKilledText", &GameController::Mfailed_enemyKilledText);
    t.field("Mfailed_scoreText", &GameController::Mfailed_scoreText);
    t.field("Mfailed_rewardedCoinsText", &GameController::Mfailed_rewardedCoinsText);
    t.field("Mfailed_totalCoinsText", &GameController::Mfailed_totalCoinsText);
    t.field("MC_lightsEffects", &GameController::MC_lightsEffects);
    t.field("cinematicSound", &GameController::cinematicSound);
    t.field("BGgamePlayMusic", &GameController::BGgamePlayMusic);
    t.field("envSoundsGO", &GameController::envSoundsGO);
    t.field("Mfailed_spray", &GameController::Mfailed_spray);
    t.field("deathCamera", &GameController::deathCamera);
    t.field("heliShowingCamera", &GameController::heliShowingCamera);
    t.field("PrisonerShowingCameraMC", &GameController::PrisonerShowingCameraMC);
    t.field("breakLockText", &GameController::breakLockText);
    t.field("LoadingCircle", &GameController::LoadingCircle);
    t.field("rewardedVideoDialogue", &GameController::rewardedVideoDialogue);
    t.field("RewardedBulletDialogueGO", &GameController::RewardedBulletDialogueGO);
    t.field("RewardedDialogueForPlayerHealthGO", &GameController::RewardedDialogueForPlayerHealthGO);
    t.field("oopsAdUnavailableGO", &GameController::oopsAdUnavailableGO);
    t.field("PauseSensitivitySettingGO", &GameController::PauseSensitivitySettingGO);
    t.field("StartSensitivityGO", &GameController::StartSensitivityGO);
    t.field("FakeControllerSelectionGO", &GameController::FakeControllerSelectionGO);
    t.field("helpHandGO", &GameController::helpHandGO);
    t.field("hintText", &GameController::hintText);
    t.field("hintsLines", &GameController::hintsLines);
    t.field("hintsChineseLines", &GameController::hintsChineseLines);
    t.field("allGuns", &GameController::allGuns);
    t.field("OfftheseThings", &GameController::OfftheseThings);
    t.field("healthHandlerGO", &GameController::healthHandlerGO);
    t.field("totalEnemiesInLevel", &GameController::totalEnemiesInLevel);
    t.field("buttonClick", &GameController::buttonClick);

    t.method("PauseToggle", &GameController::PauseToggle);
    t.method("IncreaseHealthBtn", &GameController::IncreaseHealthBtn);
    t.method("RestartButton", &GameController::RestartButton);
    t.method("ReplayClicked", &GameController::ReplayClicked);
    t.method("MenuClicked", &GameController::MenuClicked);
    t.method("MissionSelectionClicked", &GameController::MissionSelectionClicked);
    t.method("NextButton", &GameController::NextButton);
    t.method("NextMission", &GameController::NextMission);
    t.method("PauseSensitivitySetting", &GameController::PauseSensitivitySetting);
    t.method("WatchRewardedVideoForHealthKits", &GameController::WatchRewardedVideoForHealthKits);
    t.method("cancelRewardedVideoDialogue", &GameController::cancelRewardedVideoDialogue);
    t.method("CancelRewardedVideoBulletsDialogue", &GameController::CancelRewardedVideoBulletsDialogue);
    t.method("oopssDaialogueCancel", &GameController::oopssDaialogueCancel);
    t.method("UpdateValues", &GameController::UpdateValues);
    t.method("LoadALevel", &GameController::LoadALevel);
    t.method("MissionFailed", &GameController::MissionFailed);
    t.method("RewardPlayerHealth", &GameController::RewardPlayerHealth);
    t.method("clickSound", &GameController::clickSound);
    t.method("AllEnemiesDead", &GameController::AllEnemiesDead);
    t.method("MissionComplete", &GameController::MissionComplete);
    t.method("CompleteMusic", &GameController::CompleteMusic);
    t.method("MissionCompleteSound", &GameController::MissionCompleteSound);
    t.method("HideGun", &GameController::HideGun);
    t.method("missionFailedGUI", &GameController::missionFailedGUI);
}
