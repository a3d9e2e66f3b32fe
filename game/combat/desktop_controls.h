// The desktop's mouse and keys, for a player at a computer with touch controls chosen (the touch
// controls stay as they are; a real finger or the mouse over the on-screen controls still works):
//
//   mouse         turns the view (the pointer is held while the fight runs)
//   left button   shoot              right button  the scope in and out
//   wheel         the scope's zoom   Left Shift    hold the breath while held (no sway)
//   Q             the next rifle the player owns (equipped, as in the store)
//   H             a health kit (its button cannot be clicked while the pointer is held)
//   F             the bullet-time camera's next preset, in a mission that has one (HowTo)
//
// Mouse look is asked for only while the fight takes input: not on Android, not while paused,
// frozen (the first-mission tutorial), decided, behind the bullet camera, a mission pop-up (the
// bullets offer) or a platform overlay.
// Then the mouse is a finger again, so every menu, dialog and the tutorial's gestures are clicked.
#pragma once

#include "engine/core/math.h"

class FPSController;
class FPSInputController;

namespace combat::desktop {

/// True on a desktop build (Android plays by touch, pad or tilt only).
bool available();
/// Whether the mouse should turn the view now.
bool wantMouseLook(const FPSInputController& controls);
/// One frame of the mouse and keys; `look` receives the mouse's turn on top of the touch drag.
void play(FPSInputController& controls, FPSController* look, float perPixel);
/// The next rifle index after `current` among `count` that the store says is owned; `current`
/// when no other is.
int nextOwnedGun(int current, int count);

}  // namespace combat::desktop
