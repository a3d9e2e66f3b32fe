// The interface's draw list: everything the canvases and the immediate-mode pass draw in one
// frame, flattened to screen-space quads and text runs. The interface (engine/ui) fills it each
// frame (the headless back end keeps it for tests to read); the renderer draws it on top of the
// cameras. It lives here so that the renderer needs nothing of the interface.
// Coordinates are screen pixels with the origin at the TOP LEFT, y down.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/assets.h"

namespace eng::render {

enum class TextAlign { Left, Center, Right };

struct DrawItem {
    enum class Kind { Quad, Text } kind = Kind::Quad;
    // Quad: a rectangle, optionally textured, optionally rotated about `pivot` (pixels).
    float x = 0, y = 0, width = 0, height = 0;
    Color color = Color::white();
    TextureRef texture;               // none: a flat colour
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    float rotation = 0;               // degrees, clockwise on screen
    Vec2 pivot{0, 0};
    // Radial or horizontal fill (images with a fill amount): 0..1, and the fill kind.
    float fill = 1;
    int fillMethod = 0;               // 0 none/horizontal, 1 vertical, 2 radial 360
    int fillOrigin = 0;
    // Text: drawn inside the rectangle, wrapped to its width when `wrap`.
    std::string text;
    float fontSize = 24;
    TextAlign align = TextAlign::Left;
    bool wrap = false;
    bool verticalCenter = false;
    std::string font;                 // empty: the default font (Latin and Chinese glyphs)
    int depth = 0;                    // larger is drawn first (further back), as the game's GUI depth
    int order = 0;                    // submission order, for stable sorting
};

struct DrawList {
    std::vector<DrawItem> items;
    void clear() { items.clear(); }
};

/// This frame's canvas items and immediate-mode items (canvas first, then the immediate pass).
DrawList& canvasDrawList();
DrawList& guiDrawList();

/// Width in pixels of a UTF-8 text at a font size. The renderer installs the real font metrics at
/// start-up (also headless, since fonts load without a GPU); until then a fixed estimate is used.
using TextMeasure = std::function<float(std::string_view utf8, float fontSize)>;
void setTextMeasure(TextMeasure m);
float measureText(std::string_view utf8, float fontSize);

}  // namespace eng::render
