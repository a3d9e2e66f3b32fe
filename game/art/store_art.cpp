// The store's generated art: the 3D models turning on the store's stand (five rifles, five
// armour vests, health-kit cases, ammunition boxes and coin stacks), the cards behind them, and
// the store's small sprites (stars, lock, banknote).
//   meshes:   "rifle_0".."rifle_4" (the same rifles along +z, as the player holds them),
//             "store_rifle_0".."store_rifle_4", "store_vest_0".."store_vest_4", "store_kit_0".."store_kit_2",
//             "store_ammo_0".."store_ammo_2", "store_coins_0".."store_coins_2", "store_card"
//   textures: "store_card_weapons", "store_card_armour", "store_card_kits", "store_card_bullets",
//             "store_card_coins", "star_on", "star_off", "icon_lock", "icon_cash"
// Models stand centred on the origin, about a metre across, facing +z.
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/data/assets.h"
#include "engine/render/mesh_builder.h"
#include "game/art/shape_kit.h"
#include "engine/render/texture_builder.h"

namespace game::art {

namespace {

using namespace kit;

using eng::Color;
using eng::MeshData;
using eng::Quat;
using eng::TextureData;
using eng::Vec2;
using eng::Vec3;
using eng::mesh::MeshBuilder;
namespace mesh = eng::mesh;
using eng::tex::TextureCanvas;

constexpr Color kGunMetal{0.16f, 0.16f, 0.17f};
constexpr Color kGunMetalLight{0.32f, 0.33f, 0.35f};
constexpr Color kWalnut{0.45f, 0.28f, 0.15f};
constexpr Color kOliveStock{0.33f, 0.36f, 0.22f};
constexpr Color kDesertTan{0.72f, 0.62f, 0.44f};
constexpr Color kLens{0.25f, 0.45f, 0.60f};
// Brass and copper hold the same values as kBrass and kCopper in textures.cpp, so the modelled
// cartridges match the bullet icon as long as both pairs change together.
constexpr Color kBrassC{0.85f, 0.66f, 0.30f};
constexpr Color kCopperC{0.74f, 0.42f, 0.24f};
constexpr Color kGoldC{0.95f, 0.76f, 0.22f};
constexpr Color kGoldDarkC{0.70f, 0.50f, 0.12f};
constexpr Color kRedC{0.78f, 0.12f, 0.10f};
constexpr Color kWhiteC{0.95f, 0.95f, 0.93f};
constexpr Color kAmmoGreen{0.30f, 0.36f, 0.22f};


// Rifles grow from a plain bolt-action to a heavy long-range rifle: longer barrels, bigger
// scopes, bipods and muzzle brakes. Drawn along +x so the stand shows them side on.
MeshData rifle(int n) {
    MeshBuilder b;
    // Rifles 2 and 4 have no branch of their own and fall through to the light gunmetal stock.
    const Color stock = n == 0 ? kWalnut : n == 1 ? kOliveStock : n == 3 ? kDesertTan : kGunMetalLight;
    const float barrel = 0.45f + 0.08f * n;
    const float scopeR = 0.022f + 0.004f * n;
    const float scopeL = 0.26f + 0.04f * n;
    box(b, {0.05f, 0.02f, 0}, {0.42f, 0.09f, 0.06f}, kGunMetal);                        // receiver
    // The barrel's centre moves with its length so that its rear end stays at x = 0.26, the front
    // face of the receiver (0.05 + 0.42 / 2). Growth therefore goes forward only: the muzzle is at
    // 0.71 for n = 0 and at 1.03 for n = 4.
    b.add(mesh::cylinder(0.014f + 0.002f * n, barrel, 8, kGunMetal), {0.26f + barrel / 2, 0.04f, 0}, rotZ(90));
    box(b, {-0.34f, -0.02f, 0}, {0.36f, 0.12f + 0.01f * n, 0.055f}, stock);            // stock
    box(b, {-0.06f, -0.09f, 0}, {0.05f, 0.11f, 0.04f}, stock, rotZ(-15));               // grip
    box(b, {0.1f, -0.08f, 0}, {0.07f, 0.12f + 0.02f * n, 0.045f}, kGunMetal, rotZ(8));   // magazine
    // Adding scopeR to the height keeps the underside of the tube at y = 0.11 for each radius, so
    // a fatter scope grows upwards and not into the receiver.
    b.add(mesh::cylinder(scopeR, scopeL, 10, kGunMetal), {0.06f, 0.11f + scopeR, 0}, rotZ(90));
    b.add(mesh::cylinder(scopeR * 1.35f, 0.05f, 10, kGunMetal), {0.06f + scopeL / 2, 0.11f + scopeR, 0}, rotZ(90));
    // The lens is centred 0.03 past the tube's end while the bell reaches only 0.025 past it. The
    // glass thus sticks out in front of the bell; moved further back it would be hidden inside.
    b.add(mesh::cylinder(scopeR * 1.1f, 0.012f, 10, kLens), {0.06f + scopeL / 2 + 0.03f, 0.11f + scopeR, 0}, rotZ(90));
    box(b, {0.02f, 0.08f, 0}, {0.03f, 0.05f, 0.03f}, kGunMetal);                         // scope rings
    box(b, {0.14f, 0.08f, 0}, {0.03f, 0.05f, 0.03f}, kGunMetal);
    if (n >= 2) {  // muzzle brake
        // The brake is 0.08 long and centred 0.03 beyond the muzzle, so it overlaps the barrel by
        // 0.01 and leaves no gap at any barrel length.
        b.add(mesh::cylinder(0.028f, 0.08f, 8, kGunMetalLight), {0.26f + barrel + 0.03f, 0.04f, 0}, rotZ(90));
    }
    if (n >= 3) {  // bipod
        box(b, {0.4f, -0.1f, 0.04f}, {0.02f, 0.26f, 0.02f}, kGunMetal, rotX(18));
        box(b, {0.4f, -0.1f, -0.04f}, {0.02f, 0.26f, 0.02f}, kGunMetal, rotX(-18));
    }
    // At n = 4 the stock is 0.16 high and its top lies at y = 0.06, the centre of this box, so the
    // lower half of the rest is sunk into the stock.
    if (n >= 4) box(b, {-0.46f, 0.06f, 0}, {0.12f, 0.05f, 0.05f}, kGunMetal);            // cheek rest
    return b.build();
}

// Vests: more plates and darker, heavier cloth as the armour improves.
MeshData vest(int n) {
    // One cloth colour for each vest; n indexes this table directly, so it must stay within 0 to
    // 4. Another vest needs a new entry here as well as a longer loop in registerStoreArt.
    static const Color cloth[5] = {{0.55f, 0.50f, 0.36f}, {0.38f, 0.41f, 0.26f}, {0.30f, 0.33f, 0.36f},
                                   {0.22f, 0.24f, 0.20f}, {0.14f, 0.14f, 0.16f}};
    const Color c = cloth[n];
    const Color plate{c.r * 0.75f, c.g * 0.75f, c.b * 0.75f};
    MeshBuilder b;
    box(b, {0, 0.05f, 0}, {0.5f, 0.62f, 0.22f}, c);                                      // body
    box(b, {-0.17f, 0.42f, 0}, {0.12f, 0.14f, 0.2f}, c);                                 // shoulders
    box(b, {0.17f, 0.42f, 0}, {0.12f, 0.14f, 0.2f}, c);
    // The opening is a dark block resting on the body between the shoulders, not a hole in the
    // mesh.
    box(b, {0, 0.4f, 0.02f}, {0.2f, 0.08f, 0.2f}, Color{0.1f, 0.1f, 0.1f});              // neck opening
    const int plates = 1 + n;
    // Rows are 0.14 apart and 0.11 high, which leaves 0.03 of cloth showing between them. The cap
    // of four keeps them on the body: the fourth ends at y = -0.235 and the body at -0.26, while a
    // fifth would hang below it. Vests 3 and 4 thus share four rows, and vest 4 gets the groin
    // plate instead.
    for (int i = 0; i < plates && i < 4; ++i)
        box(b, {0, 0.24f - i * 0.14f, 0.12f}, {0.38f, 0.11f, 0.03f}, plate);
    if (n >= 4) box(b, {0, -0.33f, 0.02f}, {0.46f, 0.12f, 0.24f}, plate);                 // groin plate
    // The pouches reach z = 0.145, slightly in front of the plates at 0.135, so they cover the
    // plate ends they overlap without the two front faces coinciding.
    for (int s : {-1, 1}) box(b, {0.2f * s, -0.05f, 0.12f}, {0.08f, 0.14f, 0.05f}, plate); // pouches
    return b.build();
}

MeshData kit(int n) {
    // One factor scales the whole case: 0.75, 0.9 and 1.05 for n = 0, 1 and 2. Only the thickness
    // of the cross stays fixed.
    const float s = 0.75f + 0.15f * n;
    MeshBuilder b;
    box(b, {0, 0, 0}, {0.6f * s, 0.42f * s, 0.26f * s}, kWhiteC);
    box(b, {0, 0.23f * s, 0}, {0.2f * s, 0.06f * s, 0.06f * s}, Color{0.3f, 0.3f, 0.3f}); // handle
    // The case's front face is at 0.13 * s, so the cross is centred just ahead of it. Its two bars
    // share a depth and a colour, which hides their overlap in the middle.
    box(b, {0, 0, 0.135f * s}, {0.28f * s, 0.08f * s, 0.01f}, kRedC);                      // cross
    box(b, {0, 0, 0.135f * s}, {0.08f * s, 0.28f * s, 0.01f}, kRedC);
    return b.build();
}

MeshData ammo(int n) {
    MeshBuilder b;
    // Gives 3, 5 or 7 cartridges. At seven the spacing is 0.44 / 6, about 0.073, still wider than
    // a cartridge's 0.05.
    const int rows = 3 + 2 * n;
    box(b, {0, -0.12f, 0}, {0.55f, 0.22f, 0.3f}, kAmmoGreen);                              // open box
    for (int i = 0; i < rows; ++i) {
        // Spreads the cartridges evenly from -0.22 to 0.22, inside the box's half width of 0.275.
        // The test for a single one avoids dividing by zero and would put it in the middle.
        float x = -0.22f + 0.44f * (rows == 1 ? 0.5f : float(i) / float(rows - 1));
        // The box is solid with its top at y = -0.01; the cases start at -0.06, so they look as if
        // they stand inside it.
        b.add(mesh::cylinder(0.025f, 0.22f, 8, kBrassC), {x, 0.05f, 0});
        // The cone's base meets the top of the case at y = 0.16, and both use radius 0.025, so a
        // change to one part must be carried to the other.
        b.add(mesh::cone(0.025f, 0.07f, 8, kCopperC), {x, 0.195f, 0});
    }
    box(b, {0, -0.05f, 0.155f}, {0.3f, 0.06f, 0.01f}, Color{0.85f, 0.8f, 0.4f});            // label
    return b.build();
}

MeshData coins(int n) {
    MeshBuilder b;
    const int stacks = 1 + n;
    for (int st = 0; st < stacks; ++st) {
        // Centres the row of stacks on x = 0: three stacks stand at -0.2, 0 and 0.2. Coins are
        // 0.18 across, so neighbours stay 0.02 apart.
        float x = (st - (stacks - 1) / 2.0f) * 0.2f;
        // Each stack is one coin lower than the one to its left: 4 for n = 0, 7 and 6 for n = 1,
        // then 10, 9 and 8 for n = 2.
        int h = 4 + 3 * n - st;
        for (int i = 0; i < h; ++i)
            b.add(mesh::cylinder(0.09f, 0.028f, 14, i % 2 ? kGoldC : kGoldDarkC), {x, -0.2f + i * 0.03f, 0});
    }
    // One coin standing in front of the stacks.
    b.add(mesh::cylinder(0.1f, 0.025f, 16, kGoldC), {0, -0.1f, 0.16f}, rotX(80));
    return b.build();
}

// The item card: a flat panel facing -z (towards the store camera).
MeshData card() {
    MeshBuilder b;
    // The quarter turn about x stands the sheet upright and gives it its facing; the opposite sign
    // would turn it to +z.
    b.add(mesh::plane(1.4f, 1.05f, Color::white()), {0, 0, 0}, rotX(-90));
    return b.build();
}

// ---- textures ------------------------------------------------------------------------------------

std::shared_ptr<TextureData> cardTexture(Color centre, Color edge, Color rim) {
    TextureCanvas c(256, 176);
    // The corners are about 155 pixels from the centre, just beyond the gradient's radius of 150,
    // so this fill gives them the edge colour.
    c.fill(edge);
    c.radialGradient(128, 88, 150, centre, edge);
    for (int i = 0; i < 9; ++i) c.line(0, 10 + i * 20.0f, 256, 10 + i * 20.0f, 1, Color{1, 1, 1, 0.05f});
    c.roundedFrame(3, 3, 250, 170, 16, 4, rim);
    return c.build();
}

std::shared_ptr<TextureData> star(bool on) {
    TextureCanvas c(64, 64);
    const Color fill = on ? Color{0.98f, 0.80f, 0.22f, 1} : Color{0.3f, 0.3f, 0.28f, 0.9f};
    for (int i = 0; i < 5; ++i) {
        // Rows count downwards, so starting at minus a quarter turn puts the first tip at the top,
        // at (32, 5). The other tips follow every 72 degrees.
        float a0 = -eng::kPi / 2 + i * 2 * eng::kPi / 5;
        Vec2 tip{32 + std::cos(a0) * 29, 34 + std::sin(a0) * 29};
        // 0.63 radians is about half of the 72 degree step, so neighbouring points meet in a
        // shared notch 12 pixels from the centre.
        Vec2 l{32 + std::cos(a0 - 0.63f) * 12, 34 + std::sin(a0 - 0.63f) * 12};
        Vec2 r{32 + std::cos(a0 + 0.63f) * 12, 34 + std::sin(a0 + 0.63f) * 12};
        c.triangle(tip, l, r, fill);
    }
    // The triangles leave the middle open; a disc of radius 13 fills it and just covers the
    // notches at 12.
    c.circle(32, 34, 13, fill);
    return c.build();
}

std::shared_ptr<TextureData> lock() {
    TextureCanvas c(96, 96);
    c.ring(48, 38, 16, 25, Color{0.8f, 0.8f, 0.78f, 1});
    // Drawn after the ring so that the body hides its lower half and only the arch of the shackle
    // shows.
    c.roundedRect(18, 40, 60, 46, 8, Color{0.85f, 0.68f, 0.25f, 1});
    c.circle(48, 58, 7, Color{0.2f, 0.15f, 0.05f, 1});
    c.rect(45, 60, 6, 14, Color{0.2f, 0.15f, 0.05f, 1});
    return c.build();
}

std::shared_ptr<TextureData> cash() {
    TextureCanvas c(128, 128);
    c.roundedRect(10, 34, 108, 60, 8, Color{0.30f, 0.58f, 0.32f, 1});
    c.roundedFrame(16, 40, 96, 48, 6, 3, Color{0.75f, 0.9f, 0.7f, 1});
    c.circle(64, 64, 15, Color{0.75f, 0.9f, 0.7f, 1});
    // Painting the note's own green over the pale disc leaves a ring five pixels wide.
    c.circle(64, 64, 10, Color{0.30f, 0.58f, 0.32f, 1});
    return c.build();
}

bool registerStoreArt() {
    for (int n = 0; n < 5; ++n) {
        // Capturing n by value gives each recipe its own number, which still holds if the recipe
        // runs after the loop has ended.
        eng::assets::registerMesh("store_rifle_" + std::to_string(n),
                                  [n](const std::string&) { return std::make_shared<MeshData>(rifle(n)); });
        eng::assets::registerMesh("rifle_" + std::to_string(n), [n](const std::string&) {
            MeshBuilder b;
            // The held rifle is the store model turned, not a second design, so an edit to rifle()
            // changes both.
            b.add(rifle(n), {0, 0, 0}, Quat::euler(0, -90, 0));  // barrel from +x to +z
            return std::make_shared<MeshData>(b.build());
        });
        eng::assets::registerMesh("store_vest_" + std::to_string(n),
                                  [n](const std::string&) { return std::make_shared<MeshData>(vest(n)); });
    }
    for (int n = 0; n < 3; ++n) {
        eng::assets::registerMesh("store_kit_" + std::to_string(n),
                                  [n](const std::string&) { return std::make_shared<MeshData>(kit(n)); });
        eng::assets::registerMesh("store_ammo_" + std::to_string(n),
                                  [n](const std::string&) { return std::make_shared<MeshData>(ammo(n)); });
        eng::assets::registerMesh("store_coins_" + std::to_string(n),
                                  [n](const std::string&) { return std::make_shared<MeshData>(coins(n)); });
    }
    eng::assets::registerMesh("store_card", [](const std::string&) { return std::make_shared<MeshData>(card()); });
    const std::map<std::string, std::function<std::shared_ptr<TextureData>()>> textures = {
        {"store_card_weapons", [] { return cardTexture({0.32f, 0.34f, 0.30f, 1}, {0.10f, 0.11f, 0.10f, 1}, {0.8f, 0.7f, 0.45f, 1}); }},
        {"store_card_armour", [] { return cardTexture({0.28f, 0.32f, 0.36f, 1}, {0.08f, 0.10f, 0.12f, 1}, {0.7f, 0.75f, 0.8f, 1}); }},
        {"store_card_kits", [] { return cardTexture({0.40f, 0.22f, 0.20f, 1}, {0.12f, 0.06f, 0.06f, 1}, {0.9f, 0.6f, 0.55f, 1}); }},
        {"store_card_bullets", [] { return cardTexture({0.38f, 0.33f, 0.20f, 1}, {0.12f, 0.10f, 0.05f, 1}, {0.9f, 0.75f, 0.4f, 1}); }},
        {"store_card_coins", [] { return cardTexture({0.42f, 0.36f, 0.14f, 1}, {0.14f, 0.11f, 0.03f, 1}, {1.0f, 0.85f, 0.35f, 1}); }},
        {"star_on", [] { return star(true); }},
        {"star_off", [] { return star(false); }},
        {"icon_lock", lock},
        {"icon_cash", cash},
    };
    // The recipe is copied into the lambda because the map is local and is gone once this function
    // returns.
    for (const auto& recipe : textures)
        eng::assets::registerTexture(recipe.first, [make = recipe.second](const std::string&) { return make(); });
    return true;
}

// Initialising this constant is what runs the registration, during static initialisation, so
// registerStoreArt must not lean on objects that other source files build at that stage.
[[maybe_unused]] const bool registered = registerStoreArt();

}  // namespace

}  // namespace game::art
