/*
 * Breaks text into lines that fit a width, queues a text as one draw item and reads the two
 * alignment enums from JSON. wrapText cuts the input at spaces, newlines and wide characters, and
 * pushWord joins the words and splits those too long for a line. Text::draw needs just the number
 * of lines, to place lower-aligned text. Both alignment readers go through alignIndex, which takes
 * a number or a name.
 */
#include "engine/core/registry.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

ENG_COMPONENT(Text) {
    t.base<Graphic>();
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize);
    t.field("alignment", &Text::alignment);
    t.field("verticalAlignment", &Text::verticalAlignment);
    t.field("wrap", &Text::wrap);
    t.field("font", &Text::font);
}

namespace {

// Reads the length from the lead byte: 110xxxxx is two, 1110xxxx three. Whatever is left counts as
// four, even a stray continuation byte, so the result can reach past the end of the string.
std::size_t utf8Length(unsigned char c) { return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4; }

// line is the unfinished last line, shared with wrapText: full lines move to lines and the rest
// stays in line for the next word.
void pushWord(std::vector<std::string>& lines, std::string& line, const std::string& word, float size, float width) {
    if (word.empty()) return;
    const std::string joined = line.empty() ? word : line + " " + word;
    if (line.empty() || measureText(joined, size) <= width) {
        line = joined;
    } else {
        lines.push_back(line);
        line = word;
    }
    // A word wider than the line breaks between characters.
    while (measureText(line, size) > width && line.size() > 1) {
        // Walks whole characters so that a cut never lands inside a UTF-8 sequence. The first
        // character is accepted whatever its width, so each cut takes at least one.
        std::size_t cut = 0, next = 0;
        while (next < line.size()) {
            std::size_t n = next + utf8Length(static_cast<unsigned char>(line[next]));
            if (next > 0 && measureText(line.substr(0, n), size) > width) break;
            next = n;
            cut = next;
        }
        // A single character wider than the line ends up here, with the cut at its end, and stays
        // as it is.
        if (cut == 0 || cut >= line.size()) break;
        lines.push_back(line.substr(0, cut));
        line = line.substr(cut);
    }
}

}  // namespace

std::vector<std::string> wrapText(std::string_view s, float size, float width) {
    std::vector<std::string> lines;
    std::string line, word;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // Capped for a sequence cut short at the end of the input.
        const std::size_t n = std::min(utf8Length(c), s.size() - i);
        if (c == '\n') {
            // The pending word has to join the line before the line is closed. The line is pushed
            // even when empty, so "a\n\nb" gives "a", "" and "b".
            pushWord(lines, line, word, size, width);
            word.clear();
            lines.push_back(line);
            line.clear();
        } else if (c == ' ') {
            // In a run of spaces the word is empty from the second one on and pushWord ignores it,
            // so the run becomes one space.
            pushWord(lines, line, word, size, width);
            word.clear();
        } else if (n >= 3) {
            // Wide scripts break between any two characters.
            pushWord(lines, line, word, size, width);
            word.clear();
            std::string ch(s.substr(i, n));
            if (!line.empty() && measureText(line + ch, size) > width) {
                lines.push_back(line);
                line.clear();
            }
            line += ch;
        } else {
            word.append(s.substr(i, n));
        }
        i += n;
    }
    pushWord(lines, line, word, size, width);
    // Empty input still gives one empty line, but a trailing newline adds none: "a\n" gives just
    // "a".
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

void Text::draw(const Layout& l, Color tint, DrawList& out) const {
    if (text.empty()) return;
    DrawItem it = quadFor(l);
    it.kind = DrawItem::Kind::Text;
    it.text = text;
    it.fontSize = fontSize * l.verticalScale();
    it.align = alignment;
    it.wrap = wrap;
    it.verticalCenter = verticalAlignment == VerticalAlign::Middle;
    // Moves the block to the bottom of its box: two lines of size 20 in a height of 100 take 48,
    // so y grows by 52. Text taller than the box keeps its place.
    if (verticalAlignment == VerticalAlign::Lower) {
        const std::size_t n = wrap ? wrapText(text, it.fontSize, it.width).size() : 1;
        const float h = float(n) * it.fontSize * 1.2f;
        if (h < it.height) {
            it.y += it.height - h;
            it.height = h;
        }
    }
    const Color c = color.clamped();
    it.color = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    it.font = font;
    it.order = int(out.items.size());
    out.items.push_back(std::move(it));
}

}  // namespace eng::ui

namespace eng {
namespace {
// The first name in list order that occurs anywhere in s wins, so "LowerRight" gives 2 for both
// the horizontal and the vertical list.
int alignPart(const std::string& s, const char* const names[3]) {
    for (int i = 0; i < 3; ++i)
        if (s.find(names[i]) != std::string::npos) return i;
    return -1;
}
// 0, 1 or 2, or a name holding one of the three parts ("MiddleCenter" is Center): -1 otherwise.
int alignIndex(const Json& j, const char* const names[3]) {
    int n = -1;
    std::string why, text;
    if (jsonv::isInteger(j)) return jsonv::readInt(j, n, why) && n >= 0 && n <= 2 ? n : -1;
    return jsonv::readString(j, text) ? alignPart(text, names) : -1;
}
}  // namespace

void FieldCodec<ui::TextAlign>::read(ui::TextAlign& v, const Json& j, LoadContext& ctx) {
    // The index is cast to the enum, so the names must stay in its order. A bad value is reported
    // and leaves v as it was.
    static const char* const names[3] = {"Left", "Center", "Right"};
    const int i = alignIndex(j, names);
    if (i < 0) ctx.error("alignment must be \"Left\", \"Center\" or \"Right\", got " + jsonv::describe(j));
    else v = ui::TextAlign(i);
}

void FieldCodec<ui::VerticalAlign>::read(ui::VerticalAlign& v, const Json& j, LoadContext& ctx) {
    static const char* const names[3] = {"Upper", "Middle", "Lower"};
    const int i = alignIndex(j, names);
    if (i < 0) ctx.error("vertical alignment must be \"Upper\", \"Middle\" or \"Lower\", got " + jsonv::describe(j));
    else v = ui::VerticalAlign(i);
}

}  // namespace eng
