#include "game/flow/menu_controller.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "game/flow/pref_keys.h"

using namespace prefkeys;

bool MenuController::OnFPS = false;
static const bool menuControllerReset = eng::registerStaticReset([] { MenuController::OnFPS = false; });

void MenuController::onCreate() {
    if (eng::GameObject* fps = eng::world().find("FPS_TEXT")) flow::setTextEnabled(fps, OnFPS);
}

void MenuController::onStart() {
    flow::setFrameRate(15);
    // The first main-menu start ever opens mission 1.
    if (prefkeys::read(FirstTimeGameInstall) == 0) {
        prefkeys::write(FirstTimeGameInstall, 1);
        prefkeys::write(TotalNoOfLevelsCleared, 1);
    }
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
    save();

    showSwitches();
    writeDefaultIfAbsent(AdsFree);
    invoke("FadeOutGOOff", 1.0f);
    writeDefaultIfAbsent(RewardedID);
    writeDefaultIfAbsent(GiveReward);
}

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
}

void MenuController::clickSound() { flow::clickSound(*this, buttonClick); }

void MenuController::PlayClicked() {
    clickSound();
    load_.start("Store");
    flow::setActive(mainMenuPanel, false);
    flow::setActive(FadeInGO, true);
}

void MenuController::LoadStore() { eng::scenes::load("Store"); }
void MenuController::FadeOutGOOff() { flow::setActive(FadeOutGO, false); }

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
    t.field("LoadingPercentage", &MenuController::LoadingPercentage);
    t.field("LoadingFiller", &MenuController::LoadingFiller);
    t.method("PlayClicked", &MenuController::PlayClicked);
    t.method("LoadStore", &MenuController::LoadStore);
    t.method("FadeOutGOOff", &MenuController::FadeOutGOOff);
}
