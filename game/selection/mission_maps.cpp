/*
 * Runs the mission selection screens, from showing progress to loading the chosen mission. The
 * cleared keys are the source of progress: MissionActivator shows its map places from them and
 * derives the status keys that LevelSelectorActivator's markers read. Choosing a mission stores
 * its number in LoadLevelNow before the load starts, both from the map and from the briefing's
 * play button. The briefing holds the loaded scene back until its progress reaches 0.9. Smaller
 * components switch help hints, pictures and the showcase view.
 */
#include "game/selection/mission_maps.h"

#include <cstdlib>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/flow/pref_keys.h"

using namespace prefkeys;

// Only the exact word ClearedTrue counts; any other stored word reads as not cleared.
static bool clearedWord(int n) { return eng::prefs().getString(levelClear(n), "") == ClearedTrue; }

/// "Level" + n for n = 1..10 gives n, anything else 0.
static int missionOfScene(const std::string& name) {
    // rfind with position 0 is a prefix test, and the size check requires at least one character
    // after "Level".
    if (name.rfind("Level", 0) != 0 || name.size() < 6) return 0;
    const int n = std::atoi(name.c_str() + 5);
    // Rebuilding the name rejects what atoi lets through: "Level07" and "Level7b" both parse as 7
    // but differ from "Level7", so they give 0. "Level12" fails the range.
    return n >= 1 && n <= 10 && name == "Level" + std::to_string(n) ? n : 0;
}

// ---- 3D mission map -------------------------------------------------------------------------------

void MissionActivator::onCreate() {
    // Mission 1's key stands for the whole set: when it is absent, all nine are seeded as not
    // cleared, and when it is present none are touched.
    if (!has(levelClear(1).c_str()))
        for (int n = 1; n <= 9; ++n) eng::prefs().setString(levelClear(n), ClearedFalse);
    // Start from everything closed, so closed places beyond the end of openPlaces stay shown as
    // closed.
    for (auto& o : openPlaces) flow::setActive(o, false);
    for (auto& o : closedPlaces) flow::setActive(o, true);
    for (auto& o : currentPlaces) flow::setActive(o, false);
    for (std::size_t i = 0; i < openPlaces.size(); ++i) {
        const bool done = clearedWord(int(i) + 1);
        if (i < closedPlaces.size()) flow::setActive(closedPlaces[i], !done);
        flow::setActive(openPlaces[i], done);
        // The first uncleared place becomes the current one and the flag stops later ones from
        // replacing it. With missions 1 and 2 cleared and 3 not, i is 2, so currentOpenMission is
        // 2, an index one below the mission number.
        if (!done && !gotNextOpenMission) {
            currentOpenMission = int(i);
            gotNextOpenMission = true;
        }
    }
    const std::size_t c = std::size_t(currentOpenMission);
    // The loop left the current place's closed object on; both its objects go off here so that
    // only the current marker shows.
    if (c < closedPlaces.size()) flow::setActive(closedPlaces[c], false);
    if (c < openPlaces.size()) flow::setActive(openPlaces[c], false);
    if (c < currentPlaces.size() && currentPlaces[c]) {
        eng::GameObject* place = currentPlaces[c].get();
        place->setActive(true);
        if (auto* r = place->get<eng::MeshRenderer>()) r->color = eng::Color{1, 0.92f, 0.016f, 1};
        if (blinkerGO) blinkerGO->transform().setPosition(place->transform().position());
    }
    // The five status flags of the first missions show the same progress as the places: their
    // keys follow the cleared keys here, as nothing else writes them.
    for (int n = 1; n <= 5 && n <= int(openPlaces.size()); ++n) {
        // Mission 1 is open from the start, and each later one once the mission before it is
        // cleared. With only 1 and 2 cleared, the five words are Cleared, Cleared, Current,
        // Locked, Locked.
        const bool done = clearedWord(n);
        const bool open = n == 1 || clearedWord(n - 1);
        eng::prefs().setString(levelStatus(n), done ? "Cleared" : open ? "Current" : "Locked");
    }
    if (isTrue(MusicOn)) flow::setActive(BGmusicGO, true);
    if (c < openPlaces.size() && openPlaces[c])
        if (eng::Camera* cam = eng::Camera::main()) {
            // The open object was switched off above but still gives the position. Only x and z
            // are taken from it; the camera's height is set to 5.5.
            const eng::Vec3 p = openPlaces[c]->transform().position();
            cam->transform().setPosition({p.x, 5.5f, p.z});
        }
}

void MissionActivator::onStart() { flow::setFrameRate(60); }

void MissionActivator::onFrame() {
    if (eng::input::getKeyUp("Escape")) BackClicked();
    // Nothing moves until BackClicked sets isLoading, and a count of 100 ends the work for good.
    if (LoadedPercent >= 100 || !isLoading) return;
    LoadedPercent += 10;
    flow::setText(LoadingPercentage, std::to_string(LoadedPercent) + "%");
    flow::setFill(LoadingFiller, float(LoadedPercent) / 100.0f);
    // The bar counts frames, not real loading. From 0 it shows 10, 20, 30 and 40 percent, then on
    // the fifth frame 50 passes this test, the bar jumps to 100 and the store scene is loaded.
    if (LoadedPercent < 50 || isloaded) return;
    LoadedPercent = 100;
    flow::setText(LoadingPercentage, "100%");
    flow::setFill(LoadingFiller, 1);
    eng::scenes::load("Store");
    isloaded = true;
}

// Only raises the flag and swaps the button for the loading text; onFrame does the loading. The
// same flag makes OpenBriefing and LoadLevel refuse from here on.
void MissionActivator::BackClicked() {
    isLoading = true;
    flow::setActive(BackButtonGO, false);
    flow::setActive(LoadingTextGO, true);
}

void MissionActivator::OpenBriefing(int n) {
    // Refusing while a load is pending keeps the stored number matched to the mission whose
    // briefing is already loading.
    if (isLoading || load_.pending() || n < 1 || n > 9) return;
    prefkeys::write(LoadLevelNow, n);
    load_.start(briefingScene);
}

// A place holds only its mission number and a reference to the map object; without that object, or
// a MissionActivator on it, the release does nothing.
void MapPlace::onPointerUp() {
    if (map)
        if (auto* m = map->get<MissionActivator>()) m->OpenBriefing(mission);
}

void MissionActivator::LoadLevel(std::string name) {
    if (isLoading) return;  // already on the way back to the store
    // A mission started from the map plays as that mission: its number goes with it.
    if (int n = missionOfScene(name); n && !load_.pending()) prefkeys::write(LoadLevelNow, n);
    load_.start(name);
}

// ---- five-mission map markers ---------------------------------------------------------------------

void LevelSelectorActivator::onCreate() {
    flow::setTimeScale(1);
    // The first marker created without stored progress seeds all five keys; the others then find
    // mission 1's key and skip this.
    if (!has(levelStatus(1).c_str())) {
        eng::prefs().setString(levelStatus(1), "Current");
        for (int n = 2; n <= 5; ++n) eng::prefs().setString(levelStatus(n), "Locked");
    }
    int n = 0;
    // The object's own name picks the mission: "Level3" gives n = 3. An object with another name
    // stops below, its planes untouched.
    for (int i = 1; i <= 5; ++i)
        if (object().name() == "Level" + std::to_string(i)) n = i;
    if (!n) return;
    // Exactly one plane is shown for each of the three words. Any other word leaves the planes as
    // the scene set them.
    const std::string v = eng::prefs().getString(levelStatus(n), "");
    if (v == "Current") {
        flow::setActive(currentPlane, true);
        flow::setActive(lockedPlane, false);
        flow::setActive(UnlockedPlane, false);
        if (rotator) rotator->transform().setPosition(transform().position());
    } else if (v == "Locked") {
        flow::setActive(currentPlane, false);
        flow::setActive(lockedPlane, true);
        flow::setActive(UnlockedPlane, false);
    } else if (v == "Cleared") {
        flow::setActive(currentPlane, false);
        flow::setActive(lockedPlane, false);
        flow::setActive(UnlockedPlane, true);
    }
}

// ---- briefing launcher ----------------------------------------------------------------------------

void MissionSelection_CS::onStart() {
    instance = this;
    textAdded.clear();
    // Chinese needs both the stored word and a non-empty chineseMessage; otherwise message is
    // shown.
    const std::string& shown = !chineseMessage.empty() && read(m_Language) == Chinese ? chineseMessage : message;
    for (char c : shown) textAdded += c;  // the whole briefing shows in the first frame
    flow::setText(AllText, textAdded);
}

void MissionSelection_CS::PlayClicked() {
    // Switching the button off first keeps a second press from starting the sequence again.
    if (auto* b = get<eng::ui::Button>()) b->setEnabled(false);
    if (auto* im = get<eng::ui::Image>()) im->setEnabled(false);
    flow::setActive(foji, false);
    flow::setActive(glowBehindPlayBtn, false);
    flow::setActive(LoadingTexture, true);
    flow::setActive(loadingBarGO, true);
    prefkeys::write(LoadLevelNow, LevelSelected);
    flow::setActive(loadingDailougeAsync, true);
    asyncLoadingTips();
    // The mission is a scene of its own: "Level" + n (loading "Level1" for every briefing would
    // play mission 1 while recording mission n).
    if (load_.start("Level" + std::to_string(LevelSelected)) && load_.op()) load_.op()->allowActivation = false;
    playclickedbool = true;
    // A load that has already reached 0.9 is released at once instead of waiting for the next
    // onFrame.
    if (load_.progress() >= 0.9f) ActivateScene();
}

// The delays all count from this call, not from one another: the tips change at about 0, 7 and 14
// seconds, and each later one hides the tip before it.
void MissionSelection_CS::asyncLoadingTips() {
    invoke("tip1", 0.001f);
    invoke("tip2", 7.0f);
    invoke("tip3", 14.0f);
}
void MissionSelection_CS::tip1() { flow::setActive(loadingAsyncText1, true); }
void MissionSelection_CS::tip2() {
    flow::setActive(loadingAsyncText1, false);
    flow::setActive(loadingAsyncText2, true);
}
void MissionSelection_CS::tip3() {
    flow::setActive(loadingAsyncText2, false);
    flow::setActive(loadingAsyncText3, true);
}

void MissionSelection_CS::onFrame() {
    // playclickedbool limits this to loads begun by PlayClicked. One begun by LoadLevel is never
    // held, so it needs no release here.
    if (!playclickedbool || !load_.pending()) return;
    flow::showProgress(load_.progress(), Loadingtext, LoadingBar);
    if (load_.progress() >= 0.9f) {
        ActivateScene();
        // Clearing the flag makes the release happen once and ends the progress updates.
        playclickedbool = false;
    }
}

void MissionSelection_CS::ActivateScene() {
    if (load_.op()) load_.op()->allowActivation = true;
}

void MissionSelection_CS::LoadLevel(std::string name) { load_.start(name); }

// ---- display pieces -------------------------------------------------------------------------------

void LevelManagerActivator::onCreate() {
    if (!AllLevels.empty()) flow::setActive(AllLevels.front(), true);
}

void GridGlow::onEnable() {
    if (!GridTextureGO) return;
    if (auto* im = GridTextureGO->get<eng::ui::Image>()) {
        // Each enabling flips the fill origin between 0 and 1. The else matters: without it a 0
        // would become 1 and go straight back to 0. Other values are kept.
        if (im->fillOrigin == 0) im->fillOrigin = 1;
        else if (im->fillOrigin == 1) im->fillOrigin = 0;
    }
}

void ShowCase::changeView() { freeLook_ = !freeLook_; }

// changeView only flips the flag; this applies it every frame. In free look the three buttons are
// hidden and the camera's RotateByDrag is enabled, otherwise the reverse. A camera without that
// component is left alone.
void ShowCase::onFrame() {
    for (eng::ObjectRef o : {Nextb, Previousb, Play}) flow::setActive(o, !freeLook_);
    if (eng::Camera* cam = eng::Camera::main())
        if (eng::Component* drag = cam->object().getByTypeName("RotateByDrag")) drag->setEnabled(freeLook_);
}

// ---- mission screen help --------------------------------------------------------------------------

void MissionSelectionHelp::onStart() {
    writeDefaultIfAbsent(MissionHelpDone);
    const std::string v = read(MissionHelpDone);
    // A finished help hides the whole object, while an unfinished one shows the hand.
    if (v == True) object().setActive(false);
    else if (v == False) flow::setActive(HelpHand, true);
}

// The key is polled because the help is finished elsewhere; once it reads True the component
// disables itself, which ends the polling.
void MissionSelectionHelp::onFrame() {
    if (read(MissionHelpDone) == True) {
        flow::setActive(HelpHand, false);
        setEnabled(false);
    }
}

void GameHelpSelectionLevel::onStart() {
    // The default is written first so that the read below finds a stored value on a first run.
    writeDefaultIfAbsent(FirstTimeInstall);
    if (read(FirstTimeInstall) == True) flow::setActive(arrowHelp, true);
}

void UnlockedMissionImageSelector::onCreate() {
    for (int n = 1; n <= 4; ++n) {
        const std::size_t i = std::size_t(n - 1);
        // Uncleared missions keep the pictures the scene set. For a cleared one, mission 3 say,
        // index 2 is checked against each list separately, so the lists may differ in length.
        if (!clearedWord(n)) continue;
        if (i < lockedImageGO.size()) flow::setActive(lockedImageGO[i], false);
        if (i < unlockedImageGO.size()) flow::setActive(unlockedImageGO[i], true);
    }
}

ENG_COMPONENT(MissionActivator) {
    t.field("openPlaces", &MissionActivator::openPlaces);
    t.field("closedPlaces", &MissionActivator::closedPlaces);
    t.field("currentPlaces", &MissionActivator::currentPlaces);
    // onCreate overwrites this only when it finds an uncleared place; with all of them cleared it
    // keeps the value it already had.
    t.field("currentOpenMission", &MissionActivator::currentOpenMission);
    t.field("blinkerGO", &MissionActivator::blinkerGO);
    t.field("BGmusicGO", &MissionActivator::BGmusicGO);
    t.field("BackButtonGO", &MissionActivator::BackButtonGO);
    t.field("LoadingTextGO", &MissionActivator::LoadingTextGO);
    t.field("LoadingPercentage", &MissionActivator::LoadingPercentage);
    t.field("LoadingFiller", &MissionActivator::LoadingFiller);
    t.method("BackClicked", &MissionActivator::BackClicked);
    t.field("briefingScene", &MissionActivator::briefingScene);
    t.method("LoadLevel", &MissionActivator::LoadLevel);
    t.method("OpenBriefing", &MissionActivator::OpenBriefing);
}
ENG_COMPONENT(MapPlace) {
    t.field("mission", &MapPlace::mission);
    t.field("map", &MapPlace::map);
}
ENG_COMPONENT(LevelSelectorActivator) {
    t.field("currentPlane", &LevelSelectorActivator::currentPlane);
    t.field("lockedPlane", &LevelSelectorActivator::lockedPlane);
    t.field("UnlockedPlane", &LevelSelectorActivator::UnlockedPlane);
    t.field("rotator", &LevelSelectorActivator::rotator);
}
ENG_COMPONENT(MissionSelection_CS) {
    t.field("message", &MissionSelection_CS::message);
    t.field("chineseMessage", &MissionSelection_CS::chineseMessage);
    t.field("letterPause", &MissionSelection_CS::letterPause);
    t.field("AllText", &MissionSelection_CS::AllText);
    t.field("LevelSelected", &MissionSelection_CS::LevelSelected);
    t.field("LoadingTexture", &MissionSelection_CS::LoadingTexture);
    t.field("loadingBarGO", &MissionSelection_CS::loadingBarGO);
    t.field("foji", &MissionSelection_CS::foji);
    t.field("glowBehindPlayBtn", &MissionSelection_CS::glowBehindPlayBtn);
    t.field("loadingDailougeAsync", &MissionSelection_CS::loadingDailougeAsync);
    t.field("loadingAsyncText1", &MissionSelection_CS::loadingAsyncText1);
    t.field("loadingAsyncText2", &MissionSelection_CS::loadingAsyncText2);
    t.field("loadingAsyncText3", &MissionSelection_CS::loadingAsyncText3);
    t.field("Loadingtext", &MissionSelection_CS::Loadingtext);
    t.field("LoadingBar", &MissionSelection_CS::LoadingBar);
    t.method("PlayClicked", &MissionSelection_CS::PlayClicked);
    t.method("ActivateScene", &MissionSelection_CS::ActivateScene);
    t.method("LoadLevel", &MissionSelection_CS::LoadLevel);
    t.method("asyncLoadingTips", &MissionSelection_CS::asyncLoadingTips);
    // asyncLoadingTips passes these three names to invoke as strings, so a renamed tip must change
    // in both places.
    t.method("tip1", &MissionSelection_CS::tip1);
    t.method("tip2", &MissionSelection_CS::tip2);
    t.method("tip3", &MissionSelection_CS::tip3);
}
ENG_COMPONENT(LevelManagerActivator) { t.field("AllLevels", &LevelManagerActivator::AllLevels); }
ENG_COMPONENT(GridGlow) { t.field("GridTextureGO", &GridGlow::GridTextureGO); }
ENG_COMPONENT(ShowCase) {
    t.field("Nextb", &ShowCase::Nextb);
    t.field("Previousb", &ShowCase::Previousb);
    t.field("Play", &ShowCase::Play);
    t.method("changeView", &ShowCase::changeView);
}
ENG_COMPONENT(MissionSelectionHelp) { t.field("HelpHand", &MissionSelectionHelp::HelpHand); }
ENG_COMPONENT(GameHelpSelectionLevel) { t.field("arrowHelp", &GameHelpSelectionLevel::arrowHelp); }
ENG_COMPONENT(UnlockedMissionImageSelector) {
    t.field("lockedImageGO", &UnlockedMissionImageSelector::lockedImageGO);
    t.field("unlockedImageGO", &UnlockedMissionImageSelector::unlockedImageGO);
}
