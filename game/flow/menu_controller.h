// The main menu "MainMenu_New_backup": the hub of every start after the first. This first slice
// writes the first-start defaults, follows the sound and music settings, and leads to the store.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/data/assets.h"
#include "game/flow/flow_support.h"

class MenuController : public eng::Component {
public:
    eng::SoundRef buttonClick;
    eng::ObjectRef mainMenuPanel, settingPanel, infoPanel, ExitPanel;
    eng::ObjectRef SoundOnGO, SoundOffGO, MusicOnGO, MusicOffGO;
    eng::ObjectRef TransitionSoundsetting, TransitionSoundexit;
    eng::ObjectRef BGMusicGO;
    eng::ObjectRef FadeOutGO;  // removed a second after start
    eng::ObjectRef FadeInGO;   // shown when leaving
    eng::ObjectRef HeroGO;     // optional
    eng::ObjectRef LoadingPercentage;  // text
    eng::ObjectRef LoadingFiller;      // filled image

    static bool OnFPS;  // whether the frame-rate text is shown

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    /// Goes to the store in the background; repeated taps start one load.
    void PlayClicked();
    /// Goes to the store at once.
    void LoadStore();
    void FadeOutGOOff();

    bool soundOn() const { return SoundOn_; }
    bool musicOn() const { return MusicOn_; }
    bool loadPending() const { return load_.pending(); }

private:
    void clickSound();
    void showSwitches();

    bool SoundOn_ = true;
    bool MusicOn_ = true;
    flow::PendingLoad load_;
};
