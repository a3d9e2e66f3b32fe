// Graphics: what an interface object draws. Image draws a sprite (or a flat colour) with an
// optional fill; Text draws UTF-8 text. A graphic with `raycastTarget` set takes pointer
// presses: the press goes to the nearest Selectable at or above it, and is blocked from what lies
// below either way (a panel image over a button keeps the button from being tapped).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/data/assets.h"
#include "engine/render/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

// Drawables fill the renderer's draw list; its item, list and alignment are the interface's words too.
using render::DrawItem;
using render::DrawList;
using render::TextAlign;
using render::measureText;
using render::canvasDrawList;
using render::guiDrawList;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    /// Appends this graphic's draw items for its layout, with `tint` (group alpha, button state)
    /// multiplied into the colour.
    virtual void draw(const Layout& layout, Color tint, DrawList& out) const = 0;
};

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image : public Graphic {
public:
    TextureRef sprite;  ///< none: a flat quad in `color`
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  ///< horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: start edge 0..3

    float getFillAmount() const { return fillAmount; }
    void setFillAmount(float f) { fillAmount = clamp01(f); }
    void draw(const Layout& layout, Color tint, DrawList& out) const override;
};

enum class VerticalAlign { Upper = 0, Middle = 1, Lower = 2 };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }  // labels do not catch presses unless a scene asks
    std::string text;
    float fontSize = 24;
    TextAlign alignment = TextAlign::Left;
    VerticalAlign verticalAlignment = VerticalAlign::Upper;
    bool wrap = true;
    std::string font;  ///< empty: the default font (Latin and Chinese glyphs)

    void setText(std::string t) { text = std::move(t); }
    const std::string& getText() const { return text; }
    void draw(const Layout& layout, Color tint, DrawList& out) const override;
};

/// The screen quad of a layout (its rectangle about the centre, plus the rotation).
DrawItem quadFor(const Layout& layout);

/// Splits UTF-8 text into lines that fit `width` pixels at a font size, using render::measureText:
/// breaks at spaces, anywhere between wide (CJK) characters, and at '\n'; a word longer than the
/// width is broken between characters.
std::vector<std::string> wrapText(std::string_view utf8, float fontSize, float width);

}  // namespace eng::ui

namespace eng {
/// Alignment in scene data: "Left", "Center", "Right" (the nine "UpperLeft" .. "LowerRight" are
/// read for their horizontal part), or 0..2.
template <>
struct FieldCodec<ui::TextAlign> {
    static void read(ui::TextAlign& v, const Json& j, LoadContext& ctx);
    static void remap(ui::TextAlign&, const Remapper&) {}
    static const char* kind() { return "alignment"; }
};
/// "Upper", "Middle", "Lower" (or the nine "UpperLeft" .. "LowerRight"), or 0..2.
template <>
struct FieldCodec<ui::VerticalAlign> {
    static void read(ui::VerticalAlign& v, const Json& j, LoadContext& ctx);
    static void remap(ui::VerticalAlign&, const Remapper&) {}
    static const char* kind() { return "vertical alignment"; }
};
}  // namespace eng
