// Fonts: DejaVu Sans for Latin text and WenQuanYi Micro Hei for Chinese (and anything DejaVu
// lacks), read with stb_truetype. Needs no GPU, so headless layout measures exactly what the
// window draws. Glyphs are rasterized on demand; the renderer packs them into its atlas.
//
// The fonts are looked up on a search path: SNIPER_FONT_DIR (if set), then Debian's font folders.
// Each folder and its direct subfolders are searched.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng::render {

struct GlyphBitmap {
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;  ///< top-left of the bitmap from the pen on the baseline (y down)
    float advance = 0;
    std::vector<std::uint8_t> alpha;  ///< width x height coverage, rows from the top
};

class Fonts {
public:
    static Fonts& instance();
    /// Replaces the search path (the first folder that holds a font wins) and reloads.
    void setSearchPath(std::vector<std::string> folders);
    const std::vector<std::string>& searchPath() const { return path_; }
    /// Loads the fonts if not loaded yet; false (once logged) when no font is found.
    bool ensureLoaded();
    bool hasChineseFont();

    /// Pen advance of a code point at a font size (pixels per em).
    float advance(std::uint32_t codepoint, float size);
    float ascent(float size);
    float lineHeight(float size);
    /// Width of the widest line of a UTF-8 text.
    float measure(std::string_view utf8, float size);
    /// Coverage bitmap of a code point; false when no font has it and no fallback glyph exists.
    bool rasterize(std::uint32_t codepoint, float size, GlyphBitmap& out);
    /// Which loaded font serves a code point: 0 Latin, 1 Chinese, -1 none.
    int fontFor(std::uint32_t codepoint);

    Fonts();
    ~Fonts();

private:
    struct Face;
    std::vector<std::string> path_;
    std::vector<std::unique_ptr<Face>> faces_;
    bool tried_ = false;
};

/// Sets the folder searched first for the fonts (besides SNIPER_FONT_DIR and the system folders).
void setFontDir(const std::string& folder);
/// Installs the real text metrics into the interface (render::setTextMeasure). Call at start-up.
void installTextMeasure();

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<std::uint32_t> decodeUtf8(std::string_view s);
/// The code point at s[i] (U+FFFD for a broken sequence), moving i past it; i < s.size().
std::uint32_t nextCodepoint(std::string_view s, std::size_t& i);
/// Splits a text into lines: at '\n', and (when maxWidth > 0) before a word that would pass
/// maxWidth. Chinese characters may break anywhere.
std::vector<std::string> wrapText(std::string_view utf8, float size, float maxWidth);

}  // namespace eng::render
