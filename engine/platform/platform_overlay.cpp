/*
 * Shows simulated ads and purchase dialogs one at a time from a first-in, first-out queue.
 * present() only appends; the screen at the front is the one that onFrame() times and onGui()
 * draws, and later ones start counting when they get there. Every ending goes through close(),
 * which removes the front screen and then reports the result. For a rewarded video onWatched comes
 * first, as soon as its time is up, and onClose follows when the screen is dismissed.
 */
#include "engine/platform/platform_overlay.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/gui.h"

namespace eng::platform {

ENG_COMPONENT(PlatformOverlay) {}

namespace {
ObjectRef gOverlay;
}

// Finds the overlay through the stored handle or spawns a new one, so callers should not hold on
// to the result across worlds. Waiting screens live in the component, which is why its object has
// to outlast a level load.
PlatformOverlay& PlatformOverlay::get() {
    // A handle from an earlier world could name an unrelated object now: check what it holds.
    if (GameObject* o = gOverlay.get())
        if (PlatformOverlay* p = o->get<PlatformOverlay>()) return *p;
    GameObject* o = world().createObject("PlatformOverlay");
    world().keepAcrossLoads(o);
    PlatformOverlay* p = o->add<PlatformOverlay>();
    gOverlay = o->ref();
    return *p;
}

void PlatformOverlay::present(Screen s) { queue_.push_back(std::move(s)); }

void PlatformOverlay::close(bool accept) {
    if (queue_.empty()) return;
    // The screen is moved out and removed before its callback runs. The callback may present
    // another screen or call close() itself, and must not meet this one again.
    Screen s = std::move(queue_.front());
    queue_.pop_front();
    // `accept` matters for purchases only. An ad's Close button passes false, yet a video whose
    // countdown has ended still reports true.
    const bool result = s.kind == Screen::Kind::Purchase ? accept : s.watched;
    if (s.onClose) s.onClose(result);
}

void PlatformOverlay::onFrame() {
    if (queue_.empty()) return;
    Screen& s = queue_.front();
    s.elapsed += world().clock().unscaledDeltaTime;
    // The watched flag makes onWatched run once, though elapsed keeps growing until the player
    // closes the video. The callback may queue another screen: adding at the end of a deque leaves
    // the reference `s` valid.
    if (s.kind == Screen::Kind::RewardedVideo && !s.watched && s.elapsed >= s.seconds) {
        s.watched = true;
        if (s.onWatched) s.onWatched();
    }
    // An ad never holds play longer than its length: it goes by itself, or sooner through Close.
    if (s.kind == Screen::Kind::Interstitial && s.elapsed >= s.seconds) {
        // Set first because close() reports this flag for ads. close() also destroys the screen
        // `s` refers to, so `s` must not be used after it.
        s.watched = true;
        close(true);
    }
}

void PlatformOverlay::onGui() {
    if (queue_.empty()) return;
    const Screen& s = queue_.front();
    const float w = float(world().screen().width), h = float(world().screen().height);
    gui::setDepth(-100000);  // above everything the game draws
    gui::setColor(Color::white());
    gui::Style big = gui::skin().label;
    big.fontSize = h * 0.06f;
    big.alignment = gui::TextAlign::Center;
    big.verticalCenter = true;
    gui::Style small = big;
    small.fontSize = h * 0.035f;

    if (s.kind == Screen::Kind::Purchase) {
        gui::drawRect({0, 0, w, h}, Color{0, 0, 0, 0.6f});
        const Rect box{w * 0.25f, h * 0.25f, w * 0.5f, h * 0.5f};
        gui::drawRect(box, Color{0.15f, 0.17f, 0.2f, 1});
        gui::label({box.x, box.y + box.height * 0.08f, box.width, box.height * 0.2f}, "Purchase", big);
        gui::label({box.x, box.y + box.height * 0.32f, box.width, box.height * 0.2f}, s.title, small);
        // Both buttons sit 8% in from the sides of the box. On a screen 1000 wide the box spans
        // 250 to 750, Buy 290 to 470 and Cancel 530 to 710.
        const float bw = box.width * 0.36f, bh = box.height * 0.2f, by = box.y + box.height * 0.68f;
        if (gui::button({box.x + box.width * 0.08f, by, bw, bh}, "Buy")) {
            close(true);
            // `s` is gone after close(), and going on to the Cancel button could close the next
            // screen in the queue.
            return;
        }
        if (gui::button({box.x + box.width * 0.56f, by, bw, bh}, "Cancel")) close(false);
        return;
    }

    gui::drawRect({0, 0, w, h}, Color{0.05f, 0.06f, 0.08f, 1});
    gui::label({0, h * 0.3f, w, h * 0.12f}, s.kind == Screen::Kind::RewardedVideo ? "Rewarded video" : "Advertisement", big);
    gui::label({0, h * 0.44f, w, h * 0.08f}, s.title, small);
    // Rounded up so that 0 appears only once the time is over: 0.7 s into a 5 s ad, 4.3 s remain
    // and 5 is shown. The lower limit is for a watched video, whose elapsed time runs past its
    // length.
    const int left = int(std::ceil(std::max(0.0f, s.seconds - s.elapsed)));
    std::string status;
    if (left > 0) status = std::to_string(left);
    else status = s.kind == Screen::Kind::RewardedVideo ? "Reward earned" : "";
    gui::label({0, h * 0.55f, w, h * 0.1f}, status, big);
    const char* closeText = (s.kind == Screen::Kind::RewardedVideo && !s.watched) ? "Close (no reward)" : "Close";
    if (gui::button(closeButtonRect(w, h), closeText)) close(false);
}

// The queue is tested again after each close, so a screen presented by one of these callbacks is
// closed too.
void PlatformOverlay::onDestroy() {
    // Whatever was still waiting is told how it ended: ads as closed, purchases as cancelled.
    while (!queue_.empty()) close(false);
}

}  // namespace eng::platform
