// From the jet store to a mission: the jet main menu (MainMenuController), the 3D mission map with
// its markers (LevelPlaneFuncs) and mission panel (LevelController), the staged loader through
// the cockpit scene "mission2" (Mission) and the typed briefing there (TypeWriter).
//
// The markers' states follow the saved "JetMissionsOpen" (the highest open mission, 1 on a new
// install): that mission's marker is the current one, lower ones are unlocked, higher ones locked.
// The map's play button goes through "mission2", which types the mission's briefing, so the
// briefing is read before every mission.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/data/assets.h"
#include "engine/render/camera.h"
#include "game/flow/flow_support.h"

class MainMenuController : public eng::Component {
public:
    eng::ObjectRef quitdialog, Setting, Menu, soundBar, musicBar, soundButton, S_on, S_off;
    eng::SoundRef click;
    std::vector<eng::ObjectRef> Soundaudio;

    void onCreate() override;
    void onFrame() override;
    void play();
    void settings();
    void back();
    void Dissmissquit();
    void QuitApp();
    void more();
    void share();
    void Rate();
    void soundIncrease(eng::ObjectRef bar);
    void soundDecrease(eng::ObjectRef bar);
    void MusicIncrease(eng::ObjectRef bar);
    void MusicDecrease(eng::ObjectRef bar);
    /// Back to the sniper game's main menu.
    void SniperMenu();

private:
    void clickSound();
    void applyVolumes(float soundScale = 1);
};

class LevelController : public eng::Component {
public:
    eng::ObjectRef MissionPanel, mapUpperLayer, loadingTex, missionDescText, playBtn;
    eng::SoundRef buttonClickSound;
    static std::string LevelToBeLoaded;

    void onFrame() override;
    void PlayBtnClicked();
    void CrossClicked();
    void LoadThisLevel(std::string name);
    void BackToStore();

private:
    flow::PendingLoad load_;
};

class LevelPlaneFuncs : public eng::Component {
public:
    eng::ObjectRef cameraAboveMe;
    bool lerpCamera = false;
    float lerpSpeed = 4.5f;
    eng::TextureRef MyMissionSprite, MyMissionTitle;
    std::string myMissionText;
    std::string myMissionChineseText;  // shown instead when the stored language is Chinese (if set)
    eng::ObjectRef missionScreen, missionTitle, missionText, MapUpperLayer, MissionPanel, ClickablePlayBtn,
        unclickabalePlayBtn, canvasMain;
    eng::SoundRef clickSound;
    static bool clickeallowed;
    static bool isPlayClicked;

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;
    void onPointerDown() override;
    void onPointerUp() override;
    void LerpStop() { gliding_ = false; }
    void StartSwipeMap();
    void LoadLevel(std::string name);
    void playClicked() {}
    /// The mission number of a marker named "Scene<n>d" (0 for another name).
    static int missionNumber(const std::string& name);

private:
    void showMissionText();
    eng::Ray ray_;
    bool gliding_ = false;
    static std::string pressedName_;
    flow::PendingLoad load_;
};

/// Tints a map marker by its state: current red, unlocked green, locked grey, and stands it under
/// its number and title. Those are placed on the canvas as fractions of the screen, so on a screen
/// wider or narrower than the map was laid out for the marker is moved to the same fraction of the
/// map camera's view: the marker a player taps is the one its label names.
class MarkerLook : public eng::Component {
public:
    /// The marker's place on the screen, as its labels have it: across from the left, down from
    /// the top (0 to 1). Negative keeps the marker where the scene put it.
    eng::Vec2 mapPoint{-1, -1};
    void onStart() override;
};

class Mission : public eng::Component {
public:
    eng::ObjectRef Canopy, bar;
    eng::SoundRef ButtonClick, CanopyDownSound;

    void onFrame() override;
    void LoadLevel(std::string name);
    void Load();
    void canopyDown();

private:
    bool once_ = false;
    flow::PendingLoad load_;
};

class TypeWriter : public eng::Component {
public:
    float letterPause = 0.2f;
    eng::SoundRef typeSound1;
    std::string message;
    eng::ObjectRef textComp;

    void onEnable() override;
    /// The briefing chosen for a "level" value ("" for none of the jet missions).
    static std::string briefingFor(const std::string& level);
    bool done() const { return done_; }

private:
    eng::Sequence type();
    bool begun_ = false;
    bool done_ = false;
};
