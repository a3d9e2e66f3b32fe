// Scripted input: what tests and scenario steps use to play the game without devices. Everything
// goes through the same queue the SDL events fill, so the game sees exactly what a finger, a key
// or a pad would give it, at the next frame's sample.
//
//   input::scripted::press(0, {640, 360});   // touch 0 Began next frame (pixels, origin bottom left)
//   world.frame(1.0 / 60);
//   input::scripted::move(0, {700, 360});    // Moved
//   world.frame(1.0 / 60);
//   input::scripted::release(0);             // Ended
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng::input::scripted {

// Fingers (ids are the game's finger ids; positions in pixels, origin bottom left).
void press(int fingerId, Vec2 position);
void move(int fingerId, Vec2 position);
void release(int fingerId);
void cancel(int fingerId);
/// Whether a scripted finger is down (a step releases what it pressed).
bool isDown(int fingerId);

// The mouse (button 0 also plays touch 0, as a real mouse does).
void mouseMove(Vec2 position);
void mouseDown(int button);
void mouseUp(int button);
/// Wheel notches (away from the player positive), read in the next frame.
void scroll(float notches);

/// Keys by name ("Escape", "Space", "P"). False (and one logged error) for an unknown name.
bool keyDown(std::string_view name);
bool keyUp(std::string_view name);

/// Named buttons ("Fire1", "Jump", "joystick button 7"); held until released.
bool buttonDown(std::string_view name);
bool buttonUp(std::string_view name);

/// Sets a named axis to a value until cleared; the value wins over the devices.
bool setAxis(std::string_view name, float value);
void clearAxis(std::string_view name);

// Sensors and pads.
void setAcceleration(Vec3 g);
void setGyro(bool supported, Quat attitude = Quat::identity(), Vec3 rotationRate = {});
/// Pretends these pads are connected (after the real ones).
void setPadNames(std::vector<std::string> names);

}  // namespace eng::input::scripted
