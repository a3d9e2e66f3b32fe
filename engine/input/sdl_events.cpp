// The device path: SDL events from the window back end become queued input for the next sample.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"

namespace eng::input {
using namespace detail;

namespace {

// One open pad with what it holds, so that a pad pulled out (or one of two pads letting go)
// releases exactly what it was pressing.
struct Pad {
    SDL_JoystickID instance;
    SDL_GameController* controller;
    std::string name;
    std::array<bool, kPadButtons> held{};
    std::array<float, kPadAxes> axes{};
    bool leftTrigger = false, rightTrigger = false;  // pulled past half way (see below)
};
// Open pads outlive input resets: they are devices, not per-run state.
std::vector<Pad>& pads() {
    static std::vector<Pad> p;
    return p;
}
Pad* padOf(SDL_JoystickID instance) {
    for (Pad& p : pads())
        if (p.instance == instance) return &p;
    return nullptr;
}
/// The pad an event comes from; one the input module did not open itself (opened elsewhere in
/// the process) still counts for its buttons and sticks, but is not listed as connected.
Pad& padFor(SDL_JoystickID instance) {
    if (Pad* p = padOf(instance)) return *p;
    pads().push_back({instance, nullptr, ""});
    return pads().back();
}

// The triggers are axes to SDL; past half way they also press "joystick button 6" (left) and
// "joystick button 7" (right), the zoom and fire buttons of the game's pad layout. A little
// hysteresis keeps a trigger resting near the threshold from chattering.
constexpr int kLeftTriggerButton = 6, kRightTriggerButton = 7;
constexpr float kTriggerPress = 0.5f, kTriggerRelease = 0.4f;

/// Makes the game's button `i` held exactly while some pad holds it (by button or trigger).
void refreshPadButton(int i) {
    bool any = false;
    for (const Pad& p : pads())
        any = any || p.held[std::size_t(i)] || (i == kLeftTriggerButton && p.leftTrigger) ||
              (i == kRightTriggerButton && p.rightTrigger);
    RawButton& b = state().padButtons[std::size_t(i)];
    if (any) b.press();
    else b.release();
}

/// Each axis reads the pad pushing it furthest.
void refreshPadAxis(int i) {
    float v = 0;
    for (const Pad& p : pads())
        if (std::fabs(p.axes[std::size_t(i)]) > std::fabs(v)) v = p.axes[std::size_t(i)];
    state().padAxes[std::size_t(i)] = v;
}

void padConnected(int deviceIndex) {
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        log::warning(std::string("cannot open the game pad: ") + SDL_GetError());
        return;
    }
    SDL_JoystickID inst = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    Pad& p = padFor(inst);
    if (p.controller) {  // already open: SDL reports pads present at start once more
        SDL_GameControllerClose(gc);
        return;
    }
    const char* n = SDL_GameControllerName(gc);
    p.controller = gc;
    p.name = n ? n : "";
    ++state().padChanges;
    log::info("game pad connected: \"" + p.name + "\"");
}

void padDisconnected(SDL_JoystickID instance) {
    auto& p = pads();
    auto it = std::find_if(p.begin(), p.end(), [&](const Pad& x) { return x.instance == instance; });
    if (it == p.end()) return;
    if (it->controller) {
        log::info("game pad disconnected: \"" + it->name + "\"");
        SDL_GameControllerClose(it->controller);
        ++state().padChanges;
    }
    p.erase(it);
    for (int i = 0; i < kPadButtons; ++i) refreshPadButton(i);
    for (int i = 0; i < kPadAxes; ++i) refreshPadAxis(i);
}

// SDL's touch finger ids are arbitrary; the game sees small ids, the lowest free one first.
std::map<SDL_FingerID, int>& fingerIds() {
    static std::map<SDL_FingerID, int> m;
    return m;
}

Screen currentScreen() {
    World* w = World::current();
    return w ? w->screen() : Screen{};
}

/// Window coordinates (origin top left) to screen pixels (origin bottom left).
Vec2 fromWindow(Uint32 windowId, int x, int y) {
    const Screen sc = currentScreen();
    float sx = 1, sy = 1;
    if (SDL_Window* win = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(win, &w, &h);
        if (w > 0 && h > 0) {
            sx = float(sc.width) / float(w);
            sy = float(sc.height) / float(h);
        }
    }
    return {float(x) * sx, float(sc.height) - float(y) * sy};
}

int padButtonIndex(Uint8 b) {
    // Game-pad buttons by their number as the game names them ("joystick button 0" is A).
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return 0;
        case SDL_CONTROLLER_BUTTON_B: return 1;
        case SDL_CONTROLLER_BUTTON_X: return 2;
        case SDL_CONTROLLER_BUTTON_Y: return 3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
        case SDL_CONTROLLER_BUTTON_BACK: return 6;
        case SDL_CONTROLLER_BUTTON_START: return 7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 9;
        case SDL_CONTROLLER_BUTTON_GUIDE: return 10;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return 11;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 12;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 13;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 14;
        case SDL_CONTROLLER_BUTTON_MISC1: return 15;
        case SDL_CONTROLLER_BUTTON_PADDLE1: return 16;
        case SDL_CONTROLLER_BUTTON_PADDLE2: return 17;
        case SDL_CONTROLLER_BUTTON_PADDLE3: return 18;
        case SDL_CONTROLLER_BUTTON_PADDLE4: return 19;
        default: return -1;
    }
}

int padAxisIndex(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return 0;
        case SDL_CONTROLLER_AXIS_LEFTY: return 1;
        case SDL_CONTROLLER_AXIS_RIGHTX: return 2;
        case SDL_CONTROLLER_AXIS_RIGHTY: return 3;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return 4;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return 5;
        default: return -1;
    }
}

void key(SDL_Scancode sc, bool down) {
    if (sc == SDL_SCANCODE_AC_BACK) sc = SDL_SCANCODE_ESCAPE;  // a phone's back key is Escape
    if (sc <= SDL_SCANCODE_UNKNOWN || sc >= SDL_NUM_SCANCODES) return;
    if (down) state().keys[sc].press();
    else state().keys[sc].release();
}

}  // namespace

void handleSdlEvent(const SDL_Event& e) {
    State& s = state();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!e.key.repeat) key(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION: {
            Vec2 p = fromWindow(e.motion.windowID, e.motion.x, e.motion.y);
            // With the pointer held by mouse look its position stands still: the motion is in xrel.
            if (s.mouseLook && e.motion.which != SDL_TOUCH_MOUSEID)
                s.mouseDelta += Vec2{float(e.motion.xrel), -float(e.motion.yrel)};
            else
                s.mouseDelta += p - s.mousePosition;
            s.mousePosition = p;
            s.mouseOutside = false;
            if (s.mouseFingerDown && e.motion.which != SDL_TOUCH_MOUSEID) s.fingerQueue.push_back({0, FingerEvent::Move, p});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (b < 0) break;
            Vec2 p = fromWindow(e.button.windowID, e.button.x, e.button.y);
            s.mousePosition = p;
            if (down) s.mouseButtons[std::size_t(b)].press();
            else s.mouseButtons[std::size_t(b)].release();
            // Touches already arrive as fingers; only a real mouse plays touch 0.
            if (b == 0 && e.button.which != SDL_TOUCH_MOUSEID && (!s.mouseLook || !down)) {
                if (down && !s.mouseFingerDown) s.fingerQueue.push_back({0, FingerEvent::Down, p});
                if (!down && s.mouseFingerDown) s.fingerQueue.push_back({0, FingerEvent::Up, p});
                s.mouseFingerDown = down;
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            s.wheel += float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
                s.mouseOutside = true;
                if (s.mouseFingerDown) s.fingerQueue.push_back({0, FingerEvent::Cancel, s.mousePosition});
                s.mouseFingerDown = false;
            } else if (e.window.event == SDL_WINDOWEVENT_ENTER) {
                s.mouseOutside = false;
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Screen sc = currentScreen();
            Vec2 p{e.tfinger.x * float(sc.width), (1.0f - e.tfinger.y) * float(sc.height)};
            auto& ids = fingerIds();
            auto it = ids.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN && it == ids.end()) {
                int id = 0;
                auto used = [&](int v) {
                    if (v == 0 && s.mouseFingerDown) return true;
                    for (auto& [k, u] : ids)
                        if (u == v) return true;
                    return false;
                };
                while (used(id)) ++id;
                it = ids.emplace(e.tfinger.fingerId, id).first;
                s.fingerQueue.push_back({id, FingerEvent::Down, p});
            } else if (it != ids.end()) {
                s.fingerQueue.push_back({it->second, e.type == SDL_FINGERUP ? FingerEvent::Up : FingerEvent::Move, p});
                if (e.type == SDL_FINGERUP) ids.erase(it);
            }
            break;
        }
        case SDL_JOYDEVICEADDED:
            // A joystick SDL has no mapping for never becomes a pad: say how to give it one.
            if (!SDL_IsGameController(e.jdevice.which)) {
                char guid[33] = {};
                SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(e.jdevice.which), guid, sizeof guid);
                const char* n = SDL_JoystickNameForIndex(e.jdevice.which);
                log::warning(std::string("joystick \"") + (n ? n : "") + "\" (" + guid +
                             ") is not a known game pad; a mapping line for it in " + std::string(kPadMappingFile) +
                             " in the data folder makes it one");
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            padConnected(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            padDisconnected(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int i = padButtonIndex(e.cbutton.button);
            if (i < 0) break;
            padFor(e.cbutton.which).held[std::size_t(i)] = e.type == SDL_CONTROLLERBUTTONDOWN;
            refreshPadButton(i);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            int i = padAxisIndex(e.caxis.axis);
            if (i < 0) break;
            Pad* p = &padFor(e.caxis.which);
            const float v = std::clamp(float(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            p->axes[std::size_t(i)] = v;
            refreshPadAxis(i);
            if (i == 4 || i == 5) {
                bool& latched = i == 4 ? p->leftTrigger : p->rightTrigger;
                if (!latched && v > kTriggerPress) latched = true;
                else if (latched && v < kTriggerRelease) latched = false;
                refreshPadButton(i == 4 ? kLeftTriggerButton : kRightTriggerButton);
            }
            break;
        }
        case SDL_SENSORUPDATE: {
            SDL_Sensor* sensor = SDL_SensorFromInstanceID(e.sensor.which);
            if (!sensor) break;
            const float* v = e.sensor.data;
            if (SDL_SensorGetType(sensor) == SDL_SENSOR_ACCEL) {
                // Metres per second squared, gravity pointing up out of a flat screen; the game
                // wants g with gravity pulling down.
                s.acceleration = Vec3{v[0], v[1], v[2]} * (-1.0f / SDL_STANDARD_GRAVITY);
            } else if (SDL_SensorGetType(sensor) == SDL_SENSOR_GYRO) {
                s.gyroSupported = true;
                s.rotationRate = {v[0], v[1], v[2]};
            }
            break;
        }
        default:
            break;
    }
}

namespace detail {
void forgetPadInput() {
    auto& p = pads();
    p.erase(std::remove_if(p.begin(), p.end(), [](const Pad& x) { return !x.controller; }), p.end());
    for (Pad& x : p) {
        x.held = {};
        x.axes = {};
        x.leftTrigger = x.rightTrigger = false;
    }
}
}  // namespace detail

void closePads() {
    for (Pad& p : pads())
        if (p.controller) {
            SDL_GameControllerClose(p.controller);
            ++state().padChanges;
        }
    pads().clear();
    for (int i = 0; i < kPadButtons; ++i) state().padButtons[std::size_t(i)].release();
    state().padAxes = {};
}

std::vector<std::string> connectedPadNames() {
    std::vector<std::string> out;
    for (const Pad& p : pads())
        if (p.controller) out.push_back(p.name);
    for (const std::string& n : state().scriptedPads) out.push_back(n);
    return out;
}

}  // namespace eng::input
