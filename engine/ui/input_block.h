// While a platform overlay (a simulated ad, a purchase dialog) covers the screen, the game under it
// must not see the taps meant for the overlay: canvas pointer events and touch areas stay quiet.
// The immediate-mode pass, which draws the overlay's own buttons, is not blocked.
#pragma once

#include <functional>

namespace eng::ui {

/// The platform layer installs this; none means nothing blocks.
void setGameInputBlocker(std::function<bool()> blocked);
bool gameInputBlocked();

}  // namespace eng::ui
