/*
 * Turns raw keyboard, mouse, touch and pad input, gathered in one shared State, into values that
 * game code can query by frame. sample() takes the raw data over into per-frame copies; key,
 * button, wheel, mouse movement and touch queries read those copies, so their answers hold still
 * until the next sample. Mouse position, pad axes and motion values are read from State directly.
 * Names pass through scancodeOf, buttonKey or axisKey first, and an unknown one is logged and
 * reads as not pressed or 0. InputSystem drives the sampling, and a registered reset puts State
 * back to its defaults.
 */
#include "engine/input/input.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cmath>

#include "engine/input/input_state.h"
#include "engine/log/log.h"

namespace eng::input {
namespace detail {

// A function-local static is built on first use, so code running during static initialisation can
// already call this.
State& state() {
    static State s;
    return s;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values, which a plain char above
    // 127 can be.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Aliases are matched in lower case; any other name goes to SDL as given, and SDL compares without
// regard to case. "Alpha1" becomes the key "alpha1", whose sixth character "1" is then looked up.
// An unknown name gives SDL_SCANCODE_UNKNOWN.
SDL_Scancode scancodeOf(std::string_view name) {
    // The keyboard's own names, plus the spellings game code tends to use for the arrows and
    // modifiers.
    static const std::map<std::string, std::string> aliases = {
        {"leftarrow", "Left"},       {"rightarrow", "Right"},      {"uparrow", "Up"},
        {"downarrow", "Down"},       {"esc", "Escape"},            {"enter", "Return"},
        {"leftshift", "Left Shift"}, {"rightshift", "Right Shift"}, {"leftcontrol", "Left Ctrl"},
        {"rightcontrol", "Right Ctrl"}, {"leftalt", "Left Alt"},   {"rightalt", "Right Alt"},
        {"left ctrl", "Left Ctrl"},  {"right ctrl", "Right Ctrl"},
    };
    if (name.empty()) return SDL_SCANCODE_UNKNOWN;
    std::string key = lower(name);
    auto it = aliases.find(key);
    std::string sdlName = it != aliases.end() ? it->second : std::string(name);
    // Digit and letter keys: "Alpha1" and "1" both mean the top-row digit.
    if (key.size() == 6 && key.rfind("alpha", 0) == 0) sdlName = key.substr(5);
    return SDL_GetScancodeFromName(sdlName.c_str());
}

void reportUnknown(const char* kind, std::string_view name) {
    std::string k = std::string(kind) + ":" + std::string(name);
    // insert() reports true only for a new entry, so a name queried in every frame logs a single
    // error. Different spellings count as different names, and reset() empties the set.
    if (state().reported.insert(k).second)
        log::error(std::string("Input ") + kind + " is not set up: \"" + std::string(name) + "\"");
}

// Gives the one lower-case key under which a button is known, or "" when there is none. "Joystick
// Button 7" becomes "joystick button 7"; "07" is refused so that a pad button has a single key.
std::string buttonKey(std::string_view name) {
    std::string k = lower(name);
    if (k == "fire1" || k == "fire2" || k == "jump") return k;
    static const std::string prefix = "joystick button ";
    if (k.rfind(prefix, 0) == 0) {
        std::string n = k.substr(prefix.size());
        // The order of the tests protects std::stoi: it only sees one or two digits, so it can
        // neither throw nor overflow.
        if (!n.empty() && n.size() <= 2 && std::all_of(n.begin(), n.end(), ::isdigit) && std::stoi(n) < kPadButtons &&
            (n.size() == 1 || n[0] != '0'))
            return k;
    }
    return "";
}

std::string axisKey(std::string_view name) {
    static const std::set<std::string> axes = {"horizontal", "vertical", "mouse x",  "mouse y",
                                               "x axis",     "y axis",   "3rd axis", "4th axis",
                                               "5th axis",   "6th axis", "mouse scrollwheel"};
    std::string k = lower(name);
    return axes.count(k) ? k : "";
}

}  // namespace detail

using namespace detail;

namespace {

// A finger that starts and ends within one sample still gets a Began frame and an Ended frame:
// once a finger changed phase in this sample, its later events wait for the next one.
void sampleTouches(State& s, double now, float frameDt) {
    // Fingers reported as ended last frame are gone now.
    s.fingers.erase(std::remove_if(s.fingers.begin(), s.fingers.end(),
                                   [](const Finger& f) { return f.phase == Touch::Ended || f.phase == Touch::Canceled; }),
                    s.fingers.end());
    // Fingers that survive start as Stationary; the events below and the movement test at the end
    // may change that.
    for (Finger& f : s.fingers) f.phase = Touch::Stationary;

    // `changed` holds fingers whose phase was set in this sample, `blocked` those with an event
    // put off. Once one event waits, all later ones of that finger must wait too, or they would be
    // applied out of order.
    std::set<int> changed, blocked;
    std::vector<QueuedFinger> later;
    // The pointer leads into s.fingers, and push_back may move its elements, so the lookup is done
    // afresh for each event.
    auto find = [&](int id) {
        auto it = std::find_if(s.fingers.begin(), s.fingers.end(), [id](const Finger& f) { return f.id == id; });
        return it == s.fingers.end() ? nullptr : &*it;
    };
    for (const QueuedFinger& e : s.fingerQueue) {
        if (blocked.count(e.id)) {
            later.push_back(e);
            continue;
        }
        Finger* f = find(e.id);
        switch (e.kind) {
            case FingerEvent::Down:
                // The finger ended in this sample and its entry must stay for the Ended or
                // Canceled frame. The next sample erases it first, and then this Down starts a new
                // touch.
                if (f && (f->phase == Touch::Ended || f->phase == Touch::Canceled)) {
                    blocked.insert(e.id);
                    later.push_back(e);
                } else if (f) {
                    f->position = e.position;  // a second down of a finger already down is a move
                } else {
                    Finger n;
                    n.id = e.id;
                    n.position = n.reported = e.position;
                    n.phase = Touch::Began;
                    s.fingers.push_back(n);
                    changed.insert(e.id);
                }
                break;
            case FingerEvent::Move:
                if (f && f->phase != Touch::Ended && f->phase != Touch::Canceled) f->position = e.position;
                break;
            case FingerEvent::Up:
            case FingerEvent::Cancel:
                if (!f) break;
                // A Down and Up queued together come here: the first sample reports Began, the
                // second replays the Up as Ended, and the third drops the finger.
                if (changed.count(e.id)) {
                    blocked.insert(e.id);
                    later.push_back(e);
                    break;
                }
                // A cancel keeps the last known position instead of taking the event's.
                if (e.kind == FingerEvent::Up) f->position = e.position;
                f->phase = e.kind == FingerEvent::Up ? Touch::Ended : Touch::Canceled;
                changed.insert(e.id);
                break;
        }
    }
    // Only the events put off remain, in their old order, ahead of whatever is queued before the
    // next sample.
    s.fingerQueue = std::move(later);

    s.touches.clear();
    s.touchFrame = {};
    for (Finger& f : s.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        if (f.phase == Touch::Began) {
            t.deltaTime = frameDt;
            f.lastChange = now;
        } else {
            t.deltaPosition = f.position - f.reported;
            // Only a Stationary finger turns into Moved; one that ended keeps its phase even if
            // its last step has a delta.
            if (f.phase == Touch::Stationary && !(t.deltaPosition == Vec2{})) f.phase = Touch::Moved;
            // Time since the last phase change or movement, not since the last frame. A finger
            // resting for three samples 0.02 s apart reports 0.02, 0.04 and 0.06; moving on the
            // fourth reports 0.08 and restarts the count.
            t.deltaTime = float(now - f.lastChange);
            if (f.phase != Touch::Stationary) f.lastChange = now;
        }
        t.phase = f.phase;
        f.reported = f.position;
        s.touches.push_back(t);
        const bool ending = f.phase == Touch::Ended || f.phase == Touch::Canceled;
        // All fingers together act as one button, held while at least one of them is not ending.
        // namedButton merges it into "fire1".
        s.touchFrame.held = s.touchFrame.held || !ending;
        s.touchFrame.down = s.touchFrame.down || f.phase == Touch::Began;
        s.touchFrame.up = s.touchFrame.up || ending;
    }
}

// Merges every source of a button into one state. An unknown name is reported and gives a default
// FrameButton.
FrameButton namedButton(std::string_view name) {
    State& s = state();
    std::string k = buttonKey(name);
    if (k.empty()) {
        reportUnknown("button", name);
        return {};
    }
    FrameButton b;
    if (k == "fire1") {
        b |= s.mouseFrame[0];
        b |= s.keyFrame[SDL_SCANCODE_LCTRL];
        b |= s.touchFrame;
    } else if (k == "fire2") {
        b |= s.mouseFrame[1];
        b |= s.keyFrame[SDL_SCANCODE_LALT];
    } else if (k == "jump") {
        b |= s.keyFrame[SDL_SCANCODE_SPACE];
    } else {
        // 16 is the length of "joystick button ", and buttonKey has already checked that the
        // number is below kPadButtons. Changing that prefix means changing this offset.
        b |= s.padFrame[std::stoi(k.substr(16))];
    }
    // Scripted buttons are found by the key from buttonKey, so they must be stored in lower case.
    auto it = s.scriptedFrame.find(k);
    if (it != s.scriptedFrame.end()) b |= it->second;
    // Released only when no source still holds it.
    b.up = b.up && !b.held;
    return b;
}

const FrameButton& keyState(std::string_view name) {
    static const FrameButton none;
    SDL_Scancode sc = scancodeOf(name);
    if (sc == SDL_SCANCODE_UNKNOWN) {
        reportUnknown("key", name);
        return none;
    }
    return state().keyFrame[sc];
}

// Dead zone for a resting stick. Values beyond it are not rescaled: 0.18 gives 0, 0.20 stays 0.20.
float stick(float v) { return std::fabs(v) < 0.19f ? 0.0f : v; }

}  // namespace

void sample(double now, const Screen& screen) {
    State& s = state();
    // A negative lastSample means nothing was sampled yet, so the first frame has a length of 0
    // rather than the whole clock time.
    const float frameDt = s.lastSample < 0 ? 0.0f : float(now - s.lastSample);
    s.lastSample = now;
    for (std::size_t i = 0; i < s.keys.size(); ++i) s.keyFrame[i] = FrameButton::from(s.keys[i]);
    for (std::size_t i = 0; i < s.mouseButtons.size(); ++i) s.mouseFrame[i] = FrameButton::from(s.mouseButtons[i]);
    for (std::size_t i = 0; i < s.padButtons.size(); ++i) s.padFrame[i] = FrameButton::from(s.padButtons[i]);
    s.scriptedFrame.clear();
    for (auto& [name, raw] : s.scriptedButtons) s.scriptedFrame[name] = FrameButton::from(raw);
    s.padsChangedFrame = s.padChanges > 0;
    s.padChanges = 0;
    // Movement and wheel are handed over and zeroed, so what gathers between two samples is
    // counted in exactly one frame.
    s.mouseDeltaFrame = s.mouseDelta;
    s.mouseDelta = {};
    s.wheelFrame = s.wheel;
    s.wheel = 0;
    sampleTouches(s, now, frameDt);
    // Must come after the key copies above, which it reads. Keys turn the attitude at 60 degrees a
    // second: L held for half a second adds 30 to the yaw. Pitch stops at 80 either way, yaw runs
    // on freely.
    if (s.tiltStandIn && s.gyroEnabled) {
        auto held = [&s](SDL_Scancode c) { return s.keyFrame[c].held ? 1.0f : 0.0f; };
        const float rate = 60.0f * frameDt;
        s.standInYaw += (held(SDL_SCANCODE_L) - held(SDL_SCANCODE_J)) * rate;
        s.standInPitch = std::clamp(s.standInPitch + (held(SDL_SCANCODE_K) - held(SDL_SCANCODE_I)) * rate, -80.0f, 80.0f);
        s.attitude = tiltStandInAttitude(s.standInYaw, s.standInPitch);
    }
}

// Turning it on sets the attitude at once, before any sample. Turning it off only stops the
// updates; gyroSupported and the attitude keep their values.
void setTiltStandIn(bool on) {
    State& s = state();
    s.tiltStandIn = on;
    if (on) {
        s.gyroSupported = true;
        s.attitude = tiltStandInAttitude(s.standInYaw, s.standInPitch);
    }
}

Quat tiltStandInAttitude(float yawDeg, float pitchDownDeg) {
    // Upright is a quarter turn about the device's x from lying flat; turning right is about the
    // world's up (z), tipping down about the device's own x.
    return Quat::angleAxis(-yawDeg, {0, 0, 1}) * Quat::angleAxis(90, {1, 0, 0}) * Quat::angleAxis(-pitchDownDeg, {1, 0, 0});
}

void reset() {
    State& s = state();
    // Replaces settings as well as input: mouse look, cursor lock, scripted values and names
    // already reported all return to their defaults.
    s = State{};
    forgetPadInput();
}

void InputSystem::sampleInput(World& w) { sample(w.clock().realTime, w.screen()); }

// The initialisers of these two statics do the registering; their values are not read here.
static bool registeredSystem = registerSystem<InputSystem>();
static bool registeredReset = registerStaticReset([] { reset(); });

// ---- queries ----------------------------------------------------------------------------------

int touchCount() { return int(state().touches.size()); }
Touch getTouch(int i) {
    const auto& t = state().touches;
    // An index out of range gives a default Touch. The sign is tested before the cast, which would
    // turn -1 into a huge index.
    return i >= 0 && i < int(t.size()) ? t[std::size_t(i)] : Touch{};
}
// Refers to the live list, which the next sample clears and refills; copy it to keep touches
// longer.
const std::vector<Touch>& touches() { return state().touches; }

Vec2 mousePosition() { return state().mousePosition; }
bool getMouseButton(int b) { return b >= 0 && b < 3 && state().mouseFrame[std::size_t(b)].held; }
bool getMouseButtonDown(int b) { return b >= 0 && b < 3 && state().mouseFrame[std::size_t(b)].down; }
bool getMouseButtonUp(int b) { return b >= 0 && b < 3 && state().mouseFrame[std::size_t(b)].up; }
bool mouseOutsideScreen() { return state().mouseOutside; }

bool getKey(std::string_view name) { return keyState(name).held; }
bool getKeyDown(std::string_view name) { return keyState(name).down; }
bool getKeyUp(std::string_view name) { return keyState(name).up; }
// Covers keyboard keys and mouse buttons only; touches, pad buttons and scripted buttons do not
// count.
bool anyKey() {
    const State& s = state();
    return std::any_of(s.keyFrame.begin(), s.keyFrame.end(), [](const FrameButton& b) { return b.held; }) ||
           std::any_of(s.mouseFrame.begin(), s.mouseFrame.end(), [](const FrameButton& b) { return b.held; });
}
bool anyKeyDown() {
    const State& s = state();
    return std::any_of(s.keyFrame.begin(), s.keyFrame.end(), [](const FrameButton& b) { return b.down; }) ||
           std::any_of(s.mouseFrame.begin(), s.mouseFrame.end(), [](const FrameButton& b) { return b.down; });
}
bool getButton(std::string_view name) { return namedButton(name).held; }
bool getButtonDown(std::string_view name) { return namedButton(name).down; }
bool getButtonUp(std::string_view name) { return namedButton(name).up; }

// The isKnown queries test a name without logging an error.
bool isKnownKey(std::string_view name) { return scancodeOf(name) != SDL_SCANCODE_UNKNOWN; }
bool isKnownButton(std::string_view name) { return !buttonKey(name).empty(); }
bool isKnownAxis(std::string_view name) { return !axisKey(name).empty(); }

float getAxis(std::string_view name) {
    State& s = state();
    std::string k = axisKey(name);
    if (k.empty()) {
        reportUnknown("axis", name);
        return 0;
    }
    auto it = s.scriptedAxes.find(k);
    // A scripted value wins over every device and is returned as stored, with no clamping.
    if (it != s.scriptedAxes.end()) return it->second;
    auto held = [&](SDL_Scancode c) { return s.keyFrame[c].held ? 1.0f : 0.0f; };
    // The stronger source wins and keys win a tie: with D held and the stick at -0.6, "horizontal"
    // is 1. A and D together cancel to 0, which leaves the stick to decide.
    auto pick = [](float keys, float pad) { return std::fabs(pad) > std::fabs(keys) ? pad : keys; };
    if (k == "horizontal")
        return pick(clamp(held(SDL_SCANCODE_D) + held(SDL_SCANCODE_RIGHT) - held(SDL_SCANCODE_A) - held(SDL_SCANCODE_LEFT), -1, 1),
                    stick(s.padAxes[0]));
    if (k == "vertical")
        return pick(clamp(held(SDL_SCANCODE_W) + held(SDL_SCANCODE_UP) - held(SDL_SCANCODE_S) - held(SDL_SCANCODE_DOWN), -1, 1),
                    -stick(s.padAxes[1]));
    if (k == "mouse x") return s.mouseDeltaFrame.x * 0.1f;
    if (k == "mouse y") return s.mouseDeltaFrame.y * 0.1f;
    if (k == "mouse scrollwheel") return s.wheelFrame;
    static const char* padNames[kPadAxes] = {"x axis", "y axis", "3rd axis", "4th axis", "5th axis", "6th axis"};
    // These names give the raw pad value, without dead zone or sign change, so "y axis" has the
    // opposite sign to the stick's share of "vertical".
    for (int i = 0; i < kPadAxes; ++i)
        if (k == padNames[i]) return s.padAxes[std::size_t(i)];
    return 0;
}

Vec3 acceleration() { return state().acceleration; }
bool gyroSupported() { return state().gyroSupported; }
bool gyroEnabled() { return state().gyroEnabled; }
void setGyroEnabled(bool on) { state().gyroEnabled = on; }
Quat gyroAttitude() { return state().attitude; }
Vec3 gyroRotationRate() { return state().rotationRate; }

bool padsChanged() { return state().padsChangedFrame; }

void setMouseLook(bool on) {
    State& s = state();
    if (on == s.mouseLook) return;
    s.mouseLook = on;
    // With the mouse button down, the mouse may be acting as finger 0. The queued Cancel lets the
    // next sample end that touch as Canceled, so it does not stay held once mouse look takes over.
    if (on && s.mouseFingerDown) {
        s.fingerQueue.push_back({0, FingerEvent::Cancel, s.mousePosition});
        s.mouseFingerDown = false;
    }
}
bool mouseLook() { return state().mouseLook; }

void setCursorLocked(bool locked) { state().cursorLocked = locked; }
bool cursorLocked() { return state().cursorLocked; }

}  // namespace eng::input
