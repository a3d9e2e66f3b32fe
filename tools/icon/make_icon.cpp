// make_icon OUT.png [SIZE]: writes the desktop icon, the game's own scope icon (game/art) scaled to
// SIZE pixels (default 256). Run at build time; the installed package carries its output.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/data/assets.h"
#include "engine/render/screenshot.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make_icon OUT.png [SIZE]\n");
        return 2;
    }
    const int size = argc == 3 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "make_icon: SIZE must be 16 to 1024, not %s\n", argv[2]);
        return 2;
    }
    eng::TextureRef t = eng::assets::texture("icon_scope");
    if (!t || t->width <= 0 || t->height <= 0) {
        std::fprintf(stderr, "make_icon: the icon_scope texture is missing\n");
        return 1;
    }
    // Bilinear scaling, so the strokes stay smooth at any size.
    std::vector<std::uint8_t> out(std::size_t(size) * size * 4);
    auto at = [&](int x, int y, int c) {
        x = x < 0 ? 0 : x >= t->width ? t->width - 1 : x;
        y = y < 0 ? 0 : y >= t->height ? t->height - 1 : y;
        return float(t->rgba[(std::size_t(y) * t->width + x) * 4 + c]);
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float sx = (x + 0.5f) * t->width / size - 0.5f, sy = (y + 0.5f) * t->height / size - 0.5f;
            const int x0 = int(sx < 0 ? -1 : sx), y0 = int(sy < 0 ? -1 : sy);
            const float fx = sx - x0, fy = sy - y0;
            for (int c = 0; c < 4; ++c) {
                const float v = (at(x0, y0, c) * (1 - fx) + at(x0 + 1, y0, c) * fx) * (1 - fy) +
                                (at(x0, y0 + 1, c) * (1 - fx) + at(x0 + 1, y0 + 1, c) * fx) * fy;
                out[(std::size_t(y) * size + x) * 4 + c] = std::uint8_t(v + 0.5f);
            }
        }
    return eng::render::writePng(argv[1], size, size, out) ? 0 : 1;
}
