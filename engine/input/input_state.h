// The input module's own state, shared by its source files (not for other modules): what the
// devices and scripts fed since the last sample, and this frame's snapshot the game reads.
#pragma once

#include <SDL2/SDL_scancode.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace eng::input::detail {

/// A held flag with the presses and releases seen since the last sample, so that a key that goes
/// down and up within one frame still reads as pressed and released in that frame.
struct RawButton {
    bool held = false;
    int downs = 0;
    int ups = 0;
    void press() { if (!held) { held = true; ++downs; } }
    void release() { if (held) { held = false; ++ups; } }
};

/// One frame's view of a button.
struct FrameButton {
    bool held = false, down = false, up = false;
    static FrameButton from(RawButton& r) {
        FrameButton f{r.held, r.downs > 0, r.ups > 0};
        r.downs = r.ups = 0;
        return f;
    }
    FrameButton& operator|=(const FrameButton& o) {
        held = held || o.held;
        down = down || o.down;
        up = up || o.up;
        return *this;
    }
};

enum class FingerEvent { Down, Move, Up, Cancel };
struct QueuedFinger {
    int id;
    FingerEvent kind;
    Vec2 position;
};

struct Finger {
    int id = 0;
    Vec2 position;
    Vec2 reported;          // position given at the previous sample
    double lastChange = 0;  // real time of the last Began / Moved / Ended
    Touch::Phase phase = Touch::Began;
};

constexpr int kPadButtons = 20;
constexpr int kPadAxes = 6;

struct State {
    // ---- fed since the last sample ----
    std::vector<QueuedFinger> fingerQueue;
    std::array<RawButton, SDL_NUM_SCANCODES> keys{};
    std::array<RawButton, 3> mouseButtons{};
    Vec2 mousePosition;
    Vec2 mouseDelta;
    bool mouseOutside = false;
    bool mouseFingerDown = false;  // the left mouse button is playing touch 0
    bool mouseLook = false;        // the mouse turns the view; its left button is a button only
    float wheel = 0;               // wheel notches, away from the player positive
    std::array<RawButton, kPadButtons> padButtons{};
    std::array<float, kPadAxes> padAxes{};
    std::map<std::string, RawButton> scriptedButtons;  // lower-case names
    std::map<std::string, float> scriptedAxes;
    std::set<int> scriptedFingers;
    std::vector<std::string> scriptedPads;
    int padChanges = 0;  // pads connected or disconnected since the last sample
    Vec3 acceleration{0, 0, -1};
    bool gyroSupported = false;
    bool gyroEnabled = false;
    Quat attitude;
    Vec3 rotationRate;
    bool cursorLocked = false;
    bool tiltStandIn = false;  // the desktop plays a tilting device with keys
    float standInYaw = 0, standInPitch = 0;

    // ---- this frame ----
    std::array<FrameButton, SDL_NUM_SCANCODES> keyFrame{};
    std::array<FrameButton, 3> mouseFrame{};
    std::array<FrameButton, kPadButtons> padFrame{};
    std::map<std::string, FrameButton> scriptedFrame;
    bool padsChangedFrame = false;
    FrameButton touchFrame;  // any finger: the phone's "first touch presses Fire1"
    Vec2 mouseDeltaFrame;
    float wheelFrame = 0;
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    double lastSample = -1;

    std::set<std::string> reported;  // unknown names already logged
};

State& state();
/// A fresh run: open pads stay open but hold nothing; pads only seen through events are forgotten.
void forgetPadInput();

/// Scancode for a key name, or SDL_SCANCODE_UNKNOWN.
SDL_Scancode scancodeOf(std::string_view name);
/// "Fire1" -> "fire1"; names are matched without regard to case.
std::string lower(std::string_view s);
/// Logs one error per unknown name and kind.
void reportUnknown(const char* kind, std::string_view name);
/// Canonical lower-case button name, or "" when no such button exists.
std::string buttonKey(std::string_view name);
/// Canonical lower-case axis name, or "".
std::string axisKey(std::string_view name);

}  // namespace eng::input::detail
