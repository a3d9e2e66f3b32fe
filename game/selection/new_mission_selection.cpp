/*
 * Runs the mission grid screen from the saved progress to the start of a background scene load.
 * SelectedMission ties the steps together: a tile press sets it and the state of the start button,
 * MissionSelectorChange draws the highlight, pictures and texts for it, and PlayMission stores it
 * and loads the scene of that number. Choosing a mission does not redraw the details, so
 * MissionSelectorChange has to run after levelSelect for them to follow. While load_ is pending,
 * the frame step shows progress in place of handling Escape, and further play or back presses are
 * ignored.
 */
#include "game/selection/new_mission_selection.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/flow/pref_keys.h"
#include "game/localization/language_rule.h"
#include "engine/core/world.h"

using namespace prefkeys;

bool NewMissionSelection::missionUnlocked(int n) {
    if (n == 1) return true;
    if (n < 1 || n > MissionCount) return false;
    return eng::prefs().getString(levelClear(n - 1), "") == ClearedTrue;
}

bool NewMissionSelection::missionCleared(int n) {
    return n >= 1 && n <= MissionCount && eng::prefs().getString(levelClear(n), "") == ClearedTrue;
}

void NewMissionSelection::showProgress() {
    for (int n = 1; n <= MissionCount; ++n) {
        const std::size_t i = std::size_t(n - 1);
        // Mission n sits at entry n - 1. The size tests let a scene fill in fewer than nine
        // overlays or marks; the tiles beyond the end are skipped.
        if (i < lockedOverlays.size()) flow::setActive(lockedOverlays[i], !missionUnlocked(n));
        if (i < clearedMarks.size()) flow::setActive(clearedMarks[i], missionCleared(n));
    }
}

void NewMissionSelection::onStart() {
    showProgress();
    MissionSelectorChange();
    if (isTrue(MusicOn)) flow::setActive(BGMusicGO, true);
}

void NewMissionSelection::onFrame() {
    // Without a load only Escape matters, and the return below keeps the progress code for a load
    // that is running.
    if (!load_.pending()) {
        if (eng::input::getKeyUp("Escape")) {
            // Back first closes the magnifier when it shows.
            if (eng::world().find("MagnifierScreen")) {
                // The message goes to the object "Magnifier", while the test looks for
                // "MagnifierScreen". The return follows either way, so one press of Escape cannot
                // close the magnifier and leave for the store as well.
                if (eng::GameObject* m = eng::world().find("Magnifier")) m->send("MagnifierCrossClicked");
                return;
            }
            eng::scenes::load("Store");
            clickSound();
        }
        return;
    }
    // The bar shows whole percents, like the text beside it.
    int whole = int(load_.progress() * 100);
    // The cast cuts the fraction off: a progress of 0.578 shows "57%" and scales the bar to 0.57,
    // so the two agree.
    flow::setText(Loadingtext, std::to_string(whole) + "%");
    if (LoadingBar) {
        eng::Vec3 s = LoadingBar->transform().localScale();
        s.x = float(whole) / 100.0f;
        LoadingBar->transform().setLocalScale(s);
    }
}

void NewMissionSelection::clickSound() { flow::clickSound(*this, buttonClick); }

void NewMissionSelection::setStartInteractable(bool on) {
    if (StartButton)
        if (auto* b = StartButton->get<eng::ui::Button>()) b->interactable = on;
}

void NewMissionSelection::levelSelect(int n) {
    // A number out of range leaves before the click sound and before any state changes. A locked
    // mission does pass: it becomes the selected one, with the start button disabled and the
    // locked text shown.
    if (n < 1 || n > MissionCount) return;
    clickSound();
    SelectedMission = n;
    setStartInteractable(missionUnlocked(n));
    flow::setActive(StartLockedText, !missionUnlocked(n));
    prefkeys::write(MissionHelpDone, True);
}

// Gives a pointer to entry i, or null when the list is too short, so each list may have its own
// length. The size is cast to int to keep the comparison signed. The pointer aims into the list
// itself and holds only as long as the list is not changed.
template <class T>
static const T* at(const std::vector<T>& list, int i) {
    return i >= 0 && i < int(list.size()) ? &list[std::size_t(i)] : nullptr;
}

void NewMissionSelection::MissionSelectorChange() {
    int i = SelectedMission - 1;
    // Switching every highlight off first means the previous selection need not be remembered.
    for (auto& s : selectorsOfLevels) flow::setActive(s, false);
    if (auto* s = at(selectorsOfLevels, i)) flow::setActive(*s, true);

    // Off and on again restarts the appearance animation of each piece.
    auto showPicture = [](eng::ObjectRef obj, const eng::TextureRef* pic) {
        if (!obj) return;
        flow::setActive(obj, false);
        flow::setActive(obj, true);
        // With no sprite for this mission the image keeps the one it had, though its appearance
        // still restarts.
        if (pic)
            if (auto* img = obj->get<eng::ui::Image>()) img->sprite = *pic;
    };
    showPicture(MissionLargeGO, at(missionsLargeSprites, i));
    showPicture(MissionNo, at(missionNoSprites, i));
    // Texts by the language rule: English, Chinese, or (any other word) the English of the scene.
    const bool chinese = localization::current() == localization::Choice::Chinese;
    auto useFont = [chinese](eng::ObjectRef obj) {
        if (obj && chinese)
            if (auto* t = obj->get<eng::ui::Text>()) t->font = localization::kChineseFont;
    };
    if (MissionTitleText) {
        const std::string* t = at(MissionTitles, i);
        const std::string n = std::to_string(SelectedMission);
        // An entry in MissionTitles wins in both languages; only a missing one is built from the
        // number, such as "MISSION 3" or "任务 3".
        flow::setText(MissionTitleText, t ? *t : chinese ? "任务 " + n : "MISSION " + n);
        useFont(MissionTitleText);
    }
    if (MissionDescText) {
        flow::setActive(MissionDescText, false);
        flow::setActive(MissionDescText, true);
        // A Chinese reader gets the Chinese description if there is one, else the English entry of
        // the same mission. With neither, the text object keeps its present words.
        const std::string* d = chinese ? at(MissionChineseDescriptions, i) : nullptr;
        if (!d) d = at(MissionDescriptions, i);
        if (d) flow::setText(MissionDescText, *d);
        useFont(MissionDescText);
    }
}

void NewMissionSelection::PlayMission() {
    if (load_.pending()) return;
    // The number is written and saved before the load starts, so the mission scene finds it in
    // place. For mission 5 that is 5 in LoadLevelNow, then the scene "Level5".
    prefkeys::write(LoadLevelNow, SelectedMission);
    save();
    load_.start("Level" + std::to_string(SelectedMission));
    flow::setActive(LoadingGOFull, true);
    flow::setActive(loadingTexture, true);
    flow::setActive(MajorGO, false);
    flow::setActive(StartButton, false);
    flow::setActive(MissionDescText, false);
    flow::setActive(StartLockedText, false);
    clickSound();
}

void NewMissionSelection::BackClicked() {
    if (load_.pending()) return;
    eng::scenes::load("Store");
    clickSound();
}

// Only starts the load: it neither writes LoadLevelNow nor switches to the loading view as
// PlayMission does.
void NewMissionSelection::LoadLevel(std::string name) { load_.start(name); }

ENG_COMPONENT(NewMissionSelection) {
    t.field("SelectedMission", &NewMissionSelection::SelectedMission);
    t.field("selectorsOfLevels", &NewMissionSelection::selectorsOfLevels);
    t.field("missionsLargeSprites", &NewMissionSelection::missionsLargeSprites);
    t.field("missionNoSprites", &NewMissionSelection::missionNoSprites);
    t.field("MissionDescriptions", &NewMissionSelection::MissionDescriptions);
    t.field("MissionChineseDescriptions", &NewMissionSelection::MissionChineseDescriptions);
    t.field("MissionLargeGO", &NewMissionSelection::MissionLargeGO);
    t.field("MissionNo", &NewMissionSelection::MissionNo);
    t.field("MissionDescText", &NewMissionSelection::MissionDescText);
    t.field("StartButton", &NewMissionSelection::StartButton);
    t.field("LoadingGOFull", &NewMissionSelection::LoadingGOFull);
    t.field("loadingTexture", &NewMissionSelection::loadingTexture);
    t.field("Loadingtext", &NewMissionSelection::Loadingtext);
    t.field("LoadingBar", &NewMissionSelection::LoadingBar);
    t.field("MajorGO", &NewMissionSelection::MajorGO);
    t.field("BGMusicGO", &NewMissionSelection::BGMusicGO);
    t.field("buttonClick", &NewMissionSelection::buttonClick);
    t.field("lockedOverlays", &NewMissionSelection::lockedOverlays);
    t.field("clearedMarks", &NewMissionSelection::clearedMarks);
    t.field("MissionTitleText", &NewMissionSelection::MissionTitleText);
    t.field("StartLockedText", &NewMissionSelection::StartLockedText);
    t.field("MissionTitles", &NewMissionSelection::MissionTitles);
    t.method("level1Select", &NewMissionSelection::level1Select);
    t.method("level2Select", &NewMissionSelection::level2Select);
    t.method("level3Select", &NewMissionSelection::level3Select);
    t.method("level4Select", &NewMissionSelection::level4Select);
    t.method("level5Select", &NewMissionSelection::level5Select);
    t.method("level6Select", &NewMissionSelection::level6Select);
    t.method("level7Select", &NewMissionSelection::level7Select);
    t.method("level8Select", &NewMissionSelection::level8Select);
    t.method("level9Select", &NewMissionSelection::level9Select);
    t.method("MissionSelectorChange", &NewMissionSelection::MissionSelectorChange);
    t.method("PlayMission", &NewMissionSelection::PlayMission);
    t.method("BackClicked", &NewMissionSelection::BackClicked);
    t.method("LoadLevel", &NewMissionSelection::LoadLevel);
}
