// Pictures of the menus: the round icon buttons (settings, sound, music, share, rate, more games,
// info, privacy, exit, back, controls), the lock and cleared marks of the mission screen, the
// magnifier, and one landscape picture per mission ("mission_picture:1" to "mission_picture:9")
// in the colours of that mission's place.
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/data/assets.h"
#include "engine/render/texture_builder.h"

namespace game::art {
namespace {

using eng::Color;
using eng::TextureData;
using eng::Vec2;
using eng::tex::TextureCanvas;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kSand{0.93f, 0.84f, 0.62f, 1};
constexpr Color kGold{0.95f, 0.74f, 0.20f, 1};
constexpr Color kRed{0.82f, 0.15f, 0.12f, 1};
constexpr Color kGreen{0.22f, 0.62f, 0.28f, 1};
constexpr Color kDark{0.1f, 0.1f, 0.08f, 0.9f};

// The shadow disc goes down first, 3 pixels lower than the face, so only a thin crescent of it
// shows below. The canvas is returned unbuilt: the caller draws its symbol on top and then calls
// build().
TextureCanvas iconBase(Color rim = kSand) {
    TextureCanvas c(128, 128);
    c.circle(64, 67, 60, Color{0, 0, 0, 0.35f});
    c.circle(64, 64, 60, Color{0.16f, 0.18f, 0.11f, 0.95f});
    c.ring(64, 64, 55, 60, rim);
    return c;
}

// The dark line is 11 wide and the red one 6, which leaves a dark edge of 2.5 pixels on both
// sides. Call it after the symbol is drawn, or the symbol will cover it.
void slash(TextureCanvas& c) {
    c.line(30, 30, 98, 98, 11, kDark);
    c.line(30, 30, 98, 98, 6, kRed);
}

std::shared_ptr<TextureData> gear() {
    TextureCanvas c = iconBase();
    // Eight teeth, 45 degrees apart, each a thick line from radius 20 to 40. For i = 2 the line
    // runs from (64, 84) to (64, 104). The disc of radius 29 drawn afterwards hides the inner ends
    // and leaves about 11 pixels of each tooth showing.
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 3.14159265f / 4;
        c.line(64 + std::cos(a) * 20, 64 + std::sin(a) * 20, 64 + std::cos(a) * 40, 64 + std::sin(a) * 40, 13, kWhite);
    }
    c.circle(64, 64, 29, kWhite);
    // The hole is painted in the face's colour, not cut out. If the face colour in iconBase
    // changes, this one has to change with it, as do the other copies in the sound and controls
    // icons.
    c.circle(64, 64, 12, Color{0.16f, 0.18f, 0.11f, 1});
    return c.build();
}

void speaker(TextureCanvas& c) {
    c.rect(30, 50, 16, 28, kWhite);
    c.triangle({44, 50}, {66, 30}, {66, 98}, kWhite);
    // The cone's triangle starts at a single point at the top of the box, so this strip fills part
    // of the gap between the box and the cone's slanted lower edge.
    c.rect(44, 50, 8, 28, kWhite);
}

// The rim carries the state as well as the symbol: green for on, red for off.
std::shared_ptr<TextureData> soundIcon(bool on) {
    TextureCanvas c = iconBase(on ? kGreen : kRed);
    speaker(c);
    if (on) {
        c.ring(66, 64, 16, 21, kWhite);
        c.ring(66, 64, 30, 35, kWhite);
        c.rect(46, 20, 20, 88, Color{0.16f, 0.18f, 0.11f, 1});  // keep only the arcs right of the cone
        // The rectangle just painted covers x 46 to 66, where the cone lies, so the speaker has to
        // be drawn a second time.
        speaker(c);
    } else {
        slash(c);
    }
    return c.build();
}

// Each stem stands 10 pixels right of its head's centre, inside the head's radius of 12, so the
// two join. The beam rises 8 pixels from left to right, the same as the heads, which keeps the
// stems equally long.
void note(TextureCanvas& c) {
    c.circle(46, 88, 12, kWhite);
    c.circle(82, 80, 12, kWhite);
    c.line(56, 88, 56, 36, 6, kWhite);
    c.line(92, 80, 92, 28, 6, kWhite);
    c.line(56, 38, 92, 30, 10, kWhite);
}

std::shared_ptr<TextureData> musicIcon(bool on) {
    TextureCanvas c = iconBase(on ? kGreen : kRed);
    note(c);
    if (!on) slash(c);
    return c.build();
}

std::shared_ptr<TextureData> share() {
    TextureCanvas c = iconBase();
    Vec2 a{42, 64}, b{84, 40}, d{84, 88};
    // The lines go first so that the discs cover their ends.
    c.line(a.x, a.y, b.x, b.y, 6, kWhite);
    c.line(a.x, a.y, d.x, d.y, 6, kWhite);
    for (Vec2 p : {a, b, d}) c.circle(p.x, p.y, 12, kWhite);
    return c.build();
}

std::shared_ptr<TextureData> star() {
    TextureCanvas c = iconBase(kGold);
    Vec2 pts[10];
    // Ten outline points, 36 degrees apart, alternate between radius 40 for the tips and 17 for
    // the notches. Starting at minus 90 degrees puts the first tip straight up, at (64, 26); y
    // grows downward.
    for (int i = 0; i < 10; ++i) {
        const float a = -3.14159265f / 2 + float(i) * 3.14159265f / 5;
        const float r = i % 2 == 0 ? 40.0f : 17.0f;
        pts[i] = {64 + std::cos(a) * r, 66 + std::sin(a) * r};
    }
    // The outline is concave, so it is filled as a fan of ten triangles around the centre. The
    // remainder joins the last point back to pts[0]; without it the loop would read past the
    // array.
    for (int i = 0; i < 10; ++i) c.triangle({64, 66}, pts[i], pts[(i + 1) % 10], kGold);
    return c.build();
}

std::shared_ptr<TextureData> more() {
    TextureCanvas c = iconBase();
    // A step of 30 with tiles 24 wide leaves a gap of 6: the tiles cover 36 to 60 and 66 to 90 in
    // both directions.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) c.roundedRect(36 + x * 30, 36 + y * 30, 24, 24, 5, kWhite);
    return c.build();
}

std::shared_ptr<TextureData> info() {
    TextureCanvas c = iconBase();
    c.circle(64, 38, 8, kWhite);
    c.roundedRect(56, 54, 16, 44, 4, kWhite);
    return c.build();
}

std::shared_ptr<TextureData> privacy() {
    TextureCanvas c = iconBase();
    c.triangle({34, 36}, {94, 36}, {64, 104}, kWhite);
    c.rect(34, 30, 60, 10, kWhite);
    c.line(50, 62, 60, 74, 7, kGreen);
    c.line(60, 74, 80, 50, 7, kGreen);
    return c.build();
}

std::shared_ptr<TextureData> exitIcon() {
    TextureCanvas c = iconBase(kRed);
    c.roundedFrame(36, 30, 40, 68, 4, 7, kWhite);
    // The arrow's shaft starts inside the frame, which spans x 36 to 76, and crosses its right
    // side, so it must be drawn after the frame.
    c.line(60, 64, 100, 64, 8, kWhite);
    c.triangle({100, 50}, {100, 78}, {112, 64}, kWhite);
    return c.build();
}

std::shared_ptr<TextureData> back() {
    TextureCanvas c = iconBase();
    c.line(44, 64, 92, 64, 10, kWhite);
    c.triangle({30, 64}, {58, 40}, {58, 88}, kWhite);
    return c.build();
}

std::shared_ptr<TextureData> controls() {
    TextureCanvas c = iconBase();
    c.roundedRect(24, 46, 80, 40, 18, kWhite);
    // The two bars form the direction pad, both centred on (48, 65).
    c.rect(38, 62, 20, 6, Color{0.16f, 0.18f, 0.11f, 1});
    c.rect(45, 55, 6, 20, Color{0.16f, 0.18f, 0.11f, 1});
    c.circle(80, 60, 5, kRed);
    c.circle(90, 70, 5, kGreen);
    return c.build();
}

std::shared_ptr<TextureData> lock() {
    TextureCanvas c(128, 128);
    c.circle(64, 66, 58, Color{0, 0, 0, 0.5f});
    // The shackle starts as a whole ring reaching down to y 78. The body drawn later begins at y
    // 56 and hides the lower part, leaving an arch.
    c.ring(64, 50, 18, 28, kSand);
    c.rect(30, 50, 68, 8, Color::clear());
    c.roundedRect(32, 56, 64, 48, 8, kSand);
    c.circle(64, 74, 7, kDark);
    c.rect(61, 74, 6, 16, kDark);
    return c.build();
}

std::shared_ptr<TextureData> check() {
    TextureCanvas c(128, 128);
    c.circle(64, 64, 56, kGreen);
    c.ring(64, 64, 50, 56, kWhite);
    c.line(38, 66, 56, 84, 12, kWhite);
    c.line(56, 84, 92, 44, 12, kWhite);
    return c.build();
}

std::shared_ptr<TextureData> magnifier() {
    TextureCanvas c = iconBase();
    c.ring(56, 56, 20, 28, kWhite);
    // The handle starts about 28.3 pixels from the lens centre, right at the ring's outer radius
    // of 28, so it touches the rim without entering the glass.
    c.line(76, 76, 100, 100, 12, kWhite);
    return c.build();
}

std::shared_ptr<TextureData> selectionFrame() {
    TextureCanvas c(192, 128);
    c.roundedFrame(2, 2, 188, 124, 14, 7, kGold);
    // Inset by 9 pixels on all four sides (9 + 174 + 9 = 192), against 2 for the gold frame, so
    // the two stay concentric.
    c.roundedFrame(9, 9, 174, 110, 9, 2, Color{1, 1, 1, 0.6f});
    return c.build();
}

std::shared_ptr<TextureData> tick() {
    TextureCanvas c(64, 64);
    c.line(12, 34, 26, 48, 9, kGreen);
    c.line(26, 48, 54, 16, 9, kGreen);
    return c.build();
}

// ---- mission pictures ---------------------------------------------------------------------------

struct Look {
    Color skyTop, skyLow, far, near, ground;
    // The levels add up: each one also draws everything of the levels below it, so a camp has the
    // tower and the houses too.
    int buildings;  // 0 none, 1 a post, 2 a village, 3 a camp
};

Look lookOf(int mission) {
    switch (mission) {
        case 1: return {{0.36f, 0.55f, 0.78f, 1}, {0.85f, 0.80f, 0.64f, 1}, {0.62f, 0.55f, 0.42f, 1}, {0.74f, 0.62f, 0.42f, 1}, {0.80f, 0.68f, 0.46f, 1}, 1};
        case 2: return {{0.42f, 0.60f, 0.80f, 1}, {0.90f, 0.84f, 0.70f, 1}, {0.58f, 0.50f, 0.38f, 1}, {0.66f, 0.56f, 0.38f, 1}, {0.55f, 0.50f, 0.40f, 1}, 0};
        case 3: return {{0.30f, 0.48f, 0.70f, 1}, {0.95f, 0.78f, 0.55f, 1}, {0.50f, 0.46f, 0.36f, 1}, {0.62f, 0.52f, 0.36f, 1}, {0.70f, 0.58f, 0.40f, 1}, 2};
        case 4: return {{0.50f, 0.62f, 0.74f, 1}, {0.80f, 0.82f, 0.80f, 1}, {0.40f, 0.48f, 0.36f, 1}, {0.34f, 0.44f, 0.28f, 1}, {0.38f, 0.46f, 0.30f, 1}, 3};
        case 5: return {{0.38f, 0.50f, 0.66f, 1}, {0.78f, 0.76f, 0.72f, 1}, {0.46f, 0.44f, 0.44f, 1}, {0.52f, 0.48f, 0.40f, 1}, {0.60f, 0.54f, 0.44f, 1}, 3};
        case 6: return {{0.14f, 0.16f, 0.32f, 1}, {0.58f, 0.36f, 0.30f, 1}, {0.24f, 0.22f, 0.26f, 1}, {0.30f, 0.26f, 0.22f, 1}, {0.36f, 0.30f, 0.24f, 1}, 2};
        case 7: return {{0.30f, 0.34f, 0.40f, 1}, {0.70f, 0.66f, 0.60f, 1}, {0.40f, 0.40f, 0.40f, 1}, {0.46f, 0.44f, 0.40f, 1}, {0.52f, 0.50f, 0.46f, 1}, 3};
        case 8: return {{0.40f, 0.58f, 0.76f, 1}, {0.86f, 0.86f, 0.78f, 1}, {0.36f, 0.46f, 0.30f, 1}, {0.44f, 0.52f, 0.30f, 1}, {0.50f, 0.56f, 0.34f, 1}, 2};
        // Serves mission 9, and any number without its own case.
        default: return {{0.60f, 0.42f, 0.34f, 1}, {0.96f, 0.74f, 0.46f, 1}, {0.56f, 0.42f, 0.32f, 1}, {0.70f, 0.54f, 0.36f, 1}, {0.78f, 0.62f, 0.42f, 1}, 1};
    }
}

// Fills everything from a wavy line down to the bottom edge, in columns 2 pixels wide. The sine
// weights 0.6 and 0.4 add up to 1, so the line stays within base plus or minus amp: base 96 and
// amp 18 give y 78 to 114. freq is in radians over the full width, and the second wave's different
// rate and phase keep the outline from looking regular.
void ridge(TextureCanvas& c, float base, float amp, float freq, float phase, Color col) {
    const int w = c.width(), h = c.height();
    for (int x = 0; x < w; x += 2) {
        const float t = float(x) / float(w);
        const float y = base + amp * (0.6f * std::sin(t * freq + phase) + 0.4f * std::sin(t * freq * 2.7f + phase * 1.9f));
        c.rect(float(x), y, 2, float(h) - y, col);
    }
}

std::shared_ptr<TextureData> missionPicture(int mission) {
    const int w = 384, h = 216;
    const Look l = lookOf(mission);
    TextureCanvas c(w, h);
    c.verticalGradient(l.skyTop, l.skyLow);
    // Shifts the waves by mission number, so each picture gets its own skyline and the same one
    // every time.
    const float phase = float(mission) * 1.3f;
    // Painted from back to front, since each layer covers the one before it down to the bottom.
    // The near ridge lies between y 116 and 140, so the ground strip from y 160 never hides its
    // crest.
    ridge(c, 96, 18, 7, phase, l.far);
    ridge(c, 128, 12, 11, phase * 0.7f, l.near);
    c.rect(0, 160, float(w), 56, l.ground);
    // Buildings and tents sit on the near ridge, dark against the ground.
    const Color wall{0.22f, 0.20f, 0.17f, 1};
    if (l.buildings >= 1) {
        c.rect(240, 112, 10, 52, wall);  // a watch tower
        c.rect(232, 104, 26, 12, wall);
    }
    // Odd houses start 6 pixels higher and are 6 pixels taller (134 + 30 against 140 + 24), so all
    // of them stand on the same line, y 164, as do the tower and the tents.
    if (l.buildings >= 2)
        for (int i = 0; i < 4; ++i) c.rect(40.0f + float(i) * 34, 140.0f - float(i % 2) * 6, 28, 24.0f + float(i % 2) * 6, wall);
    if (l.buildings >= 3)
        for (int i = 0; i < 3; ++i) c.triangle({280.0f + float(i) * 30, 164}, {304.0f + float(i) * 30, 164}, {292.0f + float(i) * 30, 146}, {0.30f, 0.34f, 0.22f, 1});
    if (mission == 2)  // the convoy's road and trucks
        for (int i = 0; i < 3; ++i) c.roundedRect(80.0f + float(i) * 70, 168, 46, 18, 3, wall);
    // One post every 16 pixels across the width, from y 150 to 170, so the fence straddles the
    // ground's upper edge at 160.
    if (mission == 9)  // the border fence
        for (int x = 0; x < w; x += 16) c.rect(float(x), 150, 3, 20, wall);
    // Applied last so that the grain covers every layer. The second argument differs per mission:
    // 78 for mission 1, 86 for mission 9.
    c.noise(0.035f, 77u + std::uint32_t(mission));
    return c.build();
}

using Maker = std::shared_ptr<TextureData> (*)();
// The table is a local static, built on the first call, so it is ready when the registration below
// asks for it during static initialisation. The small lambdas fix the on or off argument and
// capture nothing, as Maker is a plain function pointer.
const std::map<std::string, Maker>& makers() {
    static const std::map<std::string, Maker> m = {
        {"icon_settings", gear},
        {"icon_sound_on", [] { return soundIcon(true); }},
        {"icon_sound_off", [] { return soundIcon(false); }},
        {"icon_music_on", [] { return musicIcon(true); }},
        {"icon_music_off", [] { return musicIcon(false); }},
        {"icon_share", share},
        {"icon_star", star},
        {"icon_more", more},
        {"icon_info", info},
        {"icon_privacy", privacy},
        {"icon_exit", exitIcon},
        {"icon_back", back},
        {"icon_controls", controls},
        {"icon_lock", lock},
        {"icon_cleared", check},
        {"icon_magnifier", magnifier},
        {"tick", tick},
        {"selection_frame", selectionFrame},
    };
    return m;
}

const bool registered = [] {
    // The maker's pointer is copied into the stored function, which therefore does not refer back
    // to the table entry.
    for (const auto& recipe : makers())
        eng::assets::registerTexture(recipe.first, [make = recipe.second](const std::string&) { return make(); });
    // One function serves all the mission pictures and reads the number from the name it is given:
    // "mission_picture:7" skips the 16 characters of the prefix and yields 7. The name must be at
    // least as long as the prefix. atoi gives 0 when no digits follow, so such names get a null
    // texture, like numbers outside 1 to 9.
    eng::assets::registerTexture("mission_picture:", [](const std::string& name) -> std::shared_ptr<TextureData> {
        const int n = std::atoi(name.c_str() + std::string("mission_picture:").size());
        if (n < 1 || n > 9) return nullptr;
        return missionPicture(n);
    });
    return true;
}();

}  // namespace
}  // namespace game::art
