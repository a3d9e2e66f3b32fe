// Input: everything the player does, sampled once at the start of every frame (the InputSystem's
// sampleInput step) and read by the game through the free functions below.
//
// Coordinates: touch and mouse positions are screen pixels with the origin at the BOTTOM LEFT,
// y up (the immediate-mode pass and touch areas flip with y' = screen height - y).
//
// Sources: the window back end feeds every SDL event to handleSdlEvent(); tests and scenarios
// drive the same state through engine/input/scripted_input.h. On the desktop the mouse plays the
// first finger: a press of the left button makes touch 0 Began, motion while held Moved, the
// release Ended. A finger that goes down and up within one frame still gets a Began frame and an
// Ended frame (the release waits for the next sample), so no tap is ever lost.
//
// Named buttons: "Fire1" (left mouse button, left Ctrl, or any finger down - on a phone the first
// touch presses it), "Fire2" (right mouse button, left Alt), "Jump" (Space), "joystick button 0"..
// "joystick button 19" (game pads).
// Named axes: "Horizontal", "Vertical" (A/D, W/S, arrows, left stick), "Mouse X", "Mouse Y"
// (mouse motion this frame x 0.1 per pixel), "Mouse ScrollWheel" (wheel notches this frame, away
// from the player positive), and the raw pad axes "X axis", "Y axis" (left stick),
// "3rd axis", "4th axis" (right stick), "5th axis", "6th axis" (left and right trigger).
// Key names are the keyboard's own ("Escape", "Space", "Return", "Left", "A", "P", "Left Shift",
// "F1"); an unknown key, button or axis name logs one error and reads as not pressed / zero.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

union SDL_Event;

namespace eng::input {

struct Touch {
    enum Phase { Began, Moved, Stationary, Ended, Canceled };
    int fingerId = 0;
    Vec2 position;        ///< pixels, origin bottom left
    Vec2 deltaPosition;   ///< movement since the previous frame
    float deltaTime = 0;  ///< real seconds since this touch last changed
    Phase phase = Began;
};

// ---- touches ----------------------------------------------------------------------------------
int touchCount();
/// The i-th touch of this frame (in order of first contact); a default Touch when out of range.
Touch getTouch(int i);
const std::vector<Touch>& touches();

// ---- mouse ------------------------------------------------------------------------------------
Vec2 mousePosition();  ///< pixels, origin bottom left
bool getMouseButton(int button);      ///< 0 left, 1 right, 2 middle: held
bool getMouseButtonDown(int button);  ///< went down this frame
bool getMouseButtonUp(int button);    ///< went up this frame
/// True when the mouse pointer left the window (a held left button then cancels touch 0).
bool mouseOutsideScreen();

// ---- keys, named buttons and axes -------------------------------------------------------------
bool getKey(std::string_view name);
bool getKeyDown(std::string_view name);
bool getKeyUp(std::string_view name);
bool anyKey();
bool anyKeyDown();
bool getButton(std::string_view name);
bool getButtonDown(std::string_view name);
bool getButtonUp(std::string_view name);
float getAxis(std::string_view name);
/// Whether a key or button name is known (the content check and scenario files ask).
bool isKnownKey(std::string_view name);
bool isKnownButton(std::string_view name);
bool isKnownAxis(std::string_view name);

// ---- game pads --------------------------------------------------------------------------------
// Pads are SDL game controllers: SDL's own database of mappings makes the common pads work without
// setup, and a player can add a mapping line for any other pad in kPadMappingFile in the data
// folder (the format of SDL's database; the environment's SDL_GAMECONTROLLERCONFIG is read as
// well). Pads come and go while the game runs; a pad pulled out releases what it held.
// The game's pad layout: buttons 0 A, 1 B, 2 X, 3 Y, 4 left bumper, 5 right bumper, 6 back or
// the left trigger past half way, 7 start or the right trigger past half way, 8 and 9 the stick
// clicks, 10 guide, 11..14 the pad's cross (up, down, left, right), 15..19 the extra buttons.

/// Names of connected game pads, in order of connection (empty when none).
std::vector<std::string> connectedPadNames();
/// True in the frame after a pad was connected or disconnected (a real one or a scenario's).
bool padsChanged();
/// The player's own pad mappings, looked for in the data folder.
inline constexpr const char* kPadMappingFile = "gamecontrollerdb.txt";
struct PadMappingResult {
    int added = 0;                  ///< lines SDL took
    int otherPlatform = 0;          ///< lines for another platform, skipped
    std::vector<std::string> bad;   ///< "line N: why" for each line that is not a mapping
};
/// Adds the mapping lines of a file in SDL's game-controller database format (one mapping per
/// line, "#" comments, blank lines); a bad line is named in the result and in the log, and the
/// others still count. A missing file is not an error. Call it before the window opens, so that
/// pads present at start are known by it.
PadMappingResult loadPadMappings(const std::string& path);
/// The same for text already read (`source` names it in the messages).
PadMappingResult addPadMappings(const std::string& text, const std::string& source);
/// Closes every open pad (the window back end calls it before it shuts the controller system).
void closePads();

// ---- motion sensors ---------------------------------------------------------------------------
/// Device acceleration in g. The desktop has no sensor and reports the device held flat,
/// screen up: (0, 0, -1).
Vec3 acceleration();
bool gyroSupported();
bool gyroEnabled();
void setGyroEnabled(bool on);
/// Device orientation (identity on the desktop) and rotation rate in radians per second.
Quat gyroAttitude();
Vec3 gyroRotationRate();
/// The desktop's stand-in for a tilting phone: with it on and no real gyroscope, a gyroscope is
/// reported, and while the game has it switched on the keys J and L turn the "device" left and
/// right and I and K tip it up and down, 60 degrees a second. The window back end switches it on.
void setTiltStandIn(bool on);
/// The attitude of a device in landscape held upright before the player, turned `yawDeg` to the
/// right and tipped `pitchDownDeg` down (the device's own right-handed frame, z up).
Quat tiltStandInAttitude(float yawDeg, float pitchDownDeg);

// ---- mouse look -------------------------------------------------------------------------------
/// A game that aims with the mouse asks for mouse look while it wants it: the window hides and
/// holds the pointer, mouse motion still reads as "Mouse X" / "Mouse Y" however far it goes, and
/// the left button stops playing touch 0 (a finger it was playing is cancelled). Asked off, the
/// pointer is free again and the left button plays touch 0 as before. Fingers are never affected.
void setMouseLook(bool on);
bool mouseLook();

// ---- cursor -----------------------------------------------------------------------------------
/// The game's cursor lock request. Kept as state only: on the desktop the mouse plays the first
/// finger, and grabbing it would stop touch-style aiming.
void setCursorLocked(bool locked);
bool cursorLocked();

// ---- feeding ----------------------------------------------------------------------------------
/// The window back end passes every SDL event here; it becomes input at the next sample.
void handleSdlEvent(const SDL_Event& e);
/// Turns everything fed since the last call into this frame's state. The InputSystem calls it;
/// `now` is real seconds, `screen` the screen the game sees.
void sample(double now, const Screen& screen);
/// Forgets all input (devices stay connected). Runs on every World construction.
void reset();

/// The input step of the frame.
class InputSystem : public System {
public:
    void sampleInput(World& w) override;
    int order() const override { return -100; }
};

}  // namespace eng::input
