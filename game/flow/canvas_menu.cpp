/*
 * Runs the menu by switching objects on and off: a loading picture, then the main canvas, which
 * gives way to an information or an exit canvas. Button handlers, registered by name, change those
 * objects, the stored sound and music switches, or the scene. The strip flag and the two switch
 * flags are shared state; showSwitches turns them into visible icons and has to run after each
 * change to them. Escape is ignored until loadingDone has run.
 */
#include "game/flow/canvas_menu.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "game/flow/flow_support.h"
#include "game/flow/pref_keys.h"
#include "game/flow/sound_switches.h"
#include "game/selection/selection_level.h"

using namespace prefkeys;

bool menu::firstTimeGameStart = true;
// The constant exists for its initialiser, which registers the reset, so a fresh run holds the
// loading picture again.
static const bool canvasMenuReset = eng::registerStaticReset([] { menu::firstTimeGameStart = true; });

// Cash is set to zero only when no value is stored, so a player's balance survives each opening of
// the menu.
void menu::onCreate() {
    flow::setListenerPaused(false);
    writeDefaultIfAbsent(AdsFree);
    if (!has(TotalCash)) write(TotalCash, 0);
}

void menu::onStart() {
    writeDefaultIfEmpty(SoundOn);
    writeDefaultIfEmpty(MusicOn);
    // Only an exact True or False sets a flag; other text leaves it at its initial true.
    const std::string s = read(SoundOn), m = read(MusicOn);
    if (s == True) soundOn_ = true;
    else if (s == False) soundOn_ = false;
    if (m == True) musicOn_ = true;
    else if (m == False) musicOn_ = false;
    save();
    showSwitches();
    flow::setActive(BGMusicGO, musicOn_);
    writeDefaultIfAbsent(AdsFree);
    // The flag is cleared before the wait, so a later showing in the same run calls loadingDone
    // directly instead of five seconds later.
    if (firstTimeGameStart) {
        firstTimeGameStart = false;
        invoke("loadingDone", 5);
    } else {
        loadingDone();
    }
}

// Shows at most one icon of each pair, and none while the strip is folded. With the strip open,
// sound on and music off, SoundOnGO and MusicOffGO are visible.
void menu::showSwitches() {
    flow::setActive(SoundOnGO, stripOpen_ && soundOn_);
    flow::setActive(SoundOffGO, stripOpen_ && !soundOn_);
    flow::setActive(MusicOnGO, stripOpen_ && musicOn_);
    flow::setActive(MusicOffGO, stripOpen_ && !musicOn_);
}

// Escape is accepted only from here on; otherwise it could open the exit dialog during the loading
// picture.
void menu::loadingDone() {
    flow::setActive(loadingTex, false);
    flow::setActive(NormalCanvas, true);
    backAllowed_ = true;
}

// Acts on the release of the key and backs out one step: an open information canvas closes first,
// otherwise the exit dialog toggles and the main canvas takes the opposite state.
void menu::onFrame() {
    if (!backAllowed_ || !eng::input::getKeyUp("Escape")) return;
    if (flow::isActiveSelf(informationCanvas)) {
        InfoBackPressed();
    } else {
        const bool show = !flow::isActiveSelf(exitDialogueCanvas);
        flow::setActive(exitDialogueCanvas, show);
        flow::setActive(NormalCanvas, !show);
    }
}

void menu::clickSound() { flow::clickSound(*this, buttonClick); }

void menu::PlayClicked() {
    clickSound();
    SelectionLevel::imageCount = 1;
    eng::scenes::load("MissionSelection");
}

void menu::StoreBtnClicked() {
    clickSound();
    if (stripOpen_) {  // the first tap only folds the strip away
        SettingOff();
        return;
    }
    clickSound();
    eng::scenes::load("Store");
}

// One button does both jobs: a tap on an open strip folds it through SettingOff. When unfolding,
// stripOpen_ is set before showSwitches, which reads it.
void menu::settingsClicked() {
    clickSound();
    if (stripOpen_) {
        SettingOff();
        return;
    }
    stripOpen_ = true;
    for (eng::ObjectRef o : {swipeGO, moreAppsGO, shareGO, InfoGO, adsGO}) flow::setActive(o, true);
    showSwitches();
}

void menu::SettingOff() {
    stripOpen_ = false;
    for (eng::ObjectRef o : {swipeGO, moreAppsGO, shareGO, InfoGO, adsGO}) flow::setActive(o, false);
    showSwitches();
}

// The music object follows the switch at once; the stored value is what the next onStart picks up.
void menu::ToggleMusic() {
    clickSound();
    musicOn_ = !musicOn_;
    showSwitches();
    flow::setActive(BGMusicGO, musicOn_);
    write(MusicOn, musicOn_ ? True : False);
    save();
    flow::applySoundSwitches();
}

// The click sound is decided by the stored switch, which still holds the old value at that point:
// turning sound off clicks, turning it on stays silent.
void menu::ToggleSound() {
    clickSound();
    soundOn_ = !soundOn_;
    showSwitches();
    write(SoundOn, soundOn_ ? True : False);
    save();
    flow::applySoundSwitches();
}

void menu::MoreAppsClicked() {
    clickSound();
    eng::platform::openLink(developerLink);
}

void menu::InfoClicked() {
    clickSound();
    flow::setActive(informationCanvas, true);
    flow::setActive(NormalCanvas, false);
}

void menu::InfoBackPressed() {
    clickSound();
    flow::setActive(informationCanvas, false);
    flow::setActive(NormalCanvas, true);
}

void menu::YesQuit() {
    clickSound();
    // Saved before the quit request, since code after it cannot be relied on to run.
    save();
    eng::log::info("quit from the exit dialog, progress saved");
    eng::platform::quit();
}

void menu::NoQuit() {
    clickSound();
    flow::setActive(exitDialogueCanvas, false);
    flow::setActive(NormalCanvas, true);
}

void menu::ShareClicked() { clickSound(); }
void menu::RemoveAdClicked() { clickSound(); }
void menu::LoadLevel(std::string name) { eng::scenes::load(name); }

ENG_COMPONENT(menu) {
    t.field("NormalCanvas", &menu::NormalCanvas);
    t.field("loadingTex", &menu::loadingTex);
    t.field("exitDialogueCanvas", &menu::exitDialogueCanvas);
    t.field("informationCanvas", &menu::informationCanvas);
    t.field("SoundOnGO", &menu::SoundOnGO);
    t.field("SoundOffGO", &menu::SoundOffGO);
    t.field("MusicOnGO", &menu::MusicOnGO);
    t.field("MusicOffGO", &menu::MusicOffGO);
    t.field("BGMusicGO", &menu::BGMusicGO);
    t.field("buttonClick", &menu::buttonClick);
    t.field("swipeGO", &menu::swipeGO);
    t.field("moreAppsGO", &menu::moreAppsGO);
    t.field("shareGO", &menu::shareGO);
    t.field("InfoGO", &menu::InfoGO);
    t.field("adsGO", &menu::adsGO);
    t.field("developerLink", &menu::developerLink);
    // onStart names this method by string in its delayed call, so a rename has to change both
    // places.
    t.method("loadingDone", &menu::loadingDone);
    t.method("PlayClicked", &menu::PlayClicked);
    t.method("StoreBtnClicked", &menu::StoreBtnClicked);
    t.method("settingsClicked", &menu::settingsClicked);
    t.method("SettingOff", &menu::SettingOff);
    t.method("ToggleMusic", &menu::ToggleMusic);
    t.method("ToggleSound", &menu::ToggleSound);
    t.method("MoreAppsClicked", &menu::MoreAppsClicked);
    t.method("InfoClicked", &menu::InfoClicked);
    t.method("InfoBackPressed", &menu::InfoBackPressed);
    t.method("YesQuit", &menu::YesQuit);
    t.method("NoQuit", &menu::NoQuit);
    t.method("ShareClicked", &menu::ShareClicked);
    t.method("RemoveAdClicked", &menu::RemoveAdClicked);
    t.method("LoadLevel", &menu::LoadLevel);
}
