/*
 * Leads the player from the jet menu through the mission map to the cockpit briefing and on into
 * the mission scene. A map marker tags itself by progress and, when clicked, fills the mission
 * panel and stores its root object's name in LevelController::LevelToBeLoaded. The play button
 * saves that name under the "level" preference and loads "mission2", where TypeWriter picks the
 * briefing and Mission picks the next scene from the same preference. The name must therefore be
 * written before the scene change. Markers share static press state, so one press is tracked
 * across the whole map.
 */
#include "game/jet/jet_map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "game/flow/pref_keys.h"
#include "game/jet/jet_mission.h"
#include "game/localization/localized_text.h"

using namespace eng;
using namespace prefkeys;

namespace {
// Where "More" and "Rate" lead; the pages are the publisher's own.
constexpr const char* kDeveloperPage = "https://example.com/sniper/games";
constexpr const char* kOtherTitle = "https://example.com/sniper/jet-combat";

/// Where the finger (or the mouse, which plays the first finger) is, touch pixels.
Vec2 pointerPosition() {
    if (input::touchCount() > 0) return input::getTouch(0).position;
    return input::mousePosition();
}

Vec3 cameraPosition() {
    Camera* c = Camera::main();
    // Without a main camera, sounds are placed at the world origin.
    return c ? c->transform().position() : Vec3{};
}
}  // namespace

// ---- MainMenuController (the jet menu) -------------------------------------------------------------

void MainMenuController::clickSound() {
    if (click) audio::playClipAtPoint(click, cameraPosition(), read(prefkeys::sound));
}

// The camera's audio source carries the music and the Soundaudio list the effects; soundScale
// affects the effects alone and is not saved.
void MainMenuController::applyVolumes(float soundScale) {
    if (Camera* c = Camera::main())
        if (auto* a = c->object().get<AudioSource>()) a->volume = read(prefkeys::music);
    for (ObjectRef o : Soundaudio)
        if (auto* a = o ? o->get<AudioSource>() : nullptr) a->volume = read(prefkeys::sound) * soundScale;
}

void MainMenuController::onCreate() {
    // Defaults are written before the first read, so the bars and volumes below start from stored
    // values on a first run.
    writeDefaultIfAbsent(prefkeys::sound);
    writeDefaultIfAbsent(prefkeys::music);
    flow::setFill(soundBar, read(prefkeys::sound));
    // Music is stored at a third of what its bar shows: a saved 0.2 fills the bar to 0.6, and a
    // full bar plays at about 0.33.
    flow::setFill(musicBar, read(prefkeys::music) * 3);
    applyVolumes();
}

void MainMenuController::onFrame() {
    if (!input::getKeyDown("Escape")) return;
    clickSound();
    // Escape closes the innermost screen first: open settings go back to the menu, and otherwise
    // the key toggles the quit dialog.
    if (flow::isActiveSelf(Setting)) {
        flow::setActive(Setting, false);
        flow::setActive(Menu, true);
        return;
    }
    const bool open = !flow::isActiveSelf(quitdialog);
    flow::setActive(quitdialog, open);
    // Menu and dialog are always set to opposite states, so they do not overlap.
    flow::setActive(Menu, !open);
}

void MainMenuController::play() {
    clickSound();
    scenes::load("store");
}
void MainMenuController::settings() {
    clickSound();
    flow::setActive(Setting, true);
    flow::setActive(Menu, false);
}
void MainMenuController::back() {
    clickSound();
    flow::setActive(Menu, true);
    flow::setActive(Setting, false);
}
void MainMenuController::Dissmissquit() {
    clickSound();
    flow::setActive(quitdialog, false);
    flow::setActive(Menu, true);
}
void MainMenuController::QuitApp() {
    clickSound();
    platform::quit();
}
void MainMenuController::more() {
    clickSound();
    platform::openLink(kDeveloperPage);
}
void MainMenuController::share() { clickSound(); }
void MainMenuController::Rate() { platform::openLink(kOtherTitle); }

void MainMenuController::soundIncrease(ObjectRef bar) {
    clickSound();
    float f = flow::fill(bar);
    // The bar itself holds the current level. A step of 0.071 takes an empty bar to full in 15
    // presses, the last one cut short by the limit of 1.
    if (f <= 1) f = std::min(1.0f, f + 0.071f);
    flow::setFill(bar, f);
    // Saved before applyVolumes, which reads the preference and not the bar.
    write(prefkeys::sound, flow::fill(bar));
    applyVolumes();
}
void MainMenuController::soundDecrease(ObjectRef bar) {
    clickSound();
    float f = flow::fill(bar);
    if (f >= 0) f = std::max(0.0f, f - 0.071f);
    flow::setFill(bar, f);
    write(prefkeys::sound, flow::fill(bar));
    applyVolumes(1 / 0.7f);
}
void MainMenuController::MusicIncrease(ObjectRef bar) {
    clickSound();
    float f = flow::fill(bar);
    if (f <= 1) f = std::min(1.0f, f + 0.071f);
    flow::setFill(bar, f);
    // Divides by the 3 that onCreate multiplies with: a bar at 0.6 steps to 0.671 and is saved as
    // about 0.224. Change both factors together.
    write(prefkeys::music, flow::fill(bar) / 3);
    applyVolumes();
}
void MainMenuController::MusicDecrease(ObjectRef bar) {
    clickSound();
    float f = flow::fill(bar);
    if (f >= 0) f = std::max(0.0f, f - 0.071f);
    flow::setFill(bar, f);
    write(prefkeys::music, flow::fill(bar) / 3);
    applyVolumes();
}
void MainMenuController::SniperMenu() {
    clickSound();
    scenes::load("MainMenu_New_backup");
}

ENG_COMPONENT(MainMenuController) {
    t.field("quitdialog", &MainMenuController::quitdialog);
    t.field("Setting", &MainMenuController::Setting);
    t.field("Menu", &MainMenuController::Menu);
    t.field("click", &MainMenuController::click);
    t.field("soundBar", &MainMenuController::soundBar);
    t.field("musicBar", &MainMenuController::musicBar);
    t.field("Soundaudio", &MainMenuController::Soundaudio);
    t.field("soundButton", &MainMenuController::soundButton);
    t.field("S_on", &MainMenuController::S_on);
    t.field("S_off", &MainMenuController::S_off);
    t.method("play", &MainMenuController::play);
    t.method("settings", &MainMenuController::settings);
    t.method("back", &MainMenuController::back);
    t.method("Dissmissquit", &MainMenuController::Dissmissquit);
    t.method("QuitApp", &MainMenuController::QuitApp);
    t.method("more", &MainMenuController::more);
    t.method("share", &MainMenuController::share);
    t.method("Rate", &MainMenuController::Rate);
    t.method("soundIncrease", &MainMenuController::soundIncrease);
    t.method("soundDecrease", &MainMenuController::soundDecrease);
    t.method("MusicIncrease", &MainMenuController::MusicIncrease);
    t.method("MusicDecrease", &MainMenuController::MusicDecrease);
    t.method("SniperMenu", &MainMenuController::SniperMenu);
}

// ---- LevelController (the map's mission panel) ----------------------------------------------------

std::string LevelController::LevelToBeLoaded;

void LevelController::onFrame() {
    // Reacts when the key is released. The first press closes an open panel, and the next one
    // leaves the map.
    if (!input::getKeyUp("Escape")) return;
    if (flow::isActiveSelf(MissionPanel)) CrossClicked();
    else scenes::load("GameStore");
}

void LevelController::CrossClicked() {
    // Once a load has started the panel stays open, as it is showing the loading image.
    if (load_.pending()) return;
    flow::setActive(MissionPanel, false);
    flow::setActive(mapUpperLayer, false);
}

void LevelController::PlayBtnClicked() {
    flow::clickSound(*this, buttonClickSound);
    // Empty until an unlocked or current marker has been clicked, so there is nothing to load yet.
    if (LevelToBeLoaded.empty()) return;
    // Every mission is briefed first: the cockpit scene types the briefing of "level".
    write(prefkeys::level, LevelToBeLoaded);
    load_.start("mission2");
    flow::setActive(missionDescText, false);
    flow::setActive(playBtn, false);
    flow::setActive(loadingTex, true);
}

// Loads the named scene directly, without saving it as "level" or passing through the briefing.
void LevelController::LoadThisLevel(std::string name) { load_.start(name); }
void LevelController::BackToStore() {
    flow::clickSound(*this, buttonClickSound);
    scenes::load("GameStore");
}

ENG_COMPONENT(LevelController) {
    t.field("MissionPanel", &LevelController::MissionPanel);
    t.field("mapUpperLayer", &LevelController::mapUpperLayer);
    t.field("loadingTex", &LevelController::loadingTex);
    t.field("missionDescText", &LevelController::missionDescText);
    t.field("playBtn", &LevelController::playBtn);
    t.field("buttonClickSound", &LevelController::buttonClickSound);
    t.method("PlayBtnClicked", &LevelController::PlayBtnClicked);
    t.method("CrossClicked", &LevelController::CrossClicked);
    t.method("LoadThisLevel", &LevelController::LoadThisLevel);
    t.method("BackToStore", &LevelController::BackToStore);
}

// ---- LevelPlaneFuncs (a map marker) ----------------------------------------------------------------

bool LevelPlaneFuncs::clickeallowed = false;
bool LevelPlaneFuncs::isPlayClicked = false;
// Shared by all markers, so a release can be compared with the object that received the press.
std::string LevelPlaneFuncs::pressedName_;

// Clears the chosen mission and the click flags, which would otherwise survive the map they belong
// to.
const bool kMapReset = registerStaticReset([] {
    LevelController::LevelToBeLoaded.clear();
    LevelPlaneFuncs::clickeallowed = false;
    LevelPlaneFuncs::isPlayClicked = false;
});

int LevelPlaneFuncs::missionNumber(const std::string& name) {
    // Seven characters is the shortest name that fits, "Scene1d". For "Scene12d" the part between
    // prefix and suffix is "12", giving 12. Zero stands for any other name, including one whose
    // middle is not a number.
    if (name.size() < 7 || name.rfind("Scene", 0) != 0 || name.back() != 'd') return 0;
    return std::atoi(name.substr(5, name.size() - 6).c_str());
}

void LevelPlaneFuncs::onCreate() {
    // The camera glide runs on scaled time, so a time scale left over from an earlier scene must
    // not slow or stop it.
    flow::setTimeScale(1);
    // The root object's name carries the mission, so the marker itself may sit deeper and be named
    // freely. Objects with a result of zero keep their tag.
    if (int n = missionNumber(object().root().name())) {
        const int open = jet::openMissions();
        // With mission 3 open, 2 is tagged unlocked, 3 current and 4 locked. The click handler and
        // MarkerLook both decide by these tags.
        object().setTag(n == open ? "CurrentMission" : n < open ? "UnlockedMission" : "LockedMission");
    }
}

void LevelPlaneFuncs::onEnable() {
    // The flags are static, so enabling one marker clears a click in progress on the others as
    // well.
    clickeallowed = false;
    isPlayClicked = false;
    gliding_ = lerpCamera;
}

void LevelPlaneFuncs::onFrame() {
    Camera* cam = Camera::main();
    if (!cam) return;
    ray_ = cam->screenPointToRay(pointerPosition());
    if (gliding_ && !isPlayClicked && cameraAboveMe) {
        Vec3 p = cam->transform().position(), goal = cameraAboveMe->transform().position();
        // Covers a share of the remaining distance per frame and so never quite arrives; the 0.1
        // threshold below ends the glide.
        p = lerp(p, goal, time().deltaTime * lerpSpeed);
        cam->transform().setPosition(p);
        if (distance(p, goal) < 0.1f) gliding_ = false;
    }
}

void LevelPlaneFuncs::onPointerDown() {
    if (isPlayClicked) return;
    // A press stops this object's glide, so the camera is no longer pulled by it while the player
    // points.
    gliding_ = false;
    // The map background does not enable clicks, so pressing it alone cannot open a mission.
    if (object().name() != "Map") clickeallowed = true;
    pressedName_ = object().name();
    flow::setAudioEnabled(object().ref(), false);
}

void LevelPlaneFuncs::onPointerUp() {
    // Ignores a release that belongs to a press on another object.
    if (pressedName_ != object().name()) return;
    Camera* cam = Camera::main();
    // Built afresh, because the pointer may have moved since the ray of the last frame.
    if (cam) ray_ = cam->screenPointToRay(pointerPosition());
    physics::RayHit hit;
    // The ray must still hit an object with the pressed name, so dragging off the marker before
    // letting go cancels the choice. Names are compared, not objects, so clickable markers need
    // distinct names.
    if (physics::raycast(ray_.origin, ray_.direction, hit) && clickeallowed && hit.object && hit.object->name() == pressedName_) {
        log::info("map marker " + hit.object->tag());
        const std::string& tag = hit.object->tag();
        const bool locked = tag == "LockedMission";
        if (tag == "CurrentMission" || tag == "UnlockedMission" || locked) {
            // A locked mission still opens its panel for reading but leaves the earlier choice in
            // place. Swapping the play button below for the unclickable one keeps that earlier
            // choice from being started here.
            if (!locked) LevelController::LevelToBeLoaded = object().root().name();
            if (auto* img = missionScreen ? missionScreen->get<ui::Image>() : nullptr) img->sprite = MyMissionSprite;
            if (auto* img = missionTitle ? missionTitle->get<ui::Image>() : nullptr) img->sprite = MyMissionTitle;
            flow::setActive(MapUpperLayer, true);
            flow::setActive(MissionPanel, true);
            showMissionText();
            flow::setActive(unclickabalePlayBtn, locked);
            flow::setActive(ClickablePlayBtn, !locked);
        }
    }
    // Outside the test, so the click is heard even when no mission was opened.
    flow::clickSound(*this, clickSound);
}

void LevelPlaneFuncs::showMissionText() {
    // The panel's text follows the language, with the Chinese font; a marker without a Chinese
    // text shows its English one in either.
    auto* text = missionText ? missionText->get<ui::Text>() : nullptr;
    const std::string& chinese = myMissionChineseText.empty() ? myMissionText : myMissionChineseText;
    // Plain text is the fallback, both for an object without a text component and when the
    // localized display reports failure.
    if (!text || !localization::show(*text, {myMissionText.c_str(), chinese.c_str()})) flow::setText(missionText, myMissionText);
}

void LevelPlaneFuncs::StartSwipeMap() {
    if (GameObject* m = find("Map"))
        for (Component* c : m->components())
            if (c->typeName() == "TM_Jet") c->setEnabled(true);
}

void LevelPlaneFuncs::LoadLevel(std::string name) { load_.start(name); }

ENG_COMPONENT(LevelPlaneFuncs) {
    t.field("cameraAboveMe", &LevelPlaneFuncs::cameraAboveMe);
    t.field("lerpCamera", &LevelPlaneFuncs::lerpCamera);
    t.field("lerpSpeed", &LevelPlaneFuncs::lerpSpeed);
    t.field("MyMissionSprite", &LevelPlaneFuncs::MyMissionSprite);
    t.field("MyMissionTitle", &LevelPlaneFuncs::MyMissionTitle);
    t.field("myMissionText", &LevelPlaneFuncs::myMissionText);
    t.field("myMissionChineseText", &LevelPlaneFuncs::myMissionChineseText);
    t.field("missionScreen", &LevelPlaneFuncs::missionScreen);
    t.field("missionTitle", &LevelPlaneFuncs::missionTitle);
    t.field("missionText", &LevelPlaneFuncs::missionText);
    t.field("MapUpperLayer", &LevelPlaneFuncs::MapUpperLayer);
    t.field("MissionPanel", &LevelPlaneFuncs::MissionPanel);
    t.field("ClickablePlayBtn", &LevelPlaneFuncs::ClickablePlayBtn);
    t.field("unclickabalePlayBtn", &LevelPlaneFuncs::unclickabalePlayBtn);
    t.field("canvasMain", &LevelPlaneFuncs::canvasMain);
    t.field("clickSound", &LevelPlaneFuncs::clickSound);
    t.method("LerpStop", &LevelPlaneFuncs::LerpStop);
    t.method("StartSwipeMap", &LevelPlaneFuncs::StartSwipeMap);
    t.method("LoadLevel", &LevelPlaneFuncs::LoadLevel);
    t.method("playClicked", &LevelPlaneFuncs::playClicked);
}

void MarkerLook::onStart() {
    Camera* cam = Camera::main();
    // A negative coordinate leaves the marker where the scene placed it.
    if (cam && mapPoint.x >= 0 && mapPoint.y >= 0) {
        // mapPoint counts y from the top and the viewport from the bottom: {0.25, 0.2} becomes
        // {0.25, 0.8}.
        const Ray ray = cam->viewportPointToRay({mapPoint.x, 1 - mapPoint.y});
        const float height = transform().position().y;
        // A ray almost parallel to the ground would make the division below blow up, so the marker
        // then stays put.
        if (std::fabs(ray.direction.y) > 1e-4f) {
            // Distance along the ray to the marker's own height. From a camera at height 100 with
            // a direction y of -0.8, height 20 is reached at (20 - 100) / -0.8 = 100.
            const float t = (height - ray.origin.y) / ray.direction.y;
            Vec3 at = ray.origin + ray.direction * t;
            // Removes the rounding error, so the height stays exactly as placed.
            at.y = height;
            transform().setPosition(at);
        }
    }
    auto* r = object().get<MeshRenderer>();
    if (!r) return;
    // Runs in onStart because the tags are assigned in LevelPlaneFuncs::onCreate. Red marks the
    // current mission, green an unlocked one, and grey anything else.
    if (object().compareTag("CurrentMission")) r->color = Color{0.95f, 0.30f, 0.20f, 1};
    else if (object().compareTag("UnlockedMission")) r->color = Color{0.30f, 0.85f, 0.35f, 1};
    else r->color = Color{0.45f, 0.45f, 0.45f, 1};
}

ENG_COMPONENT(MarkerLook) { t.field("mapPoint", &MarkerLook::mapPoint); }

// ---- Mission (the staged loader through "mission2") -----------------------------------------------

void Mission::LoadLevel(std::string name) {
    if (ButtonClick) audio::playClipAtPoint(ButtonClick, cameraPosition(), read(prefkeys::sound));
    // Saved before the scene change, since the briefing and Mission::Load in the next scene read
    // it.
    write(prefkeys::level, name);
    scenes::load("mission2");
}

void Mission::canopyDown() {
    // A second press during the wait would replay the sounds and schedule another load.
    if (once_) return;
    once_ = true;
    const float v = read(prefkeys::sound);
    if (ButtonClick) audio::playClipAtPoint(ButtonClick, cameraPosition(), v);
    if (CanopyDownSound) audio::playClipAtPoint(CanopyDownSound, cameraPosition(), v);
    if (auto* a = Canopy ? Canopy->get<Animator>() : nullptr) a->setInteger("CockpitDown", 1);
    // Leaves five seconds for the canopy animation and its sound before loading begins.
    invoke("Load", 5);
}

void Mission::Load() {
    const std::string next = read(prefkeys::level);
    const auto& order = SceneManager::of(world()).buildOrder();
    // The saved name may be empty or stale, so it must be in the scene list before it is loaded.
    // Otherwise the player is sent back to the map instead of being stuck in the cockpit.
    if (next.empty() || std::find(order.begin(), order.end(), next) == order.end()) {
        log::error("mission2: no mission scene to load (\"level\" is \"" + next + "\"); back to the map");
        load_.start("JetMissionMap");
        return;
    }
    load_.start(next);
}

void Mission::onFrame() {
    // The bar stays untouched until a load is running.
    if (!load_.pending() || !bar) return;
    Vec3 s = bar->transform().localScale();
    // Full width is a scale of 2, so a progress of 0.5 gives a scale of 1.
    s.x = load_.progress() * 2;
    bar->transform().setLocalScale(s);
}

ENG_COMPONENT(Mission) {
    t.field("Canopy", &Mission::Canopy);
    t.field("bar", &Mission::bar);
    t.field("ButtonClick", &Mission::ButtonClick);
    t.field("CanopyDownSound", &Mission::CanopyDownSound);
    t.method("LoadLevel", &Mission::LoadLevel);
    t.method("Load", &Mission::Load);
    t.method("canopyDown", &Mission::canopyDown);
}

// ---- TypeWriter (the briefing) --------------------------------------------------------------------

std::string TypeWriter::briefingFor(const std::string& level) {
    // Matches the scene name exactly. The line breaks inside the texts are part of the layout, and
    // moving one changes how the briefing wraps on screen.
    if (level == "Scene1d")
        return "Chase and destroy enemy's Fighter Jet heading towards \n the border of his country. He attacked our \n base "
               "camp as a result of which our 17 soldiers \n are dead. Destroy him in 120 seconds before it \n enters into "
               "the premises of his country.";
    if (level == "Scene2d")
        return " enemy's Fighter Jet is escaping after destroying \n60% of our airbase. Luckily our Air Force Commander is "
               "\nsafe. Destroy him and make sure that their country \nmates will see their jet's wreckage in the news.";
    if (level == "Scene3d")
        return "Eliminate the wandering jets in our country's perimeter, you\n have only limited time to do that. So be\n "
               "quick before it vanishes.";
    if (level == "Scene4d")
        return "Destroy the Enemy base and return\n, to base. Remember they have a strong air defence \nincluding SAM and "
               "anti aircraft guns.\n Return to base with in due time. Your key objective is \n to destroy enemy command "
               "and control tower.";
    if (level == "Scene5d")
        return "5 enemy fighter jets are approaching towards your base to attack. \nFail their attack by taking off from "
               "your base quickly.";
    if (level == "Scene6d")
        return "2 enemy fighter jets are approaching towards your base to attack. \nFail their attack by taking off from "
               "your base quickly.";
    // Tells onEnable to keep the message set in the scene.
    return "";
}

void TypeWriter::onEnable() {
    // Enabling again neither restarts the text nor runs a second sequence over the first.
    if (begun_) return;
    begun_ = true;
    std::string chosen = briefingFor(read(prefkeys::level));
    if (!chosen.empty()) message = chosen;
    // Clears the placeholder before typing starts.
    flow::setText(textComp, "");
    startSequence(type());
}

Sequence TypeWriter::type() {
    std::string shown;
    for (char c : message) {
        shown += c;
        // The whole text so far is set again for each character, as the component takes complete
        // strings.
        flow::setText(textComp, shown);
        if (typeSound1) audio::playClipAtPoint(typeSound1, Vec3{}, 1);
        // Waits a frame even when letterPause is zero, so the text still appears letter by letter.
        // With a pause of 0.05, 100 characters take five seconds plus those frames.
        co_await NextFrame{};
        co_await WaitSeconds{letterPause};
    }
    // Reached after the last character's pause, or at once for an empty message.
    done_ = true;
}

ENG_COMPONENT(TypeWriter) {
    t.field("letterPause", &TypeWriter::letterPause);
    t.field("typeSound1", &TypeWriter::typeSound1);
    t.field("message", &TypeWriter::message);
    t.field("textComp", &TypeWriter::textComp);
}
