#include "engine/render/draw_list.h"

namespace eng::render {
namespace {
TextMeasure& measure() {
    static TextMeasure m;
    return m;
}
}  // namespace

DrawList& canvasDrawList() {
    static DrawList d;
    return d;
}
DrawList& guiDrawList() {
    static DrawList d;
    return d;
}

void setTextMeasure(TextMeasure m) { measure() = std::move(m); }

float measureText(std::string_view s, float size) {
    if (measure()) return measure()(s, size);
    // Estimate: half an em for a Latin character, a full em for anything wider (CJK).
    float w = 0;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        w += len == 1 ? 0.55f * size : size;
        i += len;
    }
    return w;
}

}  // namespace eng::render
