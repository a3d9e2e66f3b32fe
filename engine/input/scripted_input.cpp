/*
 * Turns calls from tests and scenario steps into the raw input state that the next sample reads.
 * Finger calls append to one queue, so their order is kept, while mouse buttons, keys and named
 * buttons go through press and release edges. Axes, sensor values and pad names are plain values
 * that stay until they are set again or cleared. The left mouse button also queues events for
 * finger 0.
 */
#include "engine/input/scripted_input.h"

#include "engine/input/input_state.h"

namespace eng::input::scripted {
using namespace detail;

void press(int id, Vec2 p) {
    state().fingerQueue.push_back({id, FingerEvent::Down, p});
    state().scriptedFingers.insert(id);
}
void move(int id, Vec2 p) { state().fingerQueue.push_back({id, FingerEvent::Move, p}); }
void release(int id) {
    // The newest queued event wins over the last sampled position: press at (640, 360), move to
    // (700, 360) and release within one frame ends at (700, 360).
    State& s = state();
    // The release happens where the finger last was.
    Vec2 at;
    bool known = false;
    for (auto it = s.fingerQueue.rbegin(); it != s.fingerQueue.rend() && !known; ++it)
        if (it->id == id) at = it->position, known = true;
    for (const Finger& f : s.fingers)
        if (!known && f.id == id) at = f.position, known = true;
    s.fingerQueue.push_back({id, FingerEvent::Up, at});
    s.scriptedFingers.erase(id);
}
void cancel(int id) {
    state().fingerQueue.push_back({id, FingerEvent::Cancel, {}});
    state().scriptedFingers.erase(id);
}
bool isDown(int id) { return state().scriptedFingers.count(id) > 0; }

void mouseMove(Vec2 p) {
    State& s = state();
    // The delta must be added before the position is overwritten. Moves from x 100 to 110 to 130
    // add 10 and 20, giving 30.
    s.mouseDelta += p - s.mousePosition;
    s.mousePosition = p;
    if (s.mouseFingerDown) s.fingerQueue.push_back({0, FingerEvent::Move, p});
}
void scroll(float notches) { state().wheel += notches; }
void mouseDown(int b) {
    State& s = state();
    if (b < 0 || b > 2) return;
    s.mouseButtons[std::size_t(b)].press();
    if (b == 0 && !s.mouseFingerDown && !s.mouseLook) {
        s.fingerQueue.push_back({0, FingerEvent::Down, s.mousePosition});
        s.mouseFingerDown = true;
    }
}
void mouseUp(int b) {
    State& s = state();
    if (b < 0 || b > 2) return;
    s.mouseButtons[std::size_t(b)].release();
    // Tests the finger flag and not mouse look, so an Up is queued only for a touch that is still
    // being played.
    if (b == 0 && s.mouseFingerDown) {
        s.fingerQueue.push_back({0, FingerEvent::Up, s.mousePosition});
        s.mouseFingerDown = false;
    }
}

static bool keyEdge(std::string_view name, bool down) {
    SDL_Scancode sc = scancodeOf(name);
    if (sc == SDL_SCANCODE_UNKNOWN) {
        reportUnknown("key", name);
        return false;
    }
    if (down) state().keys[sc].press();
    else state().keys[sc].release();
    return true;
}
bool keyDown(std::string_view name) { return keyEdge(name, true); }
bool keyUp(std::string_view name) { return keyEdge(name, false); }

static bool buttonEdge(std::string_view name, bool down) {
    std::string k = buttonKey(name);
    if (k.empty()) {
        reportUnknown("button", name);
        return false;
    }
    // The canonical name is the map key, so "Fire1" and "fire1" share one held state.
    if (down) state().scriptedButtons[k].press();
    else state().scriptedButtons[k].release();
    return true;
}
bool buttonDown(std::string_view name) { return buttonEdge(name, true); }
bool buttonUp(std::string_view name) { return buttonEdge(name, false); }

bool setAxis(std::string_view name, float v) {
    std::string k = axisKey(name);
    if (k.empty()) {
        reportUnknown("axis", name);
        return false;
    }
    state().scriptedAxes[k] = v;
    return true;
}
// An unknown name gives an empty key, which setAxis never stores, so nothing is erased.
void clearAxis(std::string_view name) { state().scriptedAxes.erase(axisKey(name)); }

void setAcceleration(Vec3 g) { state().acceleration = g; }
void setGyro(bool supported, Quat attitude, Vec3 rate) {
    state().gyroSupported = supported;
    state().attitude = attitude;
    state().rotationRate = rate;
}
void setPadNames(std::vector<std::string> names) {
    State& s = state();
    // Compare before the move below replaces the list. The same names in another order count as a
    // change.
    if (names != s.scriptedPads) ++s.padChanges;  // plugged in or out, as a real pad would be
    s.scriptedPads = std::move(names);
}

}  // namespace eng::input::scripted
