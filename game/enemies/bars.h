// The health and armour bars and the counters the damage code writes: images whose fill amount
// is the value, and texts. Each call skips a missing object or widget.
#pragma once

#include <string>

#include "engine/core/handle.h"

namespace enemies::bars {
float fill(eng::ObjectRef obj);
void setFill(eng::ObjectRef obj, float amount);
void setText(eng::ObjectRef obj, const std::string& text);
std::string text(eng::ObjectRef obj);
/// Enables or disables the AudioSource of an object.
void setSound(eng::ObjectRef obj, bool on);
/// Enables the animator (the pulsing of the health-kit button) of an object.
void enableAnimator(eng::ObjectRef obj);
}  // namespace enemies::bars
