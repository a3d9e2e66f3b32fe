/*
 * Finds, loads and measures the Latin and Chinese fonts, rasterizes their glyphs, and splits text
 * into lines. Loading is lazy: each query goes through ensureLoaded(), which makes one attempt
 * until setSearchPath() allows another. After that attempt faces_ is either empty, meaning no font
 * at all, or holds two slots, Latin at 0 and Chinese at 1, either of which may be null. Measuring
 * and wrapping both add up advance(), so they agree on widths, and all decoding goes through
 * nextCodepoint().
 */
#include "engine/render/font.h"

#include <stb_truetype.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "engine/log/log.h"
#include "engine/render/draw_list.h"

namespace eng::render {

struct Fonts::Face {
    // info keeps pointing into these bytes, so they must stay unchanged for as long as the face is
    // used.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    float emScale = 1;  // scale for one pixel per em
    std::unordered_map<std::uint32_t, int> glyphs;

    // Index 0 is the font's missing glyph. It is cached like any other, so a character the font
    // lacks is searched for only once.
    int glyph(std::uint32_t cp) {
        auto it = glyphs.find(cp);
        if (it != glyphs.end()) return it->second;
        int g = stbtt_FindGlyphIndex(&info, int(cp));
        glyphs[cp] = g;
        return g;
    }
};

namespace {
#ifdef __ANDROID__
// A phone brings its own fonts.
const char* kLatinFile = "Roboto-Regular.ttf";
const char* kChineseFile = "NotoSansCJK-Regular.ttc";
#else
const char* kLatinFile = "DejaVuSans.ttf";
const char* kChineseFile = "wqy-microhei.ttc";
#endif

std::vector<std::string> defaultPath() {
    std::vector<std::string> p;
    if (const char* env = std::getenv("SNIPER_FONT_DIR"); env && *env) p.push_back(env);
#ifdef __ANDROID__
    p.push_back("/system/fonts");
#endif
    p.push_back("/usr/share/fonts/truetype/dejavu");
    p.push_back("/usr/share/fonts/truetype/wqy");
    p.push_back("/usr/share/fonts/truetype");
    p.push_back("/usr/share/fonts");
    return p;
}

// Tries each folder and then its direct subfolders before moving to the next, so path order
// decides which copy wins. The error_code overloads make a missing or unreadable folder count as
// "not here" instead of throwing. Returns an empty string when nothing is found.
std::string findFile(const std::vector<std::string>& path, const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const std::string& dir : path) {
        if (fs::is_regular_file(fs::path(dir) / file, ec)) return (fs::path(dir) / file).string();
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_directory(ec) && fs::is_regular_file(it->path() / file, ec))
                return (it->path() / file).string();
    }
    return {};
}

// Decides two things: the full-em estimate when no font is loaded, and where wrapText may break
// without a space. U+4E2D, for example, lies in the first range.
bool isWide(std::uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x3000 && cp <= 0x303F);
}
}  // namespace

Fonts& Fonts::instance() {
    static Fonts f;
    return f;
}

Fonts::Fonts() : path_(defaultPath()) {}
Fonts::~Fonts() = default;

void Fonts::setSearchPath(std::vector<std::string> folders) {
    path_ = std::move(folders);
    // Nothing is loaded here; dropping the faces and the flag makes the next query search the new
    // path.
    faces_.clear();
    tried_ = false;
}

bool Fonts::ensureLoaded() {
    if (tried_) return !faces_.empty();
    // Set before the work, so a failed attempt is neither repeated nor logged again on each query.
    tried_ = true;
    for (const char* file : {kLatinFile, kChineseFile}) {
        std::string p = findFile(path_, file);
        if (p.empty()) {
            log::warning(std::string("font not found on the font path: ") + file);
            // The null entry holds the slot, so that index 1 remains the Chinese font even when
            // the Latin one is missing.
            faces_.push_back(nullptr);
            continue;
        }
        auto face = std::make_unique<Face>();
        std::ifstream in(p, std::ios::binary);
        face->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // stb_truetype is not told the buffer's length, so a file too short for a font header is
        // turned away first. Index 0 picks the first font of a .ttc collection and also works for
        // a plain .ttf.
        int offset = face->bytes.size() > 12 ? stbtt_GetFontOffsetForIndex(face->bytes.data(), 0) : -1;
        if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
            log::warning("font file is damaged: " + p);
            faces_.push_back(nullptr);
            continue;
        }
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
        face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
        faces_.push_back(std::move(face));
    }
    bool any = faces_[0] || faces_[1];
    if (!any) {
        // An empty list is how later calls recognise that no font is available, so the two null
        // slots must not remain.
        faces_.clear();
        log::error("no font could be loaded; text is measured by estimate and not drawn");
    }
    return any;
}

bool Fonts::hasChineseFont() { return ensureLoaded() && faces_.size() > 1 && faces_[1]; }

// The Latin font is asked first, so the Chinese one serves only characters the Latin one lacks. -1
// means either that no font is loaded or that neither has the glyph; callers tell these apart with
// ensureLoaded().
int Fonts::fontFor(std::uint32_t cp) {
    if (!ensureLoaded()) return -1;
    for (int i = 0; i < int(faces_.size()); ++i)
        if (faces_[i] && faces_[i]->glyph(cp) != 0) return i;
    return -1;
}

float Fonts::ascent(float size) {
    if (!ensureLoaded()) return size * 0.8f;
    // Once ensureLoaded() has returned true at least one slot is filled, so f is never null.
    Face* f = faces_[0] ? faces_[0].get() : faces_[1].get();
    return f->ascent * f->emScale * size;
}

float Fonts::lineHeight(float size) {
    if (!ensureLoaded()) return size * 1.2f;
    Face* f = faces_[0] ? faces_[0].get() : faces_[1].get();
    // stb_truetype reports descent as a negative number, so subtracting it adds to the height.
    // With ascent 1900, descent -480, no gap and 2048 units per em, size 20 gives 2380 / 2048 * 20
    // = 23.2 pixels.
    return (f->ascent - f->descent + f->lineGap) * f->emScale * size;
}

float Fonts::advance(std::uint32_t cp, float size) {
    int fi = fontFor(cp);
    if (fi < 0) {
        if (!ensureLoaded()) return isWide(cp) ? size : 0.55f * size;
        fi = faces_[0] ? 0 : 1;  // the missing-glyph box of the first font
    }
    Face& f = *faces_[fi];
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&f.info, f.glyph(cp), &adv, &lsb);
    return adv * f.emScale * size;
}

float Fonts::measure(std::string_view s, float size) {
    float best = 0, w = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::uint32_t cp = nextCodepoint(s, i);
        if (cp == '\n') {
            best = std::max(best, w);
            w = 0;
            continue;
        }
        w += advance(cp, size);
    }
    // The last line has no '\n' to close it, so it is compared here.
    return std::max(best, w);
}

// Fails only when no font is loaded, and then leaves out untouched. A character unknown to both
// fonts gets the missing-glyph box, and one without ink, such as a space, succeeds with an empty
// bitmap and its advance.
bool Fonts::rasterize(std::uint32_t cp, float size, GlyphBitmap& out) {
    int fi = fontFor(cp);
    if (fi < 0) {
        if (!ensureLoaded()) return false;
        fi = faces_[0] ? 0 : 1;
    }
    Face& f = *faces_[fi];
    int g = f.glyph(cp);
    float sc = f.emScale * size;
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&f.info, g, sc, sc, &x0, &y0, &x1, &y1);
    out.width = std::max(0, x1 - x0);
    out.height = std::max(0, y1 - y0);
    out.offsetX = x0;
    out.offsetY = y0;
    out.advance = advance(cp, size);
    out.alpha.assign(std::size_t(out.width) * std::size_t(out.height), 0);
    if (out.width > 0 && out.height > 0)
        stbtt_MakeGlyphBitmap(&f.info, out.alpha.data(), out.width, out.height, out.width, sc, sc, g);
    return true;
}

void setFontDir(const std::string& folder) {
    std::vector<std::string> p = defaultPath();
    // The path is rebuilt from the defaults, so a second call replaces the folder of the first
    // instead of adding to it.
    p.insert(p.begin(), folder);
    Fonts::instance().setSearchPath(p);
}

void installTextMeasure() {
    // Looks the instance up on each call, so a later change of search path takes effect without
    // installing the measure again.
    render::setTextMeasure([](std::string_view s, float size) { return Fonts::instance().measure(s, size); });
}

std::uint32_t nextCodepoint(std::string_view s, std::size_t& i) {
    auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A stray continuation byte, an invalid lead byte or a sequence cut off by the end consumes
    // just one byte. Loops over the text therefore move forward each time and pick up again at the
    // next valid character.
    if (len == 0 || i + std::size_t(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload; each continuation byte then adds six bits. E4 B8 AD starts as
    // 4, becomes 0x138 and ends as 0x4E2D.
    std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        auto n = static_cast<unsigned char>(s[i + std::size_t(k)]);
        if ((n >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    i += std::size_t(len);
    return cp;
}

std::vector<std::uint32_t> decodeUtf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    // A code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) out.push_back(nextCodepoint(s, i));
    return out;
}

static void appendUtf8(std::string& s, std::uint32_t cp) {
    if (cp < 0x80) s += char(cp);
    else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | (cp >> 18));
        s += char(0x80 | ((cp >> 12) & 0x3F));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
}

// Greedy wrapping: each unit, a word, a space or a wide character, joins the current line if it
// fits and otherwise starts a new one. At 10 pixels a character and maxWidth 50, "abc def" reaches
// 40 after the space; "def" would make 70, so the lines are "abc" and "def".
std::vector<std::string> wrapText(std::string_view utf8, float size, float maxWidth) {
    Fonts& fonts = Fonts::instance();
    std::vector<std::string> lines;
    std::vector<std::uint32_t> cps = decodeUtf8(utf8);
    std::vector<std::uint32_t> line;
    float width = 0;
    auto flush = [&] {
        std::string s;
        for (std::uint32_t c : line) appendUtf8(s, c);
        lines.push_back(std::move(s));
        line.clear();
        width = 0;
    };
    for (std::size_t i = 0; i < cps.size(); ++i) {
        std::uint32_t cp = cps[i];
        if (cp == '\n') {
            flush();
            continue;
        }
        // A word: a run of non-space, non-wide characters, or one wide character.
        std::size_t j = i + 1;
        if (cp != ' ' && !isWide(cp))
            while (j < cps.size() && cps[j] != ' ' && cps[j] != '\n' && !isWide(cps[j])) ++j;
        float w = 0;
        for (std::size_t k = i; k < j; ++k) w += fonts.advance(cps[k], size);
        // The check for an empty line lets a word wider than maxWidth stand on a line of its own,
        // unbroken, instead of producing an empty line before it.
        if (maxWidth > 0 && width + w > maxWidth && !line.empty()) {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            flush();
            if (cp == ' ') continue;  // no space at the start of a wrapped line
        }
        for (std::size_t k = i; k < j; ++k) line.push_back(cps[k]);
        width += w;
        // The loop's own increment then lands on j, the first character after this unit.
        i = j - 1;
    }
    // Runs even when the line is empty, so an empty text yields one empty line and a trailing '\n'
    // yields an empty last line.
    flush();
    return lines;
}

}  // namespace eng::render
