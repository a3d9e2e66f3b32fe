/*
 * Takes the player from launch to a menu or the first level by timed calls: onStart queues work
 * with invoke, using the method names bound after each class, and most loads go through a
 * PendingLoad that two of the splashes poll to draw progress. SplashScreen branches on whether
 * LoadLevel1First is saved: a first run writes the starting keys and then loads Level1, a later
 * run heads for the main menu. SplashLoadScene and ReturnHome hold no pending load and ask the
 * scene layer directly.
 */
#include "game/flow/startup.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/log/log.h"
#include "game/flow/pref_keys.h"

using namespace prefkeys;

// ---- PindleSplash -------------------------------------------------------------------------------

void PindleSplash::onStart() { invoke("LoadSplashScreen", 1.0f); }
void PindleSplash::LoadSplashScreen() { load_.start("SplashScreen"); }
void PindleSplash::ShowFade() { flow::setActive(fadeInGO, true); }
void PindleSplash::LoadLevel(std::string name) { load_.start(name); }

ENG_COMPONENT(PindleSplash) {
    t.field("fadeInGO", &PindleSplash::fadeInGO);
    t.method("LoadSplashScreen", &PindleSplash::LoadSplashScreen);
    t.method("ShowFade", &PindleSplash::ShowFade);
    t.method("LoadLevel", &PindleSplash::LoadLevel);
}

// ---- SplashScreen -------------------------------------------------------------------------------

void SplashScreen::onStart() {
    flow::setFrameRate(30);
    invoke("FadeOnPindleSplash", 0);
    // Only the key's presence counts, not its value. The return matters: without it the first-run
    // fade at 7.5 s would be queued on top of the one at 5 s.
    if (prefkeys::has(LoadLevel1First)) {
        invoke("ShowFade", 5.0f);
        invoke("LoadMainMenuOnly", 0.1f);
        return;
    }
    invoke("LoadMainMenu", 0);
    invoke("ShowFade", 7.5f);
}

void SplashScreen::onFrame() {
    // Before a load has been started the text and filler keep what the scene gave them.
    if (load_.pending()) flow::showProgress(load_.progress(), LoadingPercentage, LoadingFiller);
}

// The fader comes on first and the brand object goes a second later, so the picture is not cut off
// in the frame the fader appears.
void SplashScreen::FadeOnPindleSplash() {
    flow::setActive(pindleSplashfader, true);
    invoke("OffPindleGO", 1.0f);
}

void SplashScreen::OffPindleGO() { flow::setActive(pindleSplashGO, false); }
void SplashScreen::ShowFade() { flow::setActive(fadeOutGO, true); }
void SplashScreen::LoadMainMenuOnly() { load_.start("MainMenu_New_backup"); }

void SplashScreen::LoadMainMenu() {
    // Tested again although onStart has already chosen, because this method is also bound by name:
    // a call on a later run must neither write the keys nor start Level1.
    if (prefkeys::has(LoadLevel1First)) return;
    flow::setText(LoadingPercentage1, flow::text(LoadingPercentage));
    // Redirects the reference only; both names now lead to the image that onFrame fills.
    LoadingFiller1 = LoadingFiller;
    // All keys are written before the load starts, so Level1 finds them in place. The first gun is
    // marked as bought outright, while the defaults below leave existing values alone.
    // LoadLevel1First is not written here, so this branch is taken again until that key is saved
    // elsewhere.
    prefkeys::write(LoadLevelNow, 1);
    eng::prefs().setString(gunBought(0), True);
    writeDefaultIfAbsent(GunEquipped);
    writeDefaultIfAbsent(ArmourEquipped);
    writeDefaultIfAbsent(TotalBullets);
    writeDefaultIfAbsent(TotalHealthKits);
    writeDefaultIfEmpty(SoundOn);
    writeDefaultIfEmpty(MusicOn);
    load_.start("Level1");
}

void SplashScreen::LoadLevel(std::string name) { load_.start(name); }

ENG_COMPONENT(SplashScreen) {
    t.field("fadeOutGO", &SplashScreen::fadeOutGO);
    t.field("LoadingPercentage", &SplashScreen::LoadingPercentage);
    t.field("LoadingFiller", &SplashScreen::LoadingFiller);
    t.field("LoadingPercentage1", &SplashScreen::LoadingPercentage1);
    t.field("LoadingFiller1", &SplashScreen::LoadingFiller1);
    t.field("pindleSplashGO", &SplashScreen::pindleSplashGO);
    t.field("pindleSplashfader", &SplashScreen::pindleSplashfader);
    t.method("FadeOnPindleSplash", &SplashScreen::FadeOnPindleSplash);
    t.method("OffPindleGO", &SplashScreen::OffPindleGO);
    t.method("ShowFade", &SplashScreen::ShowFade);
    t.method("LoadMainMenuOnly", &SplashScreen::LoadMainMenuOnly);
    t.method("LoadMainMenu", &SplashScreen::LoadMainMenu);
    t.method("LoadLevel", &SplashScreen::LoadLevel);
}

// ---- Splash (jet mode) --------------------------------------------------------------------------

void Splash::onStart() { invoke("MenuLoad", 3.5f); }

void Splash::onFrame() {
    if (!load_.pending() || !bar) return;
    eng::Vec3 s = bar->transform().localScale();
    // Progress 0.5 gives a width scale of 1 and a finished load gives 2; height and depth keep
    // their scale.
    s.x = load_.progress() * 2;
    bar->transform().setLocalScale(s);
}

void Splash::MenuLoad() { load_.start("JetAirMainMenu"); }

ENG_COMPONENT(Splash) {
    t.field("bar", &Splash::bar);
    t.method("MenuLoad", &Splash::MenuLoad);
}

// ---- SplashLoadScene ----------------------------------------------------------------------------

void SplashLoadScene::onStart() {
    invoke("LoadSceneAfter", loadTimer);
    // The fade gets the last second: with loadTimer 3 it starts at 2 s and the scene changes at 3
    // s. At the default of 1 it starts without delay.
    invoke("StartFadeIn", loadTimer - 1);
}

void SplashLoadScene::LoadSceneAfter() { eng::scenes::load(SceneName); }
void SplashLoadScene::StartFadeIn() { flow::setActive(faderBlackGO, true); }

ENG_COMPONENT(SplashLoadScene) {
    t.field("loadTimer", &SplashLoadScene::loadTimer);
    t.field("SceneName", &SplashLoadScene::SceneName);
    t.field("faderBlackGO", &SplashLoadScene::faderBlackGO);
    t.method("LoadSceneAfter", &SplashLoadScene::LoadSceneAfter);
    t.method("StartFadeIn", &SplashLoadScene::StartFadeIn);
}

// ---- ReturnHome ---------------------------------------------------------------------------------

void ReturnHome::LoadScence() { eng::scenes::load(0); }

ENG_COMPONENT(ReturnHome) { t.method("LoadScence", &ReturnHome::LoadScence); }
