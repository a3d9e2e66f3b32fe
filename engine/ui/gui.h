// The immediate-mode interface pass: what components draw and ask from inside onGui.
//
// Coordinates are screen pixels with the origin at the TOP LEFT, y down (touch positions are
// flipped with y' = screen height - y before any test). Everything drawn goes into
// render::guiDrawList(), which the renderer draws on top of the canvases and the headless back end
// keeps for tests to read.
//
// There is exactly one pass per frame, right after the canvas pointer events. A button is clicked
// when a finger (the mouse plays finger 0) that went down inside it is lifted inside it in this
// frame; the click is decided from this frame's input, inside the pass.
//
// The colour, depth and matrix are pass state: they start as white, 0 and identity each frame,
// and a component sets them at the top of its onGui. A lower depth is drawn on top.
//
//   void Hud::onGui() {
//       gui::setDepth(-1);
//       gui::drawTexture({0, 0, W, H}, fade);
//       if (gui::button({20, 20, 200, 60}, "Resume")) resume();
//   }
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/ui/affine.h"
#include "engine/render/draw_list.h"

namespace eng::gui {

using render::TextAlign;

/// How a control looks: its text and its background in the normal and the pressed state.
struct Style {
    std::string name;
    float fontSize = 0;            ///< pixels; 0 takes the default (16)
    Color textColor = Color::white();
    TextAlign alignment = TextAlign::Left;
    bool verticalCenter = false;
    bool wordWrap = false;
    TextureRef background;         ///< none: a flat `backgroundColor` quad (none when clear)
    Color backgroundColor = Color::clear();
    TextureRef activeBackground;   ///< while pressed; none: the normal background, lightened
    Color activeBackgroundColor = Color::clear();
};

/// The set of styles the controls use; `customStyles` are the game's own, by index or name.
struct Skin {
    Style box, label, button, textArea, window;
    std::vector<Style> customStyles;
    const Style* find(std::string_view name) const;
};

/// The built-in look.
const Skin& defaultSkin();
/// The skin the controls use (the default when none is set). Set it at the top of onGui;
/// it goes back to the default each pass.
const Skin& skin();
void setSkin(const Skin* s);

/// A 2D affine matrix applied to everything drawn (and, inverted, to input).
using Matrix = ui::Affine2;

// ---- pass state -------------------------------------------------------------------------------
/// True while the pass runs (inside onGui).
bool inPass();
Color color();
void setColor(Color c);
int depth();
void setDepth(int d);
Matrix matrix();
void setMatrix(const Matrix& m);
/// Rotates everything drawn afterwards by `degrees` (clockwise on screen) about `pivot`.
void rotateAroundPivot(float degrees, Vec2 pivot);

// ---- drawing ----------------------------------------------------------------------------------
enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };
/// Draws a texture with the current colour and depth (nothing when the texture is missing).
void drawTexture(Rect r, const TextureRef& tex, ScaleMode mode = ScaleMode::StretchToFill);
/// Draws part of a texture (uv in 0..1, origin top left).
void drawTextureWithTexCoords(Rect r, const TextureRef& tex, Rect uv);
/// A flat quad in the current colour times `c` (bars, fades without a texture).
void drawRect(Rect r, Color c);
void box(Rect r, std::string_view text = {});
void box(Rect r, std::string_view text, const Style& style);
void label(Rect r, std::string_view text);
void label(Rect r, std::string_view text, const Style& style);
/// A wrapped block of text (display only); returns the text.
std::string textArea(Rect r, std::string_view text);
std::string textArea(Rect r, std::string_view text, const Style& style);
/// True in the frame the button is clicked.
bool button(Rect r, std::string_view text);
bool button(Rect r, std::string_view text, const Style& style);
bool button(Rect r, const TextureRef& image);
bool button(Rect r, const TextureRef& image, const Style& style);

/// A movable window: draws its frame and title, runs `contents(id)` with coordinates relative to
/// the window, and returns the window's rectangle after this frame's dragging (keep it and pass
/// it back next frame). Call dragWindow() inside `contents` to make it draggable.
Rect window(int id, Rect r, const std::function<void(int)>& contents, std::string_view title);
Rect window(int id, Rect r, const std::function<void(int)>& contents, std::string_view title, const Style& style);
/// Inside window contents: a finger that goes down on the window (or on `handle`, in window
/// coordinates) drags it.
void dragWindow();
void dragWindow(Rect handle);

/// Offsets what is drawn inside to the group's top left.
void beginGroup(Rect r);
void endGroup();

/// The size a text takes in a style (one line).
Vec2 textSize(std::string_view text, const Style& style);

// ---- back end ---------------------------------------------------------------------------------
/// Starts the frame's pass: clears render::guiDrawList() and the pass state. The interface system
/// calls these; game code never does.
void beginPass(const Screen& screen);
/// Back to the pass's default colour, depth, matrix and skin (run before each component's onGui).
void resetDrawState();
void endPass();

}  // namespace eng::gui
