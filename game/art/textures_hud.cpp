// Pictures of the mission's heads-up display that must read at a glance on a small phone:
// "slider_track" and "slider_knob", the zoom slider's groove and the grip the thumb moves (a
// bright sand grip with a dark rim, so it stands out over sky, sand and the scope's black alike);
// "icon_armour", a vest's shield beside the armour bar, and the health bar's red cross beside
// its own bar is the existing "icon_health".
#include <memory>

#include "engine/data/assets.h"
#include "engine/render/texture_builder.h"

namespace game::art {
namespace {

using eng::Color;
using eng::Vec2;
using eng::tex::TextureCanvas;

constexpr Color kRim{0.05f, 0.05f, 0.04f, 0.9f};
constexpr Color kSand{0.95f, 0.86f, 0.62f, 1};
constexpr Color kSandDark{0.62f, 0.50f, 0.30f, 1};
constexpr Color kSteel{0.42f, 0.66f, 0.95f, 1};
constexpr Color kSteelDark{0.16f, 0.32f, 0.60f, 1};

// A tall groove, 88 x 560 (the slider's 44 x 280 at twice the size): dark glass with a
// light edge, and a tick at every whole zoom step of twelve.
std::shared_ptr<eng::TextureData> sliderTrack() {
    const float w = 88, h = 560;
    TextureCanvas c{int(w), int(h)};
    c.roundedRect(0, 0, w, h, 16, Color{0, 0, 0, 0.55f});
    c.roundedFrame(0, 0, w, h, 16, 4, Color{1, 1, 1, 0.55f});
    for (int i = 1; i < 12; ++i) {  // where the knob's centre stands at each step
        const float y = h - h * float(i) / 12;
        c.line(10, y, 22, y, 3, Color{1, 1, 1, 0.5f});
        c.line(w - 22, y, w - 10, y, 3, Color{1, 1, 1, 0.5f});
    }
    return c.build();
}

// The grip, 128 x 80: a sand pill with a dark rim and three ridges across it.
std::shared_ptr<eng::TextureData> sliderKnob() {
    TextureCanvas c(128, 80);
    c.roundedRect(2, 6, 124, 72, 30, Color{0, 0, 0, 0.45f});  // shadow
    c.roundedRect(2, 2, 124, 72, 30, kRim);
    c.roundedRect(8, 8, 112, 60, 24, kSand);
    c.roundedRect(16, 12, 96, 14, 7, Color{1, 1, 1, 0.35f});  // gloss
    for (int i = -1; i <= 1; ++i) c.line(40, 38 + 10.0f * float(i), 88, 38 + 10.0f * float(i), 4, kSandDark);
    return c.build();
}

// A shield on the icons' dark disc, 128 x 128.
std::shared_ptr<eng::TextureData> iconArmour() {
    TextureCanvas c(128, 128);
    c.circle(64, 66, 60, Color{0, 0, 0, 0.35f});
    c.circle(64, 64, 60, Color{0.1f, 0.1f, 0.08f, 0.85f});
    c.ring(64, 64, 55, 60, kSteel);
    // The shield: a flat top with rounded shoulders narrowing to a point.
    const Color edge{0.92f, 0.95f, 1, 1};
    c.roundedRect(28, 22, 72, 44, 12, edge);
    c.triangle({28, 54}, {100, 54}, {64, 110}, edge);
    c.roundedRect(34, 28, 60, 36, 8, kSteelDark);
    c.triangle({34, 56}, {94, 56}, {64, 100}, kSteelDark);
    c.rect(60, 30, 8, 60, Color{0.92f, 0.95f, 1, 0.8f});  // the plate's ridge
    return c.build();
}

[[maybe_unused]] const bool registered =
    eng::assets::registerTexture("slider_track", [](const std::string&) { return sliderTrack(); }) &&
    eng::assets::registerTexture("slider_knob", [](const std::string&) { return sliderKnob(); }) &&
    eng::assets::registerTexture("icon_armour", [](const std::string&) { return iconArmour(); });

}  // namespace
}  // namespace game::art
