// PlatformOverlay: the desktop stand-in for the platform's own screens, drawn over the game in
// the immediate-mode pass: a full-screen simulated ad with a countdown and a close button, and a
// purchase dialog with Buy and Cancel. It lives on a persistent object "PlatformOverlay" that the
// desktop platform spawns on first need. The game's time scale is left alone; its timers run on
// real time so that they also count down while the game is paused.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng::platform {

class PlatformOverlay : public Component {
public:
    struct Screen {
        enum class Kind { Interstitial, RewardedVideo, Purchase } kind = Kind::Interstitial;
        std::string title;
        float seconds = 5;             ///< ad length
        float elapsed = 0;             ///< real seconds shown
        bool watched = false;
        std::function<void()> onWatched;       ///< rewarded: the countdown ran out
        std::function<void(bool)> onClose;     ///< purchase: true for Buy; ads: whether watched
    };

    void present(Screen s);
    bool showing() const { return !queue_.empty(); }
    const Screen* current() const { return queue_.empty() ? nullptr : &queue_.front(); }
    /// Closes the screen on top as its button would (Buy when `accept`).
    void close(bool accept = false);
    /// Where an ad's Close button is drawn on a screen of w x h pixels (origin top left).
    static Rect closeButtonRect(float w, float h) { return {w - w * 0.22f - 16, 16, w * 0.22f, h * 0.09f}; }

    void onFrame() override;
    void onGui() override;
    void onDestroy() override;

    /// The overlay of the current world, spawned when missing.
    static PlatformOverlay& get();

private:
    std::deque<Screen> queue_;
};

}  // namespace eng::platform
