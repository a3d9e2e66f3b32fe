// `menu`: the older canvas menu, kept as a screen of its own ("ClassicMenu", reached from the main
// menu's about panel). Play goes straight to the mission screen, the store button to the store; a
// settings strip folds out with the sound and music switches, more games, share, about and the
// remove-ads entry. Its first showing in a run holds a loading picture for five seconds.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/data/assets.h"

class menu : public eng::Component {
public:
    eng::ObjectRef NormalCanvas, loadingTex, exitDialogueCanvas, informationCanvas;
    eng::ObjectRef SoundOnGO, SoundOffGO, MusicOnGO, MusicOffGO;
    eng::ObjectRef BGMusicGO;
    eng::SoundRef buttonClick;
    eng::ObjectRef swipeGO, moreAppsGO, shareGO, InfoGO, adsGO;  // the settings strip
    std::string developerLink = "https://play.google.com/store/apps/dev?id=tarnwick";

    /// Whether this run has not shown the menu yet (the loading picture is held only then).
    static bool firstTimeGameStart;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    void loadingDone();
    void PlayClicked();
    void StoreBtnClicked();
    void settingsClicked();
    void SettingOff();
    void ToggleMusic();
    void ToggleSound();
    void MoreAppsClicked();
    void InfoClicked();
    void InfoBackPressed();
    /// Saves the store and quits.
    void YesQuit();
    void NoQuit();
    void ShareClicked();
    void RemoveAdClicked();
    void LoadLevel(std::string name);

    bool backAllowed() const { return backAllowed_; }
    bool stripOpen() const { return stripOpen_; }

private:
    void clickSound();
    void showSwitches();
    bool soundOn_ = true, musicOn_ = true;
    bool backAllowed_ = false, stripOpen_ = false;
};
