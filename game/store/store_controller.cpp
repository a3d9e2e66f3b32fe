#include "game/store/store_controller.h"

#include "engine/core/registry.h"
#include "engine/data/scenes.h"
#include "engine/input/input.h"
#include "game/flow/pref_keys.h"

using namespace prefkeys;

void StoreController::onStart() {
    flow::setTimeScale(1);
    if (isTrue(MusicOn)) flow::setActive(BGmusic, true);
    showCash();
    invoke("OffFader", 1.0f);
}

void StoreController::onFrame() {
    if (eng::input::getKeyUp("Escape")) {
        eng::scenes::load("MainMenu_New_backup");
        return;
    }
    showCash();  // cash can change under the screen (rewards, purchases)
}

void StoreController::showCash() { flow::setText(totalCashText, std::to_string(prefkeys::read(TotalCash))); }
void StoreController::clickSound() { flow::clickSound(*this, buttonClick); }

void StoreController::BackToMainMenu() {
    clickSound();
    eng::scenes::load("MainMenu_New_backup");
}

void StoreController::LevelSelectionLoad() {
    clickSound();
    OnFader();
    load_.start("MissionSelection");
}

void StoreController::LoadSelection() { eng::scenes::load("MissionSelection"); }

// One load per screen: a second tap while a load runs would start a competing scene switch.
void StoreController::LoadLevel(std::string name) { load_.start(name); }

void StoreController::OffFader() { flow::setActive(fadeInGO, false); }
void StoreController::OnFader() { flow::setActive(fadeOutGO, true); }

ENG_COMPONENT(StoreController) {
    t.field("totalCashText", &StoreController::totalCashText);
    t.field("fadeInGO", &StoreController::fadeInGO);
    t.field("fadeOutGO", &StoreController::fadeOutGO);
    t.field("BGmusic", &StoreController::BGmusic);
    t.field("buttonClick", &StoreController::buttonClick);
    t.method("BackToMainMenu", &StoreController::BackToMainMenu);
    t.method("LevelSelectionLoad", &StoreController::LevelSelectionLoad);
    t.method("LoadSelection", &StoreController::LoadSelection);
    t.method("LoadLevel", &StoreController::LoadLevel);
    t.method("OffFader", &StoreController::OffFader);
    t.method("OnFader", &StoreController::OnFader);
}
