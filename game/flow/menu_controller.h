// The main menu "MainMenu_New_backup": the hub of every start after the first. Play goes to the
// store (and from there to the missions); settings hold the sound and music switches and the
// controls; the back key walks back through the panels and opens the exit dialog; links to the
// game's page, other titles and the privacy page, and sharing, go through the platform layer.
// Its first start ever writes the menu's defaults of the saved state.
#pragma once

#include <string>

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
    eng::ObjectRef HeroGO;     // optional character model beside the main panel
    eng::ObjectRef removeAdConfirmationDialogue, NoPlayservicesErrorGO;
    eng::ObjectRef INAPP_GO;
    eng::ObjectRef LoadingPercentage;  // text
    eng::ObjectRef LoadingFiller;      // filled image
    eng::ObjectRef ControlsPanel;      // the controller dialog, opened from the settings
    eng::ObjectRef RemoveAdsButtonGO;  // hidden once the ads are bought away
    eng::ObjectRef ShareNoticeGO;      // "shared" notice; switches itself off after a moment

    static bool OnFPS;  // whether the frame-rate text is shown

    // Link addresses; the scene may set others.
    std::string gameStoreLink = "https://play.google.com/store/apps/details?id=com.tarnwick.sniper3d";
    std::string developerLink = "https://play.google.com/store/apps/dev?id=tarnwick";
    std::string privacyLink = "https://tarnwick.games/privacy";
    /// Store pages of the four other titles, without their referral part.
    std::vector<std::string> promoPages = {
        "https://play.google.com/store/apps/details?id=com.tarnwick.commando",
        "https://play.google.com/store/apps/details?id=com.tarnwick.armyrun",
        "https://play.google.com/store/apps/details?id=com.tarnwick.tankwar",
        "https://play.google.com/store/apps/details?id=com.tarnwick.heliattack",
    };
    /// The link of title n (1..4) as opened from the main panel or from the exit dialog.
    std::string promoLink(int n, bool fromExitDialog) const;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    /// Goes to the store in the background; repeated taps start one load.
    void PlayClicked();
    /// Goes to the store at once.
    void LoadStore();
    void FadeOutGOOff();
    void settingsClicked();
    void SettingsOff();
    void SettingsPanelOff();
    void infoClicked();
    void InfoCancelClicked();
    void ExitDialogueShow();
    /// Saves the store and quits the program.
    void YesQuit();
    void NoQuit();
    void ToggleSound();
    void ToggleMusic();
    void MoreAppsClicked();
    void RateClicked();
    void PrivacyClicked();
    void ShareClicked();
    void FPS_Show_Hide();
    void RemoveAdClicked();
    void RemoveAdConfirmation();
    void RemoveAdCancel();
    void Buy_RemoveAdsConfirm();
    void HideNoPlayservicesError();
    void ControlsClicked();
    void ControlsClosed();
    static bool IsAppInstalled(const std::string& bundleID);
    void LoadLevel(std::string name);
    /// Cross-promotion links: title n (1..4) from the main panel or from the exit dialog.
    void openPromo(int n, bool fromExitDialog);
    void MainPromo1() { openPromo(1, false); }
    void MainPromo2() { openPromo(2, false); }
    void MainPromo3() { openPromo(3, false); }
    void MainPromo4() { openPromo(4, false); }
    void ExitPromo1() { openPromo(1, true); }
    void ExitPromo2() { openPromo(2, true); }
    void ExitPromo3() { openPromo(3, true); }
    void ExitPromo4() { openPromo(4, true); }

    bool soundOn() const { return SoundOn_; }
    bool musicOn() const { return MusicOn_; }
    bool loadPending() const { return load_.pending(); }
    /// The text the share sheet gets.
    std::string shareText() const;

private:
    void clickSound();
    void showSwitches();
    void backKey();

    bool SoundOn_ = true;
    bool MusicOn_ = true;
    flow::PendingLoad load_;
};
