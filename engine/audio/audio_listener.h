// AudioListener: the ears of the scene, usually on the active camera. The first enabled listener
// active in the hierarchy is the one spatial sources are heard from.
#pragma once

#include "engine/core/component.h"

namespace eng {

class AudioListener : public Component {};

}  // namespace eng
