/*
 * Paints the game's interface textures in code, from the crosshair and full-screen overlays to the
 * button, panel and round icons. Each painter fills its own canvas and returns the built texture,
 * so painters share no changing state and can run in any order. One table pairs names with
 * painters; registration hands its entries to the asset catalogue at start-up, and textureNames
 * lists the same keys. A new texture therefore needs only a painter and a table entry. Within a
 * painter the order of calls matters, because later shapes cover earlier ones.
 */
#include "game/art/textures.h"

#include <cmath>
#include <map>
#include <memory>

#include "engine/data/assets.h"
#include "engine/render/texture_builder.h"

namespace game::art {

using eng::Color;
using eng::TextureData;
using eng::Vec2;
using eng::tex::Blend;
using eng::tex::TextureCanvas;

namespace {

constexpr Color kInk{0.05f, 0.05f, 0.05f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kSandLight{0.93f, 0.84f, 0.62f, 1};
constexpr Color kSandMid{0.80f, 0.66f, 0.42f, 1};
constexpr Color kOliveLight{0.50f, 0.53f, 0.33f, 1};
constexpr Color kOliveDeep{0.30f, 0.32f, 0.19f, 1};
constexpr Color kBlood{0.55f, 0.02f, 0.02f, 1};
constexpr Color kGold{0.95f, 0.74f, 0.20f, 1};
constexpr Color kGoldDark{0.72f, 0.50f, 0.10f, 1};
constexpr Color kBrass{0.85f, 0.66f, 0.30f, 1};
constexpr Color kCopper{0.74f, 0.42f, 0.24f, 1};
constexpr Color kRedIcon{0.82f, 0.15f, 0.12f, 1};
constexpr Color kGreenIcon{0.22f, 0.62f, 0.28f, 1};

std::shared_ptr<TextureData> crosshair() {
    TextureCanvas c(64, 64);
    // White strokes with a dark outline read on sand and sky alike.
    for (int pass = 0; pass < 2; ++pass) {
        // All the dark strokes go down before any white one. At widths 4 and 2 this leaves one
        // pixel of outline on each side.
        Color col = pass == 0 ? Color{0, 0, 0, 0.7f} : kWhite;
        float t = pass == 0 ? 4.0f : 2.0f;
        c.line(32, 4, 32, 24, t, col);
        c.line(32, 40, 32, 60, t, col);
        c.line(4, 32, 24, 32, t, col);
        c.line(40, 32, 60, 32, t, col);
        c.circle(32, 32, pass == 0 ? 2.5f : 1.5f, col);
    }
    return c.build();
}

std::shared_ptr<TextureData> scopeOverlay() {
    const float s = float(kScopeSize), m = s * 0.5f, r = kScopeRadius;
    TextureCanvas c(kScopeSize, kScopeSize, Color::black());
    // Cut the round view, then darken its rim like a real eyepiece.
    c.setBlend(Blend::Replace);
    c.circle(m, m, r, Color::clear());
    c.setBlend(Blend::Over);
    c.ring(m, m, r - 14, r + 1, Color{0, 0, 0, 0.35f});
    // Overlaps the outer part of the ring before it, so the rim darkens in two steps: 0.35, then
    // about 0.74 over the last few pixels.
    c.ring(m, m, r - 5, r + 1, Color{0, 0, 0, 0.6f});
    // Duplex reticle: thick posts from the rim, fine lines in the middle, mil dots.
    Color line{0, 0, 0, 0.95f};
    // The thick posts stop about 77 pixels from the centre (240.64 * 0.32), where the fine lines
    // take over.
    float inner = r * 0.32f;
    c.line(m, m - r, m, m - inner, 7, line);
    c.line(m, m + inner, m, m + r, 7, line);
    c.line(m - r, m, m - inner, m, 7, line);
    c.line(m + inner, m, m + r, m, 7, line);
    c.line(m, m - inner, m, m + inner, 2, line);
    c.line(m - inner, m, m + inner, m, 2, line);
    for (int i = 1; i <= 4; ++i) {
        // Dividing by 4.5 rather than 4 keeps the last dot clear of the posts: the dots fall at
        // about 17, 34, 51 and 68 pixels.
        float d = inner * float(i) / 4.5f;
        for (Vec2 p : {Vec2{m + d, m}, Vec2{m - d, m}, Vec2{m, m + d}, Vec2{m, m - d}}) c.circle(p.x, p.y, 2.4f, line);
    }
    c.circle(m, m, 2.2f, Color{0.85f, 0.08f, 0.05f, 1});
    return c.build();
}

std::shared_ptr<TextureData> bloodOverlay() {
    const int n = 512;
    TextureCanvas c(n, n);
    // Splatters crowd the edges and leave the middle clear, so aiming stays possible.
    std::uint32_t s = 1234567u;
    auto rnd = [&s] {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s & 0xffff) / 65535.0f;
    };
    for (int i = 0; i < 90; ++i) {
        float a = rnd() * 2 * eng::kPi;
        // Between 0.36 and 0.56 of the width gives 184 to 287 pixels from the centre, so some
        // splatters lie partly outside the 256 pixel half width.
        float d = 0.36f + rnd() * 0.2f;
        float x = n * 0.5f + std::cos(a) * d * n, y = n * 0.5f + std::sin(a) * d * n;
        float r = 10 + rnd() * 38;
        Color col{kBlood.r * (0.7f + rnd() * 0.5f), 0.02f, 0.02f, 0.55f + rnd() * 0.4f};
        c.circle(x, y, r, col);
        for (int k = 0; k < 4; ++k) {  // droplets and a run downwards
            float b = rnd() * 2 * eng::kPi;
            c.circle(x + std::cos(b) * r * 1.5f, y + std::sin(b) * r * 1.5f, r * 0.2f, col);
        }
        c.line(x, y, x + (rnd() - 0.5f) * 6, y + r * (1 + rnd() * 2), r * 0.25f, col);
    }
    c.setBlend(Blend::Replace);
    // Droplets and runs can still reach inwards, so the middle is wiped last, to a radius of about
    // 123 pixels. Replace makes the zero alpha take effect, and keeping the red in the cleared
    // pixels avoids a dark fringe when the texture is filtered.
    c.circle(n * 0.5f, n * 0.5f, n * 0.24f, Color{kBlood.r, 0.02f, 0.02f, 0});
    return c.build();
}

std::shared_ptr<TextureData> button(bool pressed) {
    const int w = 256, h = 96;
    TextureCanvas c(w, h);
    // A pressed button swaps the gradient's ends and, below, sits three pixels lower, which covers
    // most of the shadow and makes it look pushed in.
    Color top = pressed ? kOliveDeep : kOliveLight, bottom = pressed ? kOliveLight : kOliveDeep;
    c.roundedRect(2, 4, w - 4, h - 6, 22, Color{0, 0, 0, 0.45f});  // shadow
    TextureCanvas face(w, h);
    face.verticalGradient(top, bottom);
    // The face is the gradient seen through the rounded shape.
    TextureCanvas mask(w, h);
    mask.roundedRect(2, pressed ? 4 : 1, w - 4, h - 7, 22, kWhite);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The mask's alpha serves as coverage, so partly covered edge pixels blend smoothly
            // instead of forming steps.
            float a = mask.pixel(x, y).a;
            if (a > 0) c.plot(x, y, face.pixel(x, y), a);
        }
    // Must use the same rectangle and radius as the mask, or the frame drifts off the edge of the
    // face.
    c.roundedFrame(2, pressed ? 4 : 1, w - 4, h - 7, 22, 4, kSandLight);
    if (!pressed) c.roundedRect(14, 8, w - 28, 10, 5, Color{1, 1, 1, 0.18f});  // gloss
    return c.build();
}

std::shared_ptr<TextureData> panel() {
    const int n = 256;
    TextureCanvas c(n, n);
    c.roundedRect(0, 0, n, n, 26, Color{0.08f, 0.08f, 0.06f, 0.82f});
    c.roundedFrame(3, 3, n - 6, n - 6, 23, 4, Color{kSandMid.r, kSandMid.g, kSandMid.b, 0.95f});
    c.roundedFrame(10, 10, n - 20, n - 20, 17, 1.5f, Color{kSandMid.r, kSandMid.g, kSandMid.b, 0.4f});
    return c.build();
}

// Icons: 128 x 128 on a dark disc, so they read over any scene.
TextureCanvas iconBase(Color rim) {
    // Returns the canvas unbuilt so that each icon can draw its symbol on top and then call build
    // itself.
    TextureCanvas c(128, 128);
    c.circle(64, 66, 60, Color{0, 0, 0, 0.35f});
    c.circle(64, 64, 60, Color{0.1f, 0.1f, 0.08f, 0.85f});
    c.ring(64, 64, 55, 60, rim);
    return c;
}

std::shared_ptr<TextureData> iconHealth() {
    TextureCanvas c = iconBase(kGreenIcon);
    c.roundedRect(52, 26, 24, 76, 5, kWhite);
    c.roundedRect(26, 52, 76, 24, 5, kWhite);
    // Both white bars come first; otherwise the second would cut across the red cross. The red is
    // inset by four pixels on each side, leaving an even white border.
    c.roundedRect(56, 30, 16, 68, 3, kRedIcon);
    c.roundedRect(30, 56, 68, 16, 3, kRedIcon);
    return c.build();
}

std::shared_ptr<TextureData> iconBullet() {
    TextureCanvas c = iconBase(kBrass);
    c.roundedRect(50, 52, 28, 54, 3, kBrass);                        // case
    c.rect(47, 100, 34, 7, kGoldDark);                               // rim
    c.triangle({50, 53}, {78, 53}, {64, 18}, kCopper);               // bullet
    // Bulges slightly past the triangle's straight sides, rounding the taper into a nose.
    c.circle(64, 40, 9, kCopper);
    c.rect(55, 58, 5, 44, Color{1, 1, 1, 0.35f});                    // shine
    return c.build();
}

std::shared_ptr<TextureData> iconCoin() {
    TextureCanvas c(128, 128);
    c.circle(64, 67, 58, Color{0, 0, 0, 0.35f});
    c.circle(64, 64, 58, kGoldDark);
    c.circle(64, 62, 54, kGold);
    c.ring(64, 62, 40, 45, kGoldDark);
    // A five-pointed star stamped in the middle.
    for (int i = 0; i < 5; ++i) {
        float a0 = -eng::kPi / 2 + i * 2 * eng::kPi / 5;
        Vec2 tip{64 + std::cos(a0) * 30, 62 + std::sin(a0) * 30};
        // Same construction as star() in store_art.cpp: 0.63 radians is about half the step
        // between tips, so neighbouring points share a notch.
        Vec2 l{64 + std::cos(a0 - 0.63f) * 12, 62 + std::sin(a0 - 0.63f) * 12};
        Vec2 r{64 + std::cos(a0 + 0.63f) * 12, 62 + std::sin(a0 + 0.63f) * 12};
        c.triangle(tip, l, r, kGoldDark);
    }
    c.circle(64, 62, 13, kGoldDark);
    c.circle(46, 40, 10, Color{1, 1, 1, 0.3f});  // glint
    return c.build();
}

std::shared_ptr<TextureData> iconPause() {
    TextureCanvas c = iconBase(kSandLight);
    c.roundedRect(40, 34, 17, 60, 4, kWhite);
    c.roundedRect(71, 34, 17, 60, 4, kWhite);
    return c.build();
}

std::shared_ptr<TextureData> iconScope() {
    TextureCanvas c = iconBase(kSandLight);
    c.ring(64, 64, 30, 37, kWhite);
    c.line(64, 16, 64, 50, 5, kWhite);
    c.line(64, 78, 64, 112, 5, kWhite);
    c.line(16, 64, 50, 64, 5, kWhite);
    c.line(78, 64, 112, 64, 5, kWhite);
    c.circle(64, 64, 4, kRedIcon);
    return c.build();
}

std::shared_ptr<TextureData> iconFire() {
    TextureCanvas c(128, 128);
    c.circle(64, 67, 60, Color{0, 0, 0, 0.35f});
    c.circle(64, 64, 60, kRedIcon);
    c.ring(64, 64, 54, 60, Color{1, 0.55f, 0.45f, 1});
    c.ring(64, 64, 26, 32, kWhite);
    c.circle(64, 64, 9, kWhite);
    c.line(64, 20, 64, 42, 5, kWhite);
    c.line(64, 86, 64, 108, 5, kWhite);
    c.line(20, 64, 42, 64, 5, kWhite);
    c.line(86, 64, 108, 64, 5, kWhite);
    return c.build();
}

using Maker = std::shared_ptr<TextureData> (*)();
// Built on first use, so whichever caller comes first finds it complete. The entries are plain
// function pointers, which is why button, with its argument, is wrapped in lambdas that capture
// nothing.
const std::map<std::string, Maker>& makers() {
    static const std::map<std::string, Maker> m = {
        {"crosshair", crosshair},
        {"scope_overlay", scopeOverlay},
        {"blood_overlay", bloodOverlay},
        {"button", [] { return button(false); }},
        {"button_pressed", [] { return button(true); }},
        {"panel", panel},
        {"icon_health", iconHealth},
        {"icon_bullet", iconBullet},
        {"icon_coin", iconCoin},
        {"icon_pause", iconPause},
        {"icon_scope", iconScope},
        {"icon_fire", iconFire},
    };
    return m;
}

bool registerTextures() {
    for (const auto& recipe : makers())
        eng::assets::registerTexture(recipe.first, [make = recipe.second](const std::string&) { return make(); });
    return true;
}
[[maybe_unused]] const bool registered = registerTextures();

}  // namespace

// Lists only this table, in the map's alphabetical order; textures registered by other files, such
// as "fade_black", do not appear. The list is built once and the reference stays valid until the
// program exits.
const std::vector<std::string>& textureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, make] : makers()) n.push_back(name);
        return n;
    }();
    return names;
}

}  // namespace game::art
