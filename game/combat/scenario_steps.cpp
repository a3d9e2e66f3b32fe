// Scenario steps of the combat code: "aim" (a name, or {"tag": T}), "fire" (a number of shots)
// and "autoplay" (the built-in player of --autoplay).
//
// "aim" and "fire" play a finger by default; with "with": "pad" beside them in the step they play
// the game pad instead (the pad control must be chosen): the right stick turns the view and
// "joystick button 0" (A) fires.
//
//   {"aim": {"tag": "EnemyHead"}, "with": "pad"}, {"fire": 1, "with": "pad"}
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/scenario_steps.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"
#include "engine/platform/platform_overlay.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/combat/gun.h"
#include "game/combat/bullet_camera.h"
#include "game/combat/game_play_help.h"
#include "game/combat/player_driver.h"
#include "game/flow/mission_state.h"
#include "game/flow/pref_keys.h"

using namespace eng;
namespace drv = combat::driver;

namespace {

constexpr int kFireFinger = 9;
constexpr int kHelpFinger = 8;  // the finger that does what the first-mission tutorial shows
constexpr const char* kPadFireButton = "joystick button 0";
constexpr int kHealBelow = 50;         // health (of 100) under which the built-in player uses a kit
constexpr double kKitPause = 0.25;     // seconds he watches the bar between two kits

/// Whether the step says "with": "pad"; anything else there is an error.
bool withPad(const nlohmann::json& step, const char* name, std::string& error) {
    if (!step.contains("with")) return false;
    if (step["with"] != "pad") error = std::string(name) + ": \"with\" takes \"pad\", got " + step["with"].dump();
    return true;
}
// The object the last aim turned onto; firing holds the view on it against sway and recoil.
ObjectRef g_aimed;

// How long the last frame took, in real seconds: a slow device's frames are longer than the rate
// the game asks for, and the player's waits and judgements go by the clock, not by frames.
double realFrame(const World& w) {
    const float dt = w.clock().unscaledDeltaTime;
    return dt > 0 ? dt : 1.0 / std::max(1, w.clock().targetFrameRate);
}

struct AimStep : ScenarioAction {
    std::string name, tag;
    double timeout = 10, elapsed = 0;
    double hold = 0, held = 0;  // "keep": hold the view on it this many seconds more
    bool pad = false;           // turn with the pad's right stick
    ObjectRef target;
    int onTarget = 0;
    bool advance(World& w, std::string& error) override {
        drv::Rig rig = drv::findRig();
        if (!rig) {
            error = "aim: no player rig in the scene";
            return true;
        }
        if (!target) {
            GameObject* t = tag.empty() ? find(name) : drv::nearestVisibleWithTag(rig, tag);
            if (!t) {
                error = tag.empty() ? "aim: no active object named \"" + name + "\""
                                    : "aim: no visible active object tagged \"" + tag + "\"";
                return true;
            }
            target = t->ref();
        }
        const double dt = realFrame(w);
        elapsed += dt;
        const bool on = pad ? drv::steerWithPad(rig, drv::aimPoint(*target)) : drv::steer(rig, drv::aimPoint(*target));
        if (onTarget >= 2) {  // on target already: holding
            held += dt;
            return held >= hold && done();
        }
        if (on) {
            if (++onTarget >= 2) {
                g_aimed = target;
                return hold <= 0 && done();
            }
        } else {
            onTarget = 0;
        }
        if (elapsed > timeout) {
            error = "aim: could not turn onto \"" + target->name() + "\"";
            return done();
        }
        return false;
    }
    bool done() {
        if (pad) drv::releasePadStick();
        return true;
    }
};

struct FireStep : ScenarioAction {
    int shots = 1, fired = 0;
    bool pad = false;  // fire with the pad's A button
    double waited = 0, timeout = 20;
    bool pressed = false;
    int pressFrames = 0;
    bool advance(World& w, std::string& error) override {
        drv::Rig rig = drv::findRig();
        if (!rig || !rig.gun) {
            error = "fire: no player rig with a rifle in the scene";
            return true;
        }
        if (!pad) drv::ensureTouchFire();
        if (GameObject* t = g_aimed.get()) {
            if (pad) drv::steerWithPad(rig, drv::aimPoint(*t));
            else drv::steer(rig, drv::aimPoint(*t));
        }
        waited += realFrame(w);
        if (pressed) {
            // One frame down, then up: a tap on the fire area, or on the pad's button.
            release();
            pressed = false;
            ++fired;
            waited = 0;
            return fired >= shots && done();
        }
        if (rig.gun->gunState == 3 && Gun::Clip < 1) {
            error = "fire: the rifle has no bullets left";
            return done();
        }
        if (drv::rifleReady(rig)) {
            if (pad) input::scripted::buttonDown(kPadFireButton);
            else input::scripted::press(kFireFinger, drv::fireAreaPoint(rig));
            pressed = true;
        } else if (waited > timeout) {
            error = "fire: the rifle never became ready";
            return done();
        }
        return false;
    }
    void release() {
        if (pad) input::scripted::buttonUp(kPadFireButton);
        else input::scripted::release(kFireFinger);
    }
    bool done() {
        if (pad) drv::releasePadStick();
        return true;
    }
};

// What a player does for the tutorial's hand: holds the zoom slider at its resting end (so the
// scope stays as it is), or drags across the middle of the screen. The fire step needs nothing of
// its own: the next shot's tap on the fire button is the gesture. True while a gesture runs.
struct TutorialGestures {
    int frames = -1;  // below 0: no gesture under way
    GamePlayHelp::Step step = GamePlayHelp::Step::None;
    Vec2 from, to;

    bool advance(World& w) {
        const float W = float(w.screen().width), H = float(w.screen().height);
        if (frames >= 0) {
            ++frames;
            const int length = 12;
            if (frames < length) {
                const float k = float(frames) / float(length);
                input::scripted::move(kHelpFinger, from + (to - from) * k);
                return true;
            }
            input::scripted::release(kHelpFinger);
            frames = -1;
            return true;  // one frame up before anything else
        }
        GamePlayHelp::Step shown = GamePlayHelp::Step::None;
        for (GamePlayHelp* h : w.findComponents<GamePlayHelp>())
            if (h->isActiveAndEnabled() && h->showing() != GamePlayHelp::Step::None) shown = h->showing();
        if (shown == GamePlayHelp::Step::Zoom) {
            from = to = {0.035f * W, 0.5f * H};
            if (GameObject* s = find("Slider"))
                if (auto* r = s->get<ui::RectTransform>()) {
                    const Rect sr = r->screenRect();  // origin top left
                    from = to = {sr.x + sr.width / 2, H - (sr.y + sr.height * 0.98f)};
                }
        } else if (shown == GamePlayHelp::Step::Aim) {
            from = {0.45f * W, 0.5f * H};
            to = {0.55f * W, 0.5f * H};
        } else {
            return false;
        }
        step = shown;
        frames = 0;
        input::scripted::press(kHelpFinger, from);
        return true;
    }
    void letGo() {
        if (frames >= 0) input::scripted::release(kHelpFinger);
        frames = -1;
    }
};

// Taps the centre of a shown, interactable button by name, as a finger would. False when the
// button is not there to tap.
bool tapButton(World& w, const std::string& name) {
    GameObject* o = find(name);
    if (!o) return false;
    auto* b = o->get<ui::Button>();
    auto* r = o->get<ui::RectTransform>();
    if (!b || !r || !b->isActiveAndEnabled() || !b->isInteractable()) return false;
    const Vec2 c = r->screenCenter();
    input::scripted::press(kFireFinger, {c.x, float(w.screen().height) - c.y});
    // Said once per button and scene, so a log shows the way the player took.
    static std::string lastTap;
    const std::string tap = scenes::currentName() + "/" + name + "#" + std::to_string(SceneManager::of(w).loadCount());
    if (tap != lastTap) {
        lastTap = tap;
        log::info("autoplay: taps " + name + " in " + scenes::currentName());
    }
    return true;
}

// A platform screen over the game (the desktop's stand-in for a video or an ad): a player waits
// for the video's end and then closes it (`tapped`: the finger went down on its Close). True
// while one is up.
bool watchThroughOverlay(World& w, bool& tapped) {
    tapped = false;
    for (platform::PlatformOverlay* o : w.findComponents<platform::PlatformOverlay>()) {
        const platform::PlatformOverlay::Screen* s = o->current();
        if (!s) continue;
        if (s->kind == platform::PlatformOverlay::Screen::Kind::RewardedVideo && s->watched) {
            const float W = float(w.screen().width), H = float(w.screen().height);
            const Rect r = platform::PlatformOverlay::closeButtonRect(W, H);  // origin top left
            input::scripted::press(kFireFinger, {r.x + r.width / 2, H - (r.y + r.height / 2)});
            tapped = true;
        }
        return true;
    }
    return false;
}

// Whether the scene after this one in the build order is another numbered mission.
bool nextSceneIsAMission() {
    const SceneManager& sm = SceneManager::of(world());
    const int i = sm.currentIndex();
    return i >= 0 && std::size_t(i + 1) < sm.buildOrder().size() && sm.buildOrder()[std::size_t(i + 1)].rfind("Level", 0) == 0;
}

struct AutoplayStep : ScenarioAction {
    TutorialGestures tutorial;
    ObjectRef target;
    std::unique_ptr<ScenarioAction> other;  // the jet mode's pilot, in a scene without the rifle rig
    bool pressed = false;
    int settledFrames = 0;
    double rethink = 0;
    ObjectRef lastTarget;
    Vec3 lastPoint{};
    double seconds = -1, elapsed = 0;  // below 0: for ever (--autoplay)
    int leave = -1;                    // 0 or more: stop once this many counted enemies are left
    // 1 or more: play on through that many missions, won or lost, in a row. A win goes on with its
    // screen's Next (after the last mission: the mission menu, and its first mission again; in an
    // operation: the operation the win opened), a loss with its Replay.
    int missions = -1, played = 0;
    int endedLoad = -1;  // the scene load whose mission end was counted
    bool selectedFirst = false;  // in the mission menu: the first mission is chosen
    int reviveAsked = -1;        // the scene load in which the revive's video was asked for
    double sinceKit = kKitPause; // seconds since he last used a health kit
    bool advance(World& w, std::string&) override {
        elapsed += realFrame(w);
        bool enough = leave >= 0 && w.countWithTag("EnemyRoot") <= leave && !findWithTag("myActionCam");
        if (missions > 0) {
            const int load = SceneManager::of(w).loadCount();
            // A mission scene (its controller has started; the rifle may be put away by then) that
            // has ended.
            if ((flow::mission().isMissionComplete || flow::mission().isGameOver) && endedLoad != load &&
                flow::missionStarted()) {
                endedLoad = load;
                ++played;
                log::info("autoplay: mission " + std::to_string(played) + " (" + scenes::currentName() + ") " +
                          (flow::mission().isMissionComplete ? "won" : "lost"));
            }
            enough = played >= missions;
        }
        if ((seconds >= 0 && elapsed > seconds) || enough) {
            if (pressed) input::scripted::release(kFireFinger);
            tutorial.letGo();
            if (other) {  // its own time is up too: it lets go of what it holds
                std::string e;
                other->advance(w, e);
            }
            return true;
        }
        if (pressed) {
            input::scripted::release(kFireFinger);
            pressed = false;
            return false;
        }
        // A mission opens with its binocular intro: a player who wants to fight taps its skip button.
        if (GameObject* skip = find("SkipButton")) {
            auto* b = skip->get<ui::Button>();
            auto* r = skip->get<ui::RectTransform>();
            if (b && r && b->isActiveAndEnabled() && b->isInteractable()) {
                const Vec2 c = r->screenCenter();
                input::scripted::press(kFireFinger, {c.x, float(w.screen().height) - c.y});
                pressed = true;
                return false;
            }
        }
        if (tutorial.advance(w)) return false;
        if (watchThroughOverlay(w, pressed)) return false;
        // Down, with a revive on offer: a good player watches the video and plays on. An offer
        // still up after that (no video to be had) he declines, and the failure follows.
        // A "not available" notice (no video to be had) is closed as a player closes it.
        if (tapButton(w, "OopsOkButton")) return pressed = true, false;
        if (GameObject* watch = find("ReviveWatchButton"); watch && watch->activeInHierarchy()) {
            const int load = SceneManager::of(w).loadCount();
            if (reviveAsked != load) {
                pressed = tapButton(w, "ReviveWatchButton");
                if (pressed) reviveAsked = load;
            } else {
                pressed = tapButton(w, "ReviveNoButton");
            }
            if (pressed) return false;
        }
        if (missions > 0 && endedLoad == SceneManager::of(w).loadCount()) {
            // The mission is over: on to the next one through its result screen.
            if (flow::mission().isMissionComplete)
                pressed = nextSceneIsAMission() || flow::inOperation() ? tapButton(w, "NextButton")
                                                                    : tapButton(w, "MissionSelectionButton");
            // A failure screen that came after all (or instead) is left by its Replay.
            if (!pressed) pressed = tapButton(w, "FailedReplayButton");
            return false;
        }
        drv::Rig rig = drv::findRig();
        // The mission menu, when playing on after the last mission: its first mission again.
        if (missions > 0 && !rig && scenes::currentName() == "MissionSelection") {
            pressed = tapButton(w, selectedFirst ? "StartButton" : "Mission1Button");
            if (pressed && !selectedFirst) selectedFirst = true;
            return false;
        }
        if (rig) selectedFirst = false;
        if (!rig) {
            // No rifle here: another mode's built-in player (registered by name) plays, if any.
            if (!other)
                if (const ScenarioStepFactory* f = findScenarioStep("jetAutoplay")) {
                    std::string e;
                    other = (*f)(seconds < 0 ? nlohmann::json(true) : nlohmann::json(seconds), nlohmann::json::object(), e);
                }
            if (other) {
                std::string e;
                other->advance(w, e);
            }
            return false;
        }
        if (!rig.gun || flow::mission().isGameOver || flow::mission().isMissionComplete || flow::mission().isPause)
            return false;
        // Hurt, with kits left (their count is on the button): a good player uses one, and
        // another while he is still low, before he goes on; kept, they are no use once he is down.
        // He looks at the bar between two kits.
        sinceKit += realFrame(w);
        if (flow::mission().PlayerHealth < kHealBelow && prefkeys::read(prefkeys::TotalHealthKits) > 0 &&
            sinceKit >= kKitPause && tapButton(w, "healthIncreaserBtn")) {
            sinceKit = 0;
            return pressed = true, false;
        }
        GameObject* head = target.get();
        // A new look round once the target is gone, and every second in case something more
        // urgent has come into view; a good player drops everything for the mission's key target
        // as soon as he shows.
        rethink += realFrame(w);
        if (drv::stillATarget(head) && head->compareTag("EnemyHead") && !drv::isObjectiveRole(head->root().name()))
            if (drv::nearestEnemyHead(rig, true)) rethink = 1;
        if (!drv::stillATarget(head) || rethink >= 1) {
            rethink = 0;
            GameObject* next = drv::nextTarget(rig);
            if (next != head) settledFrames = 0;
            head = next;
            target = head ? head->ref() : ObjectRef();
            if (!head) return false;
        }
        // Lead a moving target by its motion over the next step and the bullet's flight. Its motion
        // is judged over the last frame's length in game time (the frame just run, between the last
        // look and this one); the next frame is taken to be as long.
        const Vec3 at = drv::aimPoint(*head);
        const double dt = w.clock().frameDeltaTime;
        Vec3 next = at, now = at;
        if (lastTarget == head->ref() && dt > 0) {
            const Vec3 v = (at - lastPoint) / float(dt);
            now = at + v * drv::bulletFlightTime(rig, at);
            next = now + v * float(dt);
        }
        lastTarget = head->ref();
        lastPoint = at;
        if (drv::steer(rig, next, now)) ++settledFrames;
        else settledFrames = 0;
        if (settledFrames >= 2 && drv::rifleReady(rig)) {
            drv::ensureTouchFire();
            input::scripted::press(kFireFinger, drv::fireAreaPoint(rig));
            pressed = true;
            settledFrames = 0;
        }
        return false;
    }
};

const bool aimRegistered = registerScenarioStep("aim", [](const nlohmann::json& arg, const nlohmann::json& step,
                                                          std::string& error) -> std::unique_ptr<ScenarioAction> {
    auto a = std::make_unique<AimStep>();
    if (arg.is_string() && !arg.get<std::string>().empty()) {
        a->name = arg.get<std::string>();
    } else if (arg.is_object() && arg.contains("tag") && arg["tag"].is_string()) {
        a->tag = arg["tag"].get<std::string>();
    } else if (arg.is_object() && arg.contains("name") && arg["name"].is_string()) {
        a->name = arg["name"].get<std::string>();
    } else {
        error = "aim takes an object name, {\"tag\": T} or {\"name\": N}, got " + arg.dump();
        return nullptr;
    }
    // {"aim": {"name": N, "keep": S}} holds the view on it S seconds more (against the scope's sway).
    if (arg.is_object() && arg.contains("keep") && arg["keep"].is_number()) a->hold = arg["keep"].get<double>();
    if (step.contains("timeout") && step["timeout"].is_number()) a->timeout = step["timeout"].get<double>();
    a->pad = withPad(step, "aim", error);
    if (!error.empty()) return nullptr;
    return a;
});

const bool fireRegistered = registerScenarioStep("fire", [](const nlohmann::json& arg, const nlohmann::json& step,
                                                            std::string& error) -> std::unique_ptr<ScenarioAction> {
    if (!arg.is_number_integer() || arg.get<int>() < 1) {
        error = "fire takes a number of shots (1 or more), got " + arg.dump();
        return nullptr;
    }
    auto f = std::make_unique<FireStep>();
    f->shots = arg.get<int>();
    if (step.contains("timeout") && step["timeout"].is_number()) f->timeout = step["timeout"].get<double>();
    f->pad = withPad(step, "fire", error);
    if (!error.empty()) return nullptr;
    return f;
});

// {"autoplay": true} plays for ever (as --autoplay does); {"autoplay": S} plays S seconds;
// {"autoplay": {"missions": N}} plays N missions in a row through their result screens.
const bool autoplayRegistered = registerScenarioStep(
    "autoplay", [](const nlohmann::json& arg, const nlohmann::json&, std::string& error) -> std::unique_ptr<ScenarioAction> {
        auto a = std::make_unique<AutoplayStep>();
        if (arg.is_number() && arg.get<double>() >= 0) a->seconds = arg.get<double>();
        else if (arg.is_object() && arg.contains("seconds") && arg["seconds"].is_number() &&
                 arg.contains("leave") && arg["leave"].is_number_integer() && arg["leave"].get<int>() >= 0) {
            // {"autoplay": {"seconds": S, "leave": N}}: plays until N counted enemies are left.
            a->seconds = arg["seconds"].get<double>();
            a->leave = arg["leave"].get<int>();
        } else if (arg.is_object() && arg.size() == 1 && arg.contains("missions") && arg["missions"].is_number_integer() &&
                   arg["missions"].get<long long>() >= 1 && arg["missions"].get<long long>() <= 1000000) {
            a->missions = arg["missions"].get<int>();
        } else if (!arg.is_boolean() || !arg.get<bool>()) {
            error = "autoplay takes true, a number of seconds, {\"seconds\": S, \"leave\": N} or {\"missions\": N}, got " +
                    jsonv::describe(arg);
            return nullptr;
        }
        return a;
    });

// {"expect": {"bulletCameraFlight": true}}: a bullet camera is in flight and time runs at the
// flight's pace for the distance it measured at the launch.
const bool flightCheckRegistered = registerScenarioCheck(
    "bulletCameraFlight", [](World& w, const nlohmann::json& arg, std::string& why, bool& bad) {
        if (!arg.is_boolean()) return bad = true, why = "\"bulletCameraFlight\" takes true or false", false;
        myActionCam* rig = nullptr;
        if (GameObject* o = findWithTag("myActionCam")) rig = o->get<myActionCam>();
        const bool flying = rig && rig->launchDistance > 0 && !rig->once;
        const float want = flying ? myActionCam::flightTimeScale(rig->launchDistance) : 0;
        const bool holds = flying && std::fabs(w.clock().timeScale - want) < 1e-5f;
        if (holds == arg.get<bool>()) return true;
        why = rig ? "bullet camera: time scale " + formatNumber(w.clock().timeScale) + ", flight pace " +
                        formatNumber(want) + " for d = " + formatNumber(rig->launchDistance)
                  : "no bullet camera";
        return false;
    });

const bool aimResetRegistered = registerStaticReset([] { g_aimed = ObjectRef(); });

}  // namespace
