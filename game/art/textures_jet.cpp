// The jet mode's generated textures, registered with the asset catalogue:
//   "radar_bg", "radar_compass", "radar_scanner", "radar_blip_jet", "radar_blip_ground",
//   "target_box", "target_arrow", "icon_gun", "icon_rocket", "icon_missile", "fuel_bar",
//   "mission_card_1" .. "mission_card_6" (the map panel's mission pictures).
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/data/assets.h"
#include "engine/render/texture_builder.h"

namespace game::art {

using eng::Color;
using eng::TextureData;
using eng::Vec2;
using eng::tex::TextureCanvas;

namespace {

constexpr Color kGreen{0.25f, 0.95f, 0.45f, 1};
constexpr Color kGreenDim{0.10f, 0.45f, 0.20f, 0.8f};
constexpr Color kRed{1.0f, 0.20f, 0.15f, 1};
constexpr Color kAmber{1.0f, 0.75f, 0.20f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// The centre (128, 128) is also the centre of the compass canvas, which has the same 256 by 256
// size, so the two line up when drawn at the same place and scale.
std::shared_ptr<TextureData> radarBg() {
    TextureCanvas c(256, 256);
    c.circle(128, 128, 126, Color{0.02f, 0.10f, 0.05f, 0.85f});
    // Each radius is the outer edge of a ring 1.5 pixels wide, so the last ring covers 122.5 to
    // 124 and stays inside the disc of radius 126.
    for (float r : {42.0f, 84.0f, 124.0f}) c.ring(128, 128, r - 1.5f, r, kGreenDim);
    c.line(128, 4, 128, 252, 1.5f, kGreenDim);
    c.line(4, 128, 252, 128, 1.5f, kGreenDim);
    return c.build();
}

std::shared_ptr<TextureData> radarCompass() {
    TextureCanvas c(256, 256);
    c.triangle({128, 112}, {120, 134}, {136, 134}, kWhite);  // the player's own jet, nose up
    c.triangle({128, 2}, {121, 16}, {135, 16}, kGreen);       // north mark
    return c.build();
}

std::shared_ptr<TextureData> radarScanner() {
    TextureCanvas c(64, 128);
    // One-pixel rows whose alpha rises with y. Dividing by 127, the last row's index, lets that
    // row reach the full 0.45; row 0 is fully transparent and row 64 gets about 0.23.
    for (int y = 0; y < 128; ++y) {
        float a = 0.45f * float(y) / 127.0f;
        c.rect(0, float(y), 64, 1, Color{0.25f, 0.95f, 0.45f, a});
    }
    return c.build();
}

// Blips are drawn at their size divided by the radar's scale (metres per pixel), so they are big.
std::shared_ptr<TextureData> blip(Color col, bool square) {
    // Both shapes keep a margin inside the 72 pixel canvas: the square covers 12 to 60, the circle
    // 8 to 64.
    TextureCanvas c(72, 72);
    if (square) c.rect(12, 12, 48, 48, col);
    else c.circle(36, 36, 28, col);
    return c.build();
}

std::shared_ptr<TextureData> targetBox() {
    TextureCanvas c(128, 128);
    const float t = 6, l = 36;
    // Each entry is a corner and the signs that point inward from it. {124, 4, -1, 1} draws one
    // arm from (124, 4) to (88, 4) and one down to (124, 40). The first entry has to name
    // std::array, since bare braces alone give the loop no element type to deduce.
    for (auto [x, y, dx, dy] : {std::array<float, 4>{4, 4, 1, 1}, {124, 4, -1, 1}, {4, 124, 1, -1}, {124, 124, -1, -1}}) {
        c.line(x, y, x + dx * l, y, t, kRed);
        c.line(x, y, x, y + dy * l, t, kRed);
    }
    c.circle(64, 64, 4, kRed);
    return c.build();
}

std::shared_ptr<TextureData> targetArrow() {
    TextureCanvas c(64, 64);
    c.triangle({32, 4}, {8, 56}, {56, 56}, kWhite);
    return c.build();
}

// Kinds 0 and 1 have their own branches; any other value falls through to the missile.
std::shared_ptr<TextureData> icon(int kind) {
    TextureCanvas c(128, 128);
    c.roundedRect(4, 4, 120, 120, 18, Color{0.05f, 0.08f, 0.12f, 0.75f});
    if (kind == 0) {  // gun: three rounds
        // x is the centre line of a round: the body covers x - 8 to x + 8, and a circle of the
        // same half-width at y 40 gives it a domed tip that reaches y 32.
        for (float x : {34.0f, 64.0f, 94.0f}) {
            c.roundedRect(x - 8, 40, 16, 56, 6, kAmber);
            c.circle(x, 40, 8, kAmber);
        }
    } else if (kind == 1) {  // rocket
        c.rect(56, 34, 16, 60, kWhite);
        c.triangle({56, 34}, {72, 34}, {64, 16}, kRed);
        c.triangle({56, 94}, {44, 110}, {56, 80}, kRed);
        c.triangle({72, 94}, {84, 110}, {72, 80}, kRed);
    } else {  // guided missile with its seeker ring
        c.rect(58, 30, 12, 70, kWhite);
        c.triangle({58, 30}, {70, 30}, {64, 14}, kAmber);
        // Drawn last, so the ring passes over the missile's nose instead of being hidden by it.
        c.ring(64, 64, 40, 46, kGreen);
    }
    return c.build();
}

std::shared_ptr<TextureData> missionCard(int n) {
    TextureCanvas c(256, 160);
    const Color sky[6] = {{0.45f, 0.65f, 0.90f, 1}, {0.90f, 0.60f, 0.40f, 1}, {0.35f, 0.45f, 0.70f, 1},
                          {0.70f, 0.62f, 0.45f, 1}, {0.55f, 0.75f, 0.85f, 1}, {0.30f, 0.35f, 0.50f, 1}};
    // Card n takes sky[n - 1], and the remainder wraps larger numbers, so 7 would reuse the first
    // sky. n must be at least 1, because 0 would give index -1.
    c.verticalGradient(sky[(n - 1) % 6], Color{0.85f, 0.78f, 0.60f, 1});
    c.rect(0, 120, 256, 40, Color{0.70f, 0.60f, 0.42f, 1});
    for (int i = 0; i < n; ++i) {  // the number of jets in the picture tells the mission
        // Jets stand 34 pixels apart and alternate between y 50 and 68. With n = 6 the last one is
        // centred at x 210 and ends at 224, still inside the 256 pixel card; a much larger n would
        // run off the right edge.
        float x = 40 + float(i) * 34, y = 50 + float(i % 2) * 18;
        c.triangle({x, y}, {x - 14, y + 20}, {x + 14, y + 20}, Color{0.2f, 0.2f, 0.22f, 1});
    }
    return c.build();
}

bool registerJetTextures() {
    // Takes a plain function pointer, which the lambdas below convert to because they capture
    // nothing. The pointer is copied into the stored function, so it stays valid after this call
    // returns. The requested name is ignored, as each key has its own maker.
    auto reg = [](const std::string& name, std::shared_ptr<TextureData> (*make)()) {
        eng::assets::registerTexture(name, [make](const std::string&) { return make(); });
    };
    reg("radar_bg", radarBg);
    reg("radar_compass", radarCompass);
    reg("radar_scanner", radarScanner);
    reg("radar_blip_jet", [] { return blip(kRed, false); });
    reg("radar_blip_ground", [] { return blip(kAmber, true); });
    reg("target_box", targetBox);
    reg("target_arrow", targetArrow);
    reg("icon_gun", [] { return icon(0); });
    reg("icon_rocket", [] { return icon(1); });
    reg("icon_missile", [] { return icon(2); });
    // These lambdas capture n and so cannot become the function pointer that reg expects; they are
    // registered directly. n is captured by value because the loop variable is gone by the time a
    // card is made.
    for (int n = 1; n <= 6; ++n)
        eng::assets::registerTexture("mission_card_" + std::to_string(n), [n](const std::string&) { return missionCard(n); });
    return true;
}
// Initialising this constant is what runs the registration, so no other code has to call it. Only
// the makers are handed over here; a canvas is filled when one of them is called.
[[maybe_unused]] const bool registered = registerJetTextures();

}  // namespace

}  // namespace game::art
