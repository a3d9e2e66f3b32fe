/*
 * Answers per-frame questions about the touches in a screen rectangle, and draws that rectangle.
 * Each query flips touch positions to y down, tests them against screenRect and reports nothing
 * while game input is blocked. The drag and the stick remember a finger between frames and store
 * their result under the frame number, so repeated calls in a frame agree. Drawing reads the last
 * stick result, so the button moves only if joystickDirection is being queried.
 */
#include "engine/ui/touch_area.h"


#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/input_block.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {
namespace {

Screen screen() {
    World* w = World::current();
    return w ? w->screen() : Screen{};
}

// Without a world this stays 0, so a drag or stick query then repeats its first result.
std::uint64_t frameNumber() {
    World* w = World::current();
    return w ? w->clock().frameCount : 0;
}

/// A touch position in the areas' space (y down).
Vec2 flipped(const input::Touch& t) { return {t.position.x, float(screen().height) - t.position.y}; }

// The edges count as inside, so two areas that meet share their border.
bool inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height; }

bool live(const input::Touch& t) {
    return t.phase == input::Touch::Began || t.phase == input::Touch::Moved || t.phase == input::Touch::Stationary;
}

// In the order of TouchAnchor: touchAnchorFromName casts the index found here, and its loop count
// must match the length.
const char* const kAnchorNames[] = {"Top",      "Middle",      "Bottom",     "TopLeft",    "TopRight",
                                    "MiddleLeft", "MiddleRight", "BottomLeft", "BottomRight"};

}  // namespace

bool touchAnchorFromName(std::string_view name, TouchAnchor& out) {
    for (int i = 0; i < 9; ++i)
        if (name == kAnchorNames[i]) {
            out = TouchAnchor(i);
            return true;
        }
    return false;
}

Rect TouchArea::screenRect() const {
    const Screen sc = screen();
    const float W = float(sc.width), H = float(sc.height);
    // The band ignores rect: on a screen 1000 wide it runs from 150 to 750.
    if (anchor == TouchAnchor::Top) return {W * 0.15f, 0, W * 0.6f, H};
    float ax = 0, ay = 0;  // 0 start, 0.5 middle, 1 end of the screen
    switch (anchor) {
        case TouchAnchor::Top: break;
        case TouchAnchor::Middle: ax = 0.5f, ay = 0.5f; break;
        case TouchAnchor::Bottom: ax = 0.5f, ay = 1; break;
        case TouchAnchor::TopLeft: break;
        case TouchAnchor::TopRight: ax = 1; break;
        case TouchAnchor::MiddleLeft: ay = 0.5f; break;
        case TouchAnchor::MiddleRight: ax = 1, ay = 0.5f; break;
        case TouchAnchor::BottomLeft: ay = 1; break;
        case TouchAnchor::BottomRight: ax = 1, ay = 1; break;
    }
    // The anchor fraction scales the free space, not the whole screen. With a width of 1000, a
    // rectangle 200 wide at the right anchor and x = -25 start at 775 and end at 975.
    return {(W - rect.width) * ax + rect.x, (H - rect.height) * ay + rect.y, rect.width, rect.height};
}

bool TouchArea::press() {
    const Rect r = screenRect();
    // Cleared before the blocked check, so pressed() does not keep an old true under an overlay.
    pressed_ = false;
    if (gameInputBlocked()) return false;
    for (const input::Touch& t : input::touches())
        if ((t.phase == input::Touch::Began || t.phase == input::Touch::Stationary) && inside(r, flipped(t)))
            pressed_ = true;
    return pressed_;
}

bool TouchArea::release() {
    if (gameInputBlocked()) return false;
    const Rect r = screenRect();
    for (const input::Touch& t : input::touches())
        if ((t.phase == input::Touch::Ended || t.phase == input::Touch::Canceled) && inside(r, flipped(t))) return true;
    return false;
}

Vec2 TouchArea::dragDirection() {
    const std::uint64_t f = frameNumber();
    // A second run in the same frame would move the anchor halfway again and halve the result.
    if (f == dragFrame_) return dragResult_;
    dragFrame_ = f;
    if (gameInputBlocked()) {
        // Forgetting the finger makes the drag start from zero when input comes back, with no jump
        // from the old anchor.
        dragFinger_ = -1;
        return dragResult_ = {};
    }
    const Rect r = screenRect();
    // Keep following the finger being tracked while it stays inside; otherwise take the first.
    const input::Touch* found = nullptr;
    // A touch that began on a control (a slider, a button) is the control's for the whole touch.
    for (const input::Touch& t : input::touches())
        if (live(t) && inside(r, flipped(t)) && (!found || t.fingerId == dragFinger_) &&
            !touchTakenByInterface(t.fingerId, t.phase == input::Touch::Began, flipped(t)))
            found = &t;
    // A finger that leaves the area is dropped too; if it slides back in, it gets a fresh anchor.
    if (!found) {
        dragFinger_ = -1;
        return dragResult_ = {};
    }
    const Vec2 p = flipped(*found);
    // Began is tested besides the id because a new touch can carry the id of the one before it.
    if (found->phase == input::Touch::Began || found->fingerId != dragFinger_) {
        dragFinger_ = found->fingerId;
        dragAnchor_ = dragCurrent_ = p;
    } else {
        dragCurrent_ = p;
    }
    // A finger that moves 10 pixels and stops gives 10, 5, 2.5 and so on. One that keeps moving 10
    // pixels a frame builds up towards 20.
    dragResult_ = dragCurrent_ - dragAnchor_;
    dragAnchor_ = lerp(dragAnchor_, dragCurrent_, 0.5f);
    return dragResult_;
}

Vec2 TouchArea::joystickDirection() {
    const std::uint64_t f = frameNumber();
    if (f == stickFrame_) return stickResult_;
    stickFrame_ = f;
    if (gameInputBlocked()) {
        stickFinger_ = -1;
        return stickResult_ = {};
    }
    const Rect r = screenRect();
    const input::Touch* found = nullptr;
    for (const input::Touch& t : input::touches()) {
        if (!live(t)) continue;
        // Set without looking at found, so the held finger wins over a new touch that comes
        // earlier in the list.
        if (t.fingerId == stickFinger_) found = &t;  // a held stick follows its finger anywhere
        else if (!found && t.phase == input::Touch::Began && inside(r, flipped(t)) &&
                 !touchTakenByInterface(t.fingerId, true, flipped(t)))
            found = &t;
    }
    // A lifted finger is not live, so it ends here and the stick springs back to zero.
    if (!found) {
        stickFinger_ = -1;
        return stickResult_ = {};
    }
    const Vec2 p = flipped(*found);
    // The centre of the stick is where the finger went down, not the middle of the area, and it
    // stays there for the whole hold.
    if (found->fingerId != stickFinger_) {
        stickFinger_ = found->fingerId;
        stickStart_ = p;
    }
    // At least 1, so an empty rectangle does not divide by zero.
    const Vec2 half{std::max(r.width / 2, 1.0f), std::max(r.height / 2, 1.0f)};
    // In an area of 200 by 200, a finger 50 pixels right of and 50 above its start gives (0.5,
    // 0.5). One 150 to the right gives 1.5, which is cut to length 1.
    Vec2 v{(p.x - stickStart_.x) / half.x, -(p.y - stickStart_.y) / half.y};
    if (v.length() > 1) v = v.normalized();
    return stickResult_ = v;
}

void TouchArea::draw() const { draw(background, button); }

void TouchArea::draw(const TextureRef& bg, const TextureRef& btn) const {
    if (!gui::inPass()) return;
    const Rect r = screenRect();
    if (bg) gui::drawTexture(r, bg);
    if (btn) {
        // The button sits in the middle, moved with the stick while one is held.
        const Vec2 half{r.width / 2, r.height / 2};
        // The stick has y up and the screen y down, hence the minus. Full tilt shifts the button
        // by a quarter of the area, which brings its edge to the area's edge, since it is half as
        // large.
        const Vec2 off{stickResult_.x * half.x * 0.5f, -stickResult_.y * half.y * 0.5f};
        gui::drawTexture({r.x + r.width / 4 + off.x, r.y + r.height / 4 + off.y, r.width / 2, r.height / 2}, btn);
    }
}

}  // namespace eng::ui

namespace eng {

void FieldCodec<ui::TouchArea>::read(ui::TouchArea& v, const Json& j, LoadContext& ctx) {
    if (!jsonv::isObject(j)) {
        ctx.error("a touch area is {\"anchor\": name, \"rect\": [x, y, w, h]}, got " + jsonv::describe(j));
        return;
    }
    // Members that are absent keep the values v already has. An unknown anchor is reported and
    // also leaves v.anchor alone, and the other members are still read.
    if (const Json* anchor = jsonv::member(j, "anchor")) {
        std::string name;
        if (!jsonv::readString(*anchor, name) || !ui::touchAnchorFromName(name, v.anchor))
            ctx.error("unknown touch area anchor " + jsonv::describe(*anchor) +
                      " (Top, Middle, Bottom, TopLeft, TopRight, MiddleLeft, MiddleRight, BottomLeft, BottomRight)");
    }
    if (const Json* rect = jsonv::member(j, "rect")) FieldCodec<Rect>::read(v.rect, *rect, ctx);
    if (const Json* background = jsonv::member(j, "background")) FieldCodec<TextureRef>::read(v.background, *background, ctx);
    if (const Json* button = jsonv::member(j, "button")) FieldCodec<TextureRef>::read(v.button, *button, ctx);
}

}  // namespace eng
