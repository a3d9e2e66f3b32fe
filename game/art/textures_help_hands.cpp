// The touch tutorial's hands: "help_hand_zoom" points left at the zoom slider with arrows up and
// down, "help_hand_aim" points up with arrows left and right, "help_hand_fire" points right at
// the fire button with rings where the fingertip taps. One glove, drawn pointing up in a 128 x
// 128 box and turned a quarter where it must point sideways; an outline pass, then the glove.
#include <memory>

#include "engine/data/assets.h"
#include "engine/render/texture_builder.h"

namespace game::art {
namespace {

using eng::Color;
using eng::Vec2;

enum class Points { Up, Left, Right };

struct Box {
    float x, y, w, h;
};

// A rectangle of the upward glove turned to point `p`, then moved by (dx, dy).
Box turned(Box b, Points p, float dx, float dy) {
    Box r = b;
    if (p == Points::Left) r = {b.y, 128 - b.x - b.w, b.h, b.w};
    if (p == Points::Right) r = {128 - b.y - b.h, b.x, b.h, b.w};
    return {r.x + dx, r.y + dy, r.w, r.h};
}

void glove(eng::tex::TextureCanvas& c, Points p, float dx, float dy) {
    const Box parts[] = {
        {50, 8, 20, 64},    // index finger, tip at the top
        {36, 56, 60, 50},   // palm and folded fingers
        {20, 62, 20, 32},   // thumb
        {42, 102, 48, 22},  // cuff
    };
    const float radii[] = {10, 16, 9, 6};
    for (int pass = 0; pass < 2; ++pass) {
        const float o = pass == 0 ? 4.0f : 0.0f;
        const Color col = pass == 0 ? Color{0.08f, 0.06f, 0.04f, 0.9f} : Color{0.98f, 0.95f, 0.88f, 1};
        for (int i = 0; i < 4; ++i) {
            Box b = turned(parts[i], p, dx, dy);
            c.roundedRect(b.x - o, b.y - o, b.w + 2 * o, b.h + 2 * o, radii[i] + o, col);
        }
    }
    Box band = turned({42, 102, 48, 5}, p, dx, dy);
    c.rect(band.x, band.y, band.w, band.h, Color{0.85f, 0.2f, 0.15f, 1});
}

const Color kArrow{1.0f, 0.85f, 0.2f, 1};
const Color kArrowEdge{0.1f, 0.08f, 0.02f, 0.9f};

void arrow(eng::tex::TextureCanvas& c, Vec2 tip, Vec2 b0, Vec2 b1) {
    // A darker, slightly bigger copy behind makes the arrow read on bright ground.
    const Vec2 mid{(tip.x + b0.x + b1.x) / 3, (tip.y + b0.y + b1.y) / 3};
    auto grow = [&](Vec2 v) { return Vec2{mid.x + (v.x - mid.x) * 1.25f, mid.y + (v.y - mid.y) * 1.25f}; };
    c.triangle(grow(tip), grow(b0), grow(b1), kArrowEdge);
    c.triangle(tip, b0, b1, kArrow);
}

std::shared_ptr<eng::TextureData> zoomHand() {
    eng::tex::TextureCanvas c(128, 150);
    glove(c, Points::Left, 0, 10);
    arrow(c, {26, 8}, {12, 34}, {40, 34});      // slide up
    arrow(c, {26, 142}, {12, 116}, {40, 116});  // slide down
    return c.build();
}

std::shared_ptr<eng::TextureData> aimHand() {
    eng::tex::TextureCanvas c(128, 150);
    glove(c, Points::Up, 0, 22);
    arrow(c, {6, 40}, {32, 26}, {32, 54});     // drag left
    arrow(c, {122, 40}, {96, 26}, {96, 54});   // drag right
    return c.build();
}

std::shared_ptr<eng::TextureData> fireHand() {
    eng::tex::TextureCanvas c(128, 150);
    c.ring(116, 70, 16, 21, Color{1, 1, 1, 0.55f});
    c.ring(116, 70, 28, 32, Color{1, 1, 1, 0.3f});
    glove(c, Points::Right, 0, 10);
    return c.build();
}

[[maybe_unused]] const bool registered =
    eng::assets::registerTexture("help_hand_zoom", [](const std::string&) { return zoomHand(); }) &&
    eng::assets::registerTexture("help_hand_aim", [](const std::string&) { return aimHand(); }) &&
    eng::assets::registerTexture("help_hand_fire", [](const std::string&) { return fireHand(); });

}  // namespace
}  // namespace game::art
