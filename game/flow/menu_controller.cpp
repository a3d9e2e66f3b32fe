/*
 * Drives the main menu by switching panels on and off, so the panels' active flags are themselves
 * the state that backKey reads to decide where to go. onStart fills in missing saved settings,
 * copies the two sound switches into members, adopts music that survived from another scene, and
 * then shows the result. The toggles change member, visible objects and saved value together.
 * Scene changes started through load_ run in the background while onFrame shows their progress.
 * Buying away the ads is handed to INAPP by activating its object.
 */
#include "game/flow/menu_controller.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "game/flow/pref_keys.h"
#include "game/flow/sound_switches.h"
#include "game/selection/selection_level.h"

using namespace prefkeys;

// Static, so the choice outlives this menu object and onCreate applies it to the next menu's text;
// it is not written to the saved state.
bool MenuController::OnFPS = false;
static const bool menuControllerReset = eng::registerStaticReset([] { MenuController::OnFPS = false; });


void MenuController::onCreate() {
    if (eng::GameObject* fps = eng::world().find("FPS_TEXT")) flow::setTextEnabled(fps, OnFPS);
}

void MenuController::onStart() {
    flow::setFrameRate(15);
    if (prefkeys::read(FirstTimeGameInstall) == 0) {
        prefkeys::write(FirstTimeGameInstall, 1);
        // Only a store without progress starts at 1: a player who cleared Level1 on the very first
        // run (which goes straight into it) already has 2 here and keeps mission 2's unlock.
        if (!prefkeys::has(TotalNoOfLevelsCleared)) prefkeys::write(TotalNoOfLevelsCleared, 1);
    }
    // Time scale and listener pause are global, so a mission that was left while paused could
    // otherwise freeze and mute the menu.
    flow::setTimeScale(1);
    flow::setListenerPaused(false);

    writeDefaultIfEmpty(SoundOn);
    writeDefaultIfEmpty(MusicOn);
    // Only the exact words switch; anything else keeps the setting the menu was created with.
    std::string s = prefkeys::read(SoundOn);
    if (s == True) SoundOn_ = true;
    else if (s == False) SoundOn_ = false;
    std::string m = prefkeys::read(MusicOn);
    if (m == True) MusicOn_ = true;
    else if (m == False) MusicOn_ = false;
    writeDefaultIfAbsent(AdsFree);
    writeDefaultIfAbsent(RewardedID);
    writeDefaultIfAbsent(GiveReward);
    // Saved after every default above: a key written after the save is lost if the game is killed.
    save();

    // Coming back from the store, the music that kept playing is the one to switch.
    if (BGMusicLevel1n2* live = BGMusicLevel1n2::instance.get(); live && BGMusicGO != eng::ObjectRef(&live->object())) {
        if (BGMusicGO) eng::destroy(BGMusicGO.get());  // this scene's own copy is not needed
        // Everything below, and ToggleMusic later, then acts on the surviving object.
        BGMusicGO = &live->object();
    }
    // Comes after the music swap because it activates or deactivates BGMusicGO; earlier it would
    // switch this scene's own copy and miss the surviving one.
    showSwitches();
    if (read(AdsFree) == True) flow::setActive(RemoveAdsButtonGO, false);  // nothing left to sell
    invoke("FadeOutGOOff", 1.0f);
}

// Mirrors both switches onto the scene: in each on/off pair exactly one object is meant to be
// active. The music object is deactivated as a whole when music is off, unlike in ToggleMusic,
// which leaves it active and disables its audio.
void MenuController::showSwitches() {
    flow::setActive(SoundOnGO, SoundOn_);
    flow::setActive(SoundOffGO, !SoundOn_);
    flow::setActive(MusicOnGO, MusicOn_);
    flow::setActive(MusicOffGO, !MusicOn_);
    flow::setActive(TransitionSoundsetting, SoundOn_);
    flow::setActive(TransitionSoundexit, SoundOn_);
    flow::setActive(BGMusicGO, MusicOn_);
}

void MenuController::onFrame() {
    if (load_.pending()) flow::showProgress(load_.progress(), LoadingPercentage, LoadingFiller);
    if (eng::input::getKeyUp("Escape")) backKey();
}

void MenuController::backKey() {
    // The flags are read before any panel changes, so one key press takes at most one step:
    // controls to settings, settings to main, info to settings, main to exit dialog, or exit
    // dialog to main. With the controls closed, nothing happens if two of the four panels are
    // active together or none is.
    const bool main = flow::isActiveSelf(mainMenuPanel), settings = flow::isActiveSelf(settingPanel);
    const bool info = flow::isActiveSelf(infoPanel), exit = flow::isActiveSelf(ExitPanel);
    if (flow::isActiveSelf(ControlsPanel)) {
        ControlsClosed();  // the controls open over the settings: back closes them first
    } else if (settings && !info && !main && !exit) {
        SettingsPanelOff();
    } else if (info && !settings && !main && !exit) {
        InfoCancelClicked();
    } else if (main && !settings && !info && !exit) {
        // LoadLevel starts a load with the main panel still showing; the exit dialog stays closed
        // then.
        if (!load_.pending()) ExitDialogueShow();
        flow::setActive(HeroGO, false);
    } else if (exit && !settings && !info && !main) {
        flow::setActive(ExitPanel, false);
        flow::setActive(mainMenuPanel, true);
        flow::setActive(HeroGO, true);
    }
}

void MenuController::clickSound() { flow::clickSound(*this, buttonClick); }

void MenuController::PlayClicked() {
    clickSound();
    SelectionLevel::imageCount = 1;  // the carousel opens on mission 1 again
    load_.start("Store");
    // With the main panel hidden and no other panel open, backKey does nothing while the store
    // loads.
    flow::setActive(mainMenuPanel, false);
    flow::setActive(FadeInGO, true);
}

// Bypasses load_, so no progress is shown and loadPending does not report it.
void MenuController::LoadStore() { eng::scenes::load("Store"); }
void MenuController::FadeOutGOOff() { flow::setActive(FadeOutGO, false); }

void MenuController::settingsClicked() {
    clickSound();
    flow::setActive(mainMenuPanel, false);
    flow::setActive(settingPanel, true);
    flow::setActive(HeroGO, false);
}

void MenuController::SettingsOff() {
    flow::setActive(settingPanel, false);
    flow::setActive(mainMenuPanel, true);
    flow::setActive(HeroGO, true);
}
void MenuController::SettingsPanelOff() { SettingsOff(); }

void MenuController::infoClicked() {
    clickSound();
    flow::setActive(mainMenuPanel, false);
    flow::setActive(settingPanel, false);
    flow::setActive(infoPanel, true);
}

// Leads to the settings whichever panel the info was opened from, since nothing records that.
void MenuController::InfoCancelClicked() {
    clickSound();
    flow::setActive(mainMenuPanel, false);
    flow::setActive(infoPanel, false);
    flow::setActive(settingPanel, true);
}

void MenuController::ControlsClicked() {
    clickSound();
    flow::setActive(settingPanel, false);
    flow::setActive(ControlsPanel, true);
}

void MenuController::ControlsClosed() {
    // The dialog's own OK has written the choice; the menu only takes the player back.
    flow::setActive(ControlsPanel, false);
    flow::setActive(settingPanel, true);
    // Whatever time scale the dialog left, the menu goes on at normal speed.
    flow::setTimeScale(1);
}

void MenuController::ExitDialogueShow() {
    flow::setActive(mainMenuPanel, false);
    flow::setActive(ExitPanel, true);
    flow::setActive(HeroGO, false);
}

void MenuController::YesQuit() {
    clickSound();
    // Saved before the quit request, because nothing after that call can be relied on to run.
    save();
    eng::log::info("quit from the exit dialog, progress saved");
    eng::platform::quit();
}

void MenuController::NoQuit() {
    clickSound();
    flow::setActive(ExitPanel, false);
    flow::setActive(mainMenuPanel, true);
    flow::setActive(HeroGO, true);
}

void MenuController::ToggleSound() {
    // The click is requested before the flip, so the tap that turns sound off is still made while
    // the switch is on.
    clickSound();
    SoundOn_ = !SoundOn_;
    flow::setActive(SoundOnGO, SoundOn_);
    flow::setActive(SoundOffGO, !SoundOn_);
    flow::setActive(TransitionSoundsetting, SoundOn_);
    flow::setActive(TransitionSoundexit, SoundOn_);
    // Written and saved before applySoundSwitches, so whatever that reads from the saved state is
    // the new choice.
    prefkeys::write(SoundOn, SoundOn_ ? True : False);
    save();
    flow::applySoundSwitches();
}

void MenuController::ToggleMusic() {
    clickSound();
    MusicOn_ = !MusicOn_;
    flow::setActive(MusicOnGO, MusicOn_);
    flow::setActive(MusicOffGO, !MusicOn_);
    if (MusicOn_) flow::setActive(BGMusicGO, true);  // it may never have been shown in this visit
    // Activating the object and enabling its audio are both needed: showSwitches leaves the object
    // inactive when the menu starts with music off, and an earlier tap here leaves it active with
    // its audio disabled.
    flow::setAudioEnabled(BGMusicGO, MusicOn_);
    prefkeys::write(MusicOn, MusicOn_ ? True : False);
    save();
    flow::applySoundSwitches();
}

void MenuController::MoreAppsClicked() {
    clickSound();
    eng::platform::openLink(developerLink);
}

void MenuController::RateClicked() {
    clickSound();
    eng::platform::openLink(gameStoreLink);
}

void MenuController::PrivacyClicked() {
    clickSound();
    eng::platform::openLink(privacyLink);
}

std::string MenuController::shareText() const { return std::string("Tarnwick Shooting 3D ") + "\n" + gameStoreLink; }

void MenuController::ShareClicked() {
    clickSound();
    eng::platform::share(shareText());
    // Shown again on each share: its SetMeFalseUnscaledTime restarts with every showing.
    flow::setActive(ShareNoticeGO, false);
    flow::setActive(ShareNoticeGO, true);
}

std::string MenuController::promoLink(int n, bool fromExitDialog) const {
    // A page list set by the scene may be shorter than four: with two pages, title 3 gives an
    // empty string, as do 0 and negative numbers.
    if (n < 1 || n > int(promoPages.size())) return {};
    const std::string& page = promoPages[std::size_t(n - 1)];
    // Each suffix begins with "&", so the page address has to contain its "?" part already. Titles
    // 1 and 2 also name the place of the click: title 2 from the exit dialog ends in
    // "utm_campaign=quit_dialogue".
    if (n <= 2)
        return page + "&utm_source=tarnwick&utm_medium=referral&utm_campaign=" +
               (fromExitDialog ? "quit_dialogue" : "main_menu");
    // %3D is an encoded "=", which keeps utm_source and its value together as the value of the
    // single parameter referrer.
    if (n == 3) return page + "&referrer=utm_source%3Dtarnwick_crosspromotion";
    return page + "&utm_source=tarnwick_crosspromotion";
}

void MenuController::openPromo(int n, bool fromExitDialog) {
    clickSound();
    const std::string link = promoLink(n, fromExitDialog);
    if (!link.empty()) eng::platform::openLink(link);
}

void MenuController::FPS_Show_Hide() {
    // Flips even when the scene has no such text; the next menu that has one picks the value up.
    OnFPS = !OnFPS;
    if (eng::GameObject* fps = eng::world().find("FPS_TEXT")) flow::setTextEnabled(fps, OnFPS);
}

void MenuController::RemoveAdClicked() { clickSound(); }

void MenuController::RemoveAdConfirmation() {
    // Off Android the first test already fails, so the package lookup is skipped and the
    // confirmation opens. On Android that package is the Play Store, without which the error is
    // shown in place of the dialog.
    if (eng::platform::isAndroid() && !IsAppInstalled("com.android.vending")) flow::setActive(NoPlayservicesErrorGO, true);
    else flow::setActive(removeAdConfirmationDialogue, true);
    clickSound();
}

void MenuController::RemoveAdCancel() { flow::setActive(removeAdConfirmationDialogue, false); }
void MenuController::Buy_RemoveAdsConfirm() {
    flow::setActive(removeAdConfirmationDialogue, false);
    flow::setActive(INAPP_GO, true);  // INAPP asks the purchase service on each activation
}

void MenuController::HideNoPlayservicesError() { flow::setActive(NoPlayservicesErrorGO, false); }

bool MenuController::IsAppInstalled(const std::string& bundleID) { return eng::platform::isAppInstalled(bundleID); }

// Shares load_ with PlayClicked, so onFrame shows its progress in the same text and bar.
void MenuController::LoadLevel(std::string name) { load_.start(name); }

ENG_COMPONENT(MenuController) {
    t.field("buttonClick", &MenuController::buttonClick);
    t.field("mainMenuPanel", &MenuController::mainMenuPanel);
    t.field("settingPanel", &MenuController::settingPanel);
    t.field("infoPanel", &MenuController::infoPanel);
    t.field("ExitPanel", &MenuController::ExitPanel);
    t.field("SoundOnGO", &MenuController::SoundOnGO);
    t.field("SoundOffGO", &MenuController::SoundOffGO);
    t.field("MusicOnGO", &MenuController::MusicOnGO);
    t.field("MusicOffGO", &MenuController::MusicOffGO);
    t.field("TransitionSoundsetting", &MenuController::TransitionSoundsetting);
    t.field("TransitionSoundexit", &MenuController::TransitionSoundexit);
    t.field("BGMusicGO", &MenuController::BGMusicGO);
    t.field("FadeOutGO", &MenuController::FadeOutGO);
    t.field("FadeInGO", &MenuController::FadeInGO);
    t.field("HeroGO", &MenuController::HeroGO);
    t.field("removeAdConfirmationDialogue", &MenuController::removeAdConfirmationDialogue);
    t.field("NoPlayservicesErrorGO", &MenuController::NoPlayservicesErrorGO);
    t.field("INAPP_GO", &MenuController::INAPP_GO);
    t.field("LoadingPercentage", &MenuController::LoadingPercentage);
    t.field("LoadingFiller", &MenuController::LoadingFiller);
    t.field("ControlsPanel", &MenuController::ControlsPanel);
    t.field("RemoveAdsButtonGO", &MenuController::RemoveAdsButtonGO);
    t.field("ShareNoticeGO", &MenuController::ShareNoticeGO);
    t.field("gameStoreLink", &MenuController::gameStoreLink);
    t.field("developerLink", &MenuController::developerLink);
    t.field("privacyLink", &MenuController::privacyLink);
    t.field("promoPages", &MenuController::promoPages);
    t.method("PlayClicked", &MenuController::PlayClicked);
    t.method("LoadStore", &MenuController::LoadStore);
    t.method("FadeOutGOOff", &MenuController::FadeOutGOOff);
    t.method("settingsClicked", &MenuController::settingsClicked);
    t.method("SettingsOff", &MenuController::SettingsOff);
    t.method("SettingsPanelOff", &MenuController::SettingsPanelOff);
    t.method("infoClicked", &MenuController::infoClicked);
    t.method("InfoCancelClicked", &MenuController::InfoCancelClicked);
    t.method("ExitDialogueShow", &MenuController::ExitDialogueShow);
    t.method("YesQuit", &MenuController::YesQuit);
    t.method("NoQuit", &MenuController::NoQuit);
    t.method("ToggleSound", &MenuController::ToggleSound);
    t.method("ToggleMusic", &MenuController::ToggleMusic);
    t.method("MoreAppsClicked", &MenuController::MoreAppsClicked);
    t.method("RateClicked", &MenuController::RateClicked);
    t.method("PrivacyClicked", &MenuController::PrivacyClicked);
    t.method("ShareClicked", &MenuController::ShareClicked);
    t.method("FPS_Show_Hide", &MenuController::FPS_Show_Hide);
    t.method("RemoveAdClicked", &MenuController::RemoveAdClicked);
    t.method("RemoveAdConfirmation", &MenuController::RemoveAdConfirmation);
    t.method("RemoveAdCancel", &MenuController::RemoveAdCancel);
    t.method("Buy_RemoveAdsConfirm", &MenuController::Buy_RemoveAdsConfirm);
    t.method("HideNoPlayservicesError", &MenuController::HideNoPlayservicesError);
    t.method("ControlsClicked", &MenuController::ControlsClicked);
    t.method("ControlsClosed", &MenuController::ControlsClosed);
    t.method("LoadLevel", &MenuController::LoadLevel);
    // The wrappers are registered because each fixes a title number and the panel it was tapped
    // on, which openPromo takes as arguments.
    t.method("MainPromo1", &MenuController::MainPromo1);
    t.method("MainPromo2", &MenuController::MainPromo2);
    t.method("MainPromo3", &MenuController::MainPromo3);
    t.method("MainPromo4", &MenuController::MainPromo4);
    t.method("ExitPromo1", &MenuController::ExitPromo1);
    t.method("ExitPromo2", &MenuController::ExitPromo2);
    t.method("ExitPromo3", &MenuController::ExitPromo3);
    t.method("ExitPromo4", &MenuController::ExitPromo4);
}
