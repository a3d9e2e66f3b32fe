// TouchArea: an on-screen control area for touch play (a look area, action buttons, a walking
// stick). It has a placement anchor, a rectangle relative to that anchor, and
// optional background and button textures.
//
// Rectangles are screen pixels with y growing DOWN (like the immediate-mode pass); touch
// positions (y up) are flipped with y' = screen height - y before any test. Placement:
//   - the anchor is one of nine screen places; the rectangle's size is kept and its x, y are an
//     offset from the anchored spot (BottomRight with x -25 sits 25 pixels in from the right edge);
//   - Top is a fixed band: x from 15% of the screen width, 60% of the width wide, full height.
//
// Queries are per frame and may be asked any number of times in a frame:
//   press()            a touch in the Began or Stationary phase lies inside (a finger held still
//                      keeps pressing every frame);
//   release()          a touch in the Ended or Canceled phase lies inside;
//   dragDirection()    smoothed per-frame drag in pixels (y down): a touch that begins inside sets
//                      the anchor and the current point; later the current point follows the
//                      finger, the result is current - anchor and the anchor then moves halfway
//                      to the current point, so the vector dies away when the finger stops;
//                      zero with no touch inside;
//   joystickDirection() the finger's offset from where it went down, in half-sizes of the area,
//                      clamped to length 1, y UP (push forward = +y); zero with no finger.
// A drag or stick ignores touches that began on an interface control (the zoom slider, a button):
// those belong to the control until the finger lifts, wherever it slides.
#pragma once

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/data/assets.h"

namespace eng::ui {

enum class TouchAnchor { Top, Middle, Bottom, TopLeft, TopRight, MiddleLeft, MiddleRight, BottomLeft, BottomRight };

class TouchArea {
public:
    TouchArea() = default;
    TouchArea(TouchAnchor anchor, Rect rect) : anchor(anchor), rect(rect) {}

    TouchAnchor anchor = TouchAnchor::Middle;
    Rect rect{0, 0, 100, 100};
    TextureRef background;
    TextureRef button;

    /// The area on the current screen (pixels, origin top left).
    Rect screenRect() const;
    bool press();
    bool release();
    Vec2 dragDirection();
    Vec2 joystickDirection();
    /// The result of the last press() query.
    bool pressed() const { return pressed_; }

    /// Draws the background over the area and the button on it (following the stick), in the
    /// immediate-mode pass. The second form uses other textures.
    void draw() const;
    void draw(const TextureRef& backgroundTex, const TextureRef& buttonTex) const;

private:
    bool pressed_ = false;
    // Smoothed drag.
    std::uint64_t dragFrame_ = ~std::uint64_t(0);
    int dragFinger_ = -1;
    Vec2 dragAnchor_, dragCurrent_, dragResult_;
    // Stick.
    std::uint64_t stickFrame_ = ~std::uint64_t(0);
    int stickFinger_ = -1;
    Vec2 stickStart_, stickResult_;
};

/// Anchor names as scenes write them ("Top", "BottomRight", ...); false when unknown.
bool touchAnchorFromName(std::string_view name, TouchAnchor& out);

}  // namespace eng::ui

namespace eng {
/// Scene form: {"anchor": "BottomRight", "rect": [x, y, w, h], "background": "tex", "button": "tex"}.
template <>
struct FieldCodec<ui::TouchArea> {
    static void read(ui::TouchArea& v, const Json& j, LoadContext& ctx);
    static void remap(ui::TouchArea&, const Remapper&) {}
    static const char* kind() { return "touch area"; }
};
}  // namespace eng
