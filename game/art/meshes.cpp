/*
 * Builds the game's 3D models in code and registers each one by name with the engine's asset
 * system. A table pairs names with maker functions, and each maker assembles boxes, cylinders and
 * other primitives in a MeshBuilder and returns the finished mesh. Terrain goes another way: the
 * name itself seeds a height function, so the same name gives the same ground each time.
 * Registration runs during static initialisation, so the names are in place before main starts.
 * The soldier is the exception to one mesh per model: its parts are separate meshes, joined into a
 * tree of objects so that the limbs can turn on their own.
 */
#include "game/art/meshes.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/render/mesh_builder.h"
#include "game/art/shape_kit.h"
#include "engine/render/mesh_renderer.h"

namespace game::art {

using eng::Color;
using eng::MeshData;
using eng::Quat;
using eng::Vec3;
using eng::mesh::MeshBuilder;
namespace mesh = eng::mesh;

namespace {

using namespace kit;

// ---- palette: sun-bleached desert town, military olive and khaki -------------------------
constexpr Color kSand{0.87f, 0.75f, 0.53f};
// The darker end of the sand mix in makeTerrain, with kSand as the light end. Changing either
// shifts the ground of each terrain that isn't snow.
constexpr Color kSandDark{0.76f, 0.62f, 0.42f};
constexpr Color kRock{0.58f, 0.47f, 0.37f};
constexpr Color kPlaster{0.86f, 0.79f, 0.66f};
constexpr Color kPlasterWarm{0.80f, 0.66f, 0.50f};
constexpr Color kStone{0.70f, 0.63f, 0.53f};
constexpr Color kWindow{0.16f, 0.15f, 0.15f};
constexpr Color kDoor{0.42f, 0.27f, 0.16f};
constexpr Color kWood{0.60f, 0.43f, 0.25f};
constexpr Color kWoodDark{0.42f, 0.29f, 0.17f};
constexpr Color kSkin{0.78f, 0.58f, 0.43f};
constexpr Color kBoot{0.22f, 0.18f, 0.14f};
constexpr Color kTankSilver{0.82f, 0.83f, 0.82f};
constexpr Color kRed{0.68f, 0.16f, 0.12f};
constexpr Color kPalm{0.33f, 0.47f, 0.20f};
constexpr Color kPalmDark{0.25f, 0.37f, 0.16f};
constexpr Color kTrunk{0.50f, 0.38f, 0.25f};
constexpr Color kBurlap{0.70f, 0.62f, 0.44f};
constexpr Color kNavy{0.45f, 0.50f, 0.55f};
constexpr Color kJetGrey{0.55f, 0.58f, 0.60f};



/// A wheel turning about x, centred at `centre`.
void wheel(MeshBuilder& b, Vec3 centre, float radius, float width) {
    // The cylinder's axis is y as built, so the quarter turn about z lays it along x, the axle.
    b.add(mesh::cylinder(radius, width, 10, kTyre), centre, rotZ(90));
    // The hub is 5% wider than the tyre, so its end faces stand just outside the tyre's instead of
    // sharing their plane and flickering.
    b.add(mesh::cylinder(radius * 0.5f, width * 1.05f, 6, kSteel), centre, rotZ(90));
}

// 32-bit FNV-1a: xor the byte in, then multiply, with unsigned wrap-around intended. Terrain shape
// depends on this value, so any change to the hash reshapes every named terrain.
std::uint32_t hashName(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Gives a lattice point a repeatable value from 0 to 1, both ends included. Negative coordinates
// are fine, since the cast to unsigned wraps in a defined way.
float hash01(int x, int z, std::uint32_t seed) {
    std::uint32_t h = seed ^ (std::uint32_t(x) * 374761393u) ^ (std::uint32_t(z) * 668265263u);
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 24 bits because a float holds integers of that size exactly, so the division can't
    // round to a result above 1.
    return float((h ^ (h >> 16)) & 0xffffff) / float(0xffffff);
}

// Smooth value noise on a lattice of `cell` metres.
float valueNoise(float x, float z, float cell, std::uint32_t seed) {
    float fx = x / cell, fz = z / cell;
    // Floor, not a plain cast, which would round towards zero. At x = -1 with cell 22, fx is about
    // -0.045: floor gives lattice index -1 and a fraction of 0.955, where a cast would give index
    // 0 and a negative fraction.
    int ix = int(std::floor(fx)), iz = int(std::floor(fz));
    float tx = fx - ix, tz = fz - iz;
    // The smoothing curve has zero slope at 0 and 1, so neighbouring cells meet without a crease
    // along the lattice lines.
    tx = tx * tx * (3 - 2 * tx);
    tz = tz * tz * (3 - 2 * tz);
    float a = hash01(ix, iz, seed), b = hash01(ix + 1, iz, seed);
    float c = hash01(ix, iz + 1, seed), d = hash01(ix + 1, iz + 1, seed);
    // Blends along x on both z edges, then along z. Each step mixes values from 0 to 1 with a
    // weight from 0 to 1, so the noise stays in that range.
    return eng::lerpUnclamped(eng::lerpUnclamped(a, b, tx), eng::lerpUnclamped(c, d, tx), tz);
}

// ---- terrain ------------------------------------------------------------------------------

constexpr int kTerrainSamples = 97;

// Samples terrainHeight on a square grid centred on the origin and colours the result by slope,
// height and a patchy noise.
std::shared_ptr<MeshData> makeTerrain(const std::string& name) {
    // "terrain:level1" becomes "level1". Without a colon, find returns npos, npos + 1 wraps to 0,
    // and the whole name is the key.
    std::string key = name.substr(name.find(':') + 1);
    int n = kTerrainSamples;
    // 97 samples span 96 cells, so the divisor is n - 1 and the last sample falls on the far edge
    // at +half.
    float cell = kTerrainSize / float(n - 1);
    std::vector<float> h(std::size_t(n) * n);
    float half = kTerrainSize * 0.5f;
    // Rows run along z and columns along x, so the sample for (i, k) is at k * n + i.
    for (int k = 0; k < n; ++k)
        for (int i = 0; i < n; ++i) h[std::size_t(k) * n + i] = terrainHeight(key, -half + i * cell, -half + k * cell);
    // The extra xor gives the colour patches a different seed from the heights, so they don't
    // follow the lattice values that shape the dunes.
    std::uint32_t seed = hashName(key) ^ 0x51ed27u;
    // A name starting with "snow" gives a snowfield over grey rock instead of the desert's sand.
    const bool snow = key.rfind("snow", 0) == 0;
    const Color light = snow ? Color{0.93f, 0.95f, 0.98f} : kSand;
    const Color dark = snow ? Color{0.80f, 0.84f, 0.90f} : kSandDark;
    const Color rock = snow ? Color{0.45f, 0.45f, 0.47f} : kRock;
    const Color crest = snow ? Color{1.0f, 1.0f, 1.0f} : Color{0.92f, 0.84f, 0.65f};
    // Captures by value, so the function holds its own copies of the seed and colours. The order
    // of the blends matters: rock replaces sand on slopes first, and the crest tint then goes over
    // both.
    auto colour = [seed, light, dark, rock, crest](Vec3 p, Vec3 nrm) {
        // 0 on level ground and 1 on a vertical face, given a unit normal.
        float steep = 1 - nrm.y;
        // One value for each 2.5 m square (1 / 0.4). The next line maps it to a mix between 0.25
        // and 0.75, so neither ground colour appears pure.
        float v = hash01(int(std::floor(p.x * 0.4f)), int(std::floor(p.z * 0.4f)), seed);
        Color c = eng::lerp(light, dark, 0.25f + 0.5f * v);
        // Rock starts at a steepness of 0.12, a slope of about 28 degrees, and is complete at
        // 0.32, about 47 degrees.
        c = eng::lerp(c, rock, eng::clamp01((steep - 0.12f) * 5));
        float hi = eng::clamp01(p.y / 14);  // crests bleached lighter
        return eng::lerp(c, crest, hi * 0.35f);
    };
    return std::make_shared<MeshData>(mesh::terrain(h, n, n, cell, colour));
}

// ---- buildings and props --------------------------------------------------------------------

// Windows and a door on the four walls of a block, `floors` high.
void facade(MeshBuilder& b, Vec3 size, int floors, float floorH, bool door) {
    // Sides 0 and 1 are the walls at -z and +z, and 2 and 3 those at -x and +x. The door goes on
    // side 0.
    float hx = size.x * 0.5f, hz = size.z * 0.5f;
    for (int f = 0; f < floors; ++f) {
        float y = floorH * f + floorH * 0.55f;
        for (int side = 0; side < 4; ++side) {
            float span = (side < 2 ? size.x : size.z);
            // About one window for every 3.2 m of wall, rounded down, and at least one on a narrow
            // wall.
            int count = std::max(1, int(span / 3.2f));
            for (int w = 0; w < count; ++w) {
                // Centres each window in an equal share of the wall. A 10 m wall gets 3, at -3.33,
                // 0 and 3.33; on the ground floor of the door side the middle one is skipped,
                // because the door stands there.
                float t = (w + 0.5f) / count * span - span * 0.5f;
                if (door && f == 0 && side == 0 && w == count / 2) continue;
                // A dark pane just off the wall: two triangles where a box would take twelve
                // (its sides are a few centimetres, under a pixel from anywhere a sniper sees it).
                const float off = 0.06f, ww = 0.55f, wh = 0.65f;
                // The pane's centre and its half-width vector along the wall. Each branch below
                // sets both with a comma expression, so the two assignments belong to the same
                // condition.
                Vec3 c, along;
                if (side == 0) c = {t, y, -hz - off}, along = {ww, 0, 0};
                else if (side == 1) c = {t, y, hz + off}, along = {ww, 0, 0};
                else if (side == 2) c = {-hx - off, y, t}, along = {0, 0, ww};
                else c = {hx + off, y, t}, along = {0, 0, ww};
                const Vec3 up{0, wh, 0};
                // The same corner order winds one way on a wall and the other way on the wall
                // opposite. The point on the block's axis at pane height tells the builder which
                // side is inward.
                b.quadAwayFrom({0, y, 0}, c - along - up, c - along + up, c + along + up, c + along - up, kWindow);
            }
        }
    }
    if (door) box(b, {0, 1.1f, -hz - 0.04f}, {1.4f, 2.2f, 0.12f}, kDoor);
}

// Builds a block with its base centred on the origin and the door towards -z. `floors` must be at
// least 1, as it divides the height.
MeshData building(Vec3 size, int floors, Color wall) {
    MeshBuilder b;
    float floorH = size.y / floors;
    box(b, {0, size.y * 0.5f, 0}, size, wall);
    b.occluder({0, size.y * 0.5f, 0}, size);  // the block hides what stands behind it
    facade(b, size, floors, floorH, true);
    // Parapet round the flat roof, and a plinth that hides the seam with uneven ground.
    float t = 0.3f, ph = 0.7f;
    // Each parapet strip is set in by half its thickness, so its outer face is flush with the wall
    // below.
    box(b, {0, size.y + ph * 0.5f, -size.z * 0.5f + t * 0.5f}, {size.x, ph, t}, wall);
    box(b, {0, size.y + ph * 0.5f, size.z * 0.5f - t * 0.5f}, {size.x, ph, t}, wall);
    box(b, {-size.x * 0.5f + t * 0.5f, size.y + ph * 0.5f, 0}, {t, ph, size.z}, wall);
    box(b, {size.x * 0.5f - t * 0.5f, size.y + ph * 0.5f, 0}, {t, ph, size.z}, wall);
    // Runs from 0.2 m below ground to 0.6 m above and sticks out 0.15 m on each side, so a small
    // dip in the ground doesn't show a gap.
    box(b, {0, 0.2f, 0}, {size.x + 0.3f, 0.8f, size.z + 0.3f}, kStone);
    // Ledges between floors.
    for (int f = 1; f < floors; ++f) box(b, {0, floorH * f, 0}, {size.x + 0.2f, 0.18f, size.z + 0.2f}, kStone);
    return b.build();
}

MeshData makeBuilding() {
    MeshBuilder b;
    b.add(building({8, 6, 8}, 2, kPlaster));
    // Awning over the door and a water tank on the roof.
    box(b, {0, 2.6f, -4.6f}, {2.6f, 0.12f, 1.2f}, kRed, rotX(-12));
    b.add(mesh::cylinder(0.6f, 1.2f, 8, kSteel), {2.2f, 7.3f, 2.0f});
    return b.build();
}

// Five 3 m storeys, so the roof is at y = 15 and the rooftop pieces are placed from there. The
// antenna's foot is sunk 0.6 m into the block.
MeshData makeBuildingTall() {
    MeshBuilder b;
    b.add(building({10, 15, 10}, 5, kPlasterWarm));
    box(b, {-2.5f, 16.4f, -2.5f}, {2.5f, 2.2f, 2.5f}, kPlasterWarm);  // stair house
    box(b, {3, 15.9f, 3}, {0.1f, 3.0f, 0.1f}, kGun);                   // antenna
    return b.build();
}

MeshData makeWall() {
    MeshBuilder b;
    box(b, {0, 1.2f, 0}, {6, 2.4f, 0.5f}, kStone);
    // The occluder covers the solid slab alone. It must not extend past what is drawn, or it would
    // hide things that are in plain view.
    b.occluder({0, 1.2f, 0}, {6, 2.4f, 0.5f});
    box(b, {0, 2.47f, 0}, {6.2f, 0.14f, 0.65f}, kPlaster);
    // The end posts are centred on the ends, x = -3 and 3, so wall pieces placed 6 m apart in line
    // share a post position.
    for (float x : {-3.0f, 3.0f}) box(b, {x, 1.35f, 0}, {0.7f, 2.7f, 0.7f}, kPlaster);
    return b.build();
}

MeshData makeSandbag() {
    MeshBuilder b;
    // Three rows of bags along a shallow arc, the concave side (the defender's) towards -z.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 6 - row % 2; ++i) {
            // Bags are 11 degrees apart, about 0.77 m on the 4 m arc. Even rows hold 6 bags from
            // -27.5 to 27.5 degrees; the middle row holds 5 from -22 to 22, so each covers a joint
            // of the row below.
            float a = (-2.5f + i + (row % 2) * 0.5f) * 11.0f;
            float r = 4.0f;
            // Subtracting r puts the middle of the arc at z = 0 and bends the ends back to about z
            // = -0.45. Rows rise by 0.27 m, less than a bag's 0.32 m thickness, so they press into
            // each other without gaps.
            Vec3 p{std::sin(a * eng::kDeg2Rad) * r, 0.15f + row * 0.27f, std::cos(a * eng::kDeg2Rad) * r - r};
            Color c = ((i + row) % 2) ? kBurlap : eng::lerp(kBurlap, kKhakiDark, 0.35f);
            // The right-hand rotation applies first: the capsule is laid along x, then turned to
            // follow the arc.
            b.add(mesh::capsule(0.16f, 0.75f, 6, c), p, rotY(a) * rotZ(90), {1, 1, 1.6f});
        }
    return b.build();
}

MeshData makeCrate() {
    MeshBuilder b;
    box(b, {0, 0.5f, 0}, {1, 1, 1}, kWood);
    // Darker frame along the edges of the front and back.
    for (float z : {-0.51f, 0.51f}) {
        // The frame pieces are centred 0.51 m out and are 0.04 m thick, so they stand 0.03 m proud
        // of the crate's face at 0.5 and don't share its plane.
        for (float y : {0.06f, 0.94f}) box(b, {0, y, z}, {1.0f, 0.12f, 0.04f}, kWoodDark);
        for (float x : {-0.44f, 0.44f}) box(b, {x, 0.5f, z}, {0.12f, 1.0f, 0.04f}, kWoodDark);
        // At 45 degrees a 1.2 m brace reaches about 0.47 m each way with its width, so it stays
        // inside the 1 m face. It overlaps the frame in the same plane, which doesn't show as both
        // have one colour.
        box(b, {0, 0.5f, z}, {0.12f, 1.2f, 0.04f}, kWoodDark, Quat::euler(0, 0, 45));
    }
    return b.build();
}

MeshData makeBarrel() {
    MeshBuilder b;
    b.add(mesh::cylinder(0.34f, 1.0f, 12, kRed), {0, 0.5f, 0});
    // The hoops are 2 cm larger in radius than the drum, so they show as raised bands.
    for (float y : {0.2f, 0.8f}) b.add(mesh::cylinder(0.36f, 0.06f, 12, eng::lerp(kRed, kGun, 0.5f)), {0, y, 0});
    b.add(mesh::cylinder(0.05f, 0.04f, 6, kSteel), {0.15f, 1.02f, 0.1f});
    return b.build();
}

// A gold coin standing on its edge axis (along y), a raised middle on both faces.
MeshData makeCoin() {
    // Centred on the origin, unlike the props that stand on y = 0, so whoever places a coin must
    // add its height.
    MeshBuilder b;
    const Color gold{0.93f, 0.72f, 0.20f}, light{1.0f, 0.84f, 0.36f};
    b.add(mesh::cylinder(0.5f, 0.1f, 24, gold));
    b.add(mesh::cylinder(0.36f, 0.12f, 24, light));
    return b.build();
}

MeshData makeTree() {
    MeshBuilder b;
    // A date palm: a leaning, tapering trunk in segments and a crown of drooping fronds.
    Vec3 top{0, 0, 0};
    float lean = 0.08f;
    for (int s = 0; s < 5; ++s) {
        // Each segment's top radius equals the next one's bottom radius, so the taper runs on
        // without steps: 0.26 to 0.23, then 0.23 to 0.20.
        float r0 = 0.26f - s * 0.03f, r1 = 0.23f - s * 0.03f;
        // The sideways shift grows with the square of s, which bends the trunk: 0, 0.024, 0.096,
        // 0.216 and 0.384 m. The tilt grows with s to match.
        Vec3 c{lean * s * s * 0.3f, 1.0f + s * 1.6f, 0};
        b.add(mesh::frustum(r0, r1, 1.6f, 7, s % 2 ? kTrunk : eng::lerp(kTrunk, kWoodDark, 0.3f)), c,
              rotZ(-lean * 20 * s));
        // Overwritten on each pass, so after the loop it is the top of the last segment, about
        // (0.38, 8.2, 0), where the crown is attached.
        top = c + Vec3{0, 0.8f, 0};
    }
    for (int i = 0; i < 8; ++i) {
        // Fronds are 45 degrees apart, with odd ones turned 12 degrees further and drooping more,
        // which breaks up the regular star.
        float yaw = i * 45.0f + (i % 2) * 12;
        Quat q = rotY(yaw) * rotX(i % 2 ? 28.0f : 18.0f);
        Vec3 dir = q * Vec3::forward();
        // Half a frond's length is 1.6 m and it is moved out 1.5 m, so its inner end passes the
        // trunk's centre by 0.1 m and the crown has no hole.
        b.add(mesh::box({0.9f, 0.06f, 3.2f}, i % 2 ? kPalm : kPalmDark), top + dir * 1.5f, q);
    }
    b.add(mesh::sphere(0.35f, 3, 6, kTrunk), top);
    return b.build();
}

// ---- vehicles -------------------------------------------------------------------------------

MeshData makeJeep() {
    MeshBuilder b;
    box(b, {0, 0.85f, -0.3f}, {1.8f, 0.7f, 2.8f}, kOlive);               // body
    box(b, {0, 0.9f, 1.45f}, {1.7f, 0.55f, 1.0f}, kOlive);               // bonnet
    box(b, {0, 0.9f, 2.0f}, {1.5f, 0.4f, 0.12f}, kOliveDark);            // grille
    box(b, {0, 1.55f, 0.85f}, {1.6f, 0.7f, 0.06f}, kGlass, rotX(-15));   // windscreen
    box(b, {0, 1.4f, -0.6f}, {1.5f, 0.12f, 1.8f}, kOliveDark);           // seats
    for (float x : {-0.55f, 0.55f}) box(b, {x, 1.55f, -0.5f}, {0.5f, 0.6f, 0.15f}, kKhakiDark);
    box(b, {0, 1.15f, -1.85f}, {0.6f, 0.6f, 0.15f}, kTyre);              // spare wheel
    // Vehicles face +z and stand on y = 0: the wheel centre's height equals the wheel's radius, so
    // the two must change together.
    for (float x : {-0.9f, 0.9f})
        for (float z : {-1.2f, 1.35f}) wheel(b, {x, 0.42f, z}, 0.42f, 0.32f);
    return b.build();
}

MeshData makeTruck() {
    MeshBuilder b;
    box(b, {0, 1.6f, 2.3f}, {2.2f, 1.8f, 1.7f}, kOlive);                 // cab
    // The cab's front is at z = 3.15 and the glass reaches 3.195, so the pane stands clear of the
    // cab's face.
    box(b, {0, 1.95f, 3.17f}, {1.9f, 0.7f, 0.05f}, kGlass);
    box(b, {0, 0.95f, 3.2f}, {2.2f, 0.5f, 0.2f}, kOliveDark);            // bumper
    box(b, {0, 1.0f, -0.8f}, {2.3f, 0.25f, 4.6f}, kOliveDark);           // bed
    box(b, {0, 2.1f, -0.8f}, {2.3f, 1.9f, 4.5f}, kKhaki);                // canvas cover
    for (float z : {-2.5f, -0.8f, 0.9f}) box(b, {0, 3.05f, z}, {2.35f, 0.08f, 0.15f}, kKhakiDark);
    for (float x : {-1.0f, 1.0f})
        for (float z : {-2.3f, -1.2f, 2.3f}) wheel(b, {x, 0.5f, z}, 0.5f, 0.4f);
    return b.build();
}

MeshData makeOilTanker() {
    MeshBuilder b;
    box(b, {0, 1.6f, 3.0f}, {2.3f, 1.8f, 1.8f}, kRed);                   // cab
    box(b, {0, 1.95f, 3.92f}, {2.0f, 0.7f, 0.05f}, kGlass);
    box(b, {0, 0.9f, -0.5f}, {1.6f, 0.3f, 6.2f}, kGun);                  // chassis
    b.add(mesh::capsule(1.15f, 6.0f, 12, kTankSilver), {0, 2.05f, -0.6f}, rotX(90));
    // Hoops of radius 1.2 round a tank of 1.15, turned like the tank to lie along z.
    for (float z : {-2.2f, 1.0f}) b.add(mesh::cylinder(1.2f, 0.1f, 12, kSteel), {0, 2.05f, z}, rotX(90));
    box(b, {0, 3.25f, -0.6f}, {0.5f, 0.15f, 3.0f}, kSteel);              // walkway
    for (float x : {-1.05f, 1.05f})
        for (float z : {-3.0f, -1.9f, 3.0f}) wheel(b, {x, 0.5f, z}, 0.5f, 0.4f);
    return b.build();
}

MeshData makeTank() {
    MeshBuilder b;
    box(b, {0, 0.95f, 0}, {3.0f, 0.8f, 6.2f}, kKhaki);                              // hull
    b.add(mesh::wedge({3.0f, 0.6f, 1.4f}, kKhaki), {0, 0.95f, 3.6f}, rotY(0));       // glacis
    for (float x : {-1.35f, 1.35f}) {                                                 // tracks
        box(b, {x, 0.55f, 0}, {0.7f, 0.9f, 6.6f}, kTyre);
        // Six wheels a side, the last at z = 2.65. The limit of 2.7 leaves room for rounding in
        // the repeated float addition, which could otherwise drop that wheel.
        for (float z = -2.6f; z <= 2.7f; z += 1.05f) wheel(b, {x * 1.02f, 0.45f, z}, 0.38f, 0.72f);
    }
    b.add(mesh::frustum(1.45f, 1.15f, 0.75f, 8, kKhakiDark), {0, 1.72f, -0.3f});     // turret
    // The gun spans z = 0.8 to 5.0, so its rear end is buried inside the turret and no gap shows.
    b.add(mesh::cylinder(0.11f, 4.2f, 8, kKhakiDark), {0, 1.75f, 2.9f}, rotX(90));   // gun
    b.add(mesh::cylinder(0.16f, 0.5f, 8, kGun), {0, 1.75f, 4.95f}, rotX(90));        // muzzle brake
    b.add(mesh::cylinder(0.35f, 0.2f, 8, kOliveDark), {0.5f, 2.2f, -0.6f});          // hatch
    return b.build();
}

MeshData makeHelicopter() {
    MeshBuilder b;
    b.add(mesh::sphere(1.25f, 5, 10, kOlive), {0, 1.8f, 0.8f}, {}, {1.0f, 1.0f, 1.9f});        // cabin
    b.add(mesh::sphere(0.9f, 4, 8, kGlass), {0, 2.0f, 2.4f}, {}, {0.95f, 0.8f, 1.0f});         // canopy
    // Turning by -90 points the frustum's narrow end towards -z, so the boom tapers to the tail.
    b.add(mesh::frustum(0.55f, 0.2f, 6.0f, 8, kOlive), {0, 2.1f, -3.6f}, rotX(-90));           // tail boom
    box(b, {0, 2.8f, -6.6f}, {0.12f, 1.6f, 0.9f}, kOliveDark);                                // fin
    box(b, {0.2f, 2.8f, -6.7f}, {0.05f, 1.8f, 0.2f}, kGun);                                    // tail rotor
    box(b, {0, 2.2f, -5.8f}, {2.0f, 0.08f, 0.6f}, kOliveDark);                                 // stabiliser
    b.add(mesh::cylinder(0.25f, 0.5f, 8, kGun), {0, 3.25f, 0.6f});                              // mast
    // Two 11 m bars crossing at 20 and 110 degrees look like four blades. They are part of this
    // one mesh, so they can't spin apart from the body.
    for (float a : {0.0f, 90.0f}) box(b, {0, 3.5f, 0.6f}, {11.0f, 0.06f, 0.35f}, kGun, rotY(a + 20));
    for (float x : {-1.0f, 1.0f}) {                                                              // skids
        box(b, {x, 0.15f, 0.8f}, {0.12f, 0.12f, 3.6f}, kGun);
        // Multiplying by x flips the lean from side to side, so both pairs of struts splay
        // outwards towards the skids.
        for (float z : {-0.2f, 1.8f}) box(b, {x * 0.85f, 0.55f, z}, {0.08f, 0.8f, 0.08f}, kGun, rotZ(x * 18));
    }
    return b.build();
}

MeshData makeBoat() {
    MeshBuilder b;
    b.add(mesh::box({2.6f, 0.9f, 6.0f}, kNavy), {0, 0.45f, -0.5f});
    b.add(mesh::wedge({2.6f, 0.9f, 2.2f}, kNavy), {0, 0.45f, 3.6f}, rotY(0));                // bow
    box(b, {0, 0.92f, 0}, {2.7f, 0.06f, 8.2f}, Color{0.9f, 0.9f, 0.88f});                     // gunwale
    box(b, {0, 1.45f, -0.8f}, {1.8f, 1.1f, 2.0f}, Color{0.92f, 0.92f, 0.9f});                 // cabin
    box(b, {0, 1.65f, 0.22f}, {1.6f, 0.5f, 0.05f}, kGlass);
    box(b, {0, 0.9f, -3.6f}, {0.5f, 0.9f, 0.6f}, kGun);                                       // outboard
    return b.build();
}

MeshData makeJet() {
    MeshBuilder b;
    b.add(mesh::cylinder(0.75f, 9.0f, 10, kJetGrey), {0, 1.6f, 0}, rotX(90));                 // fuselage
    b.add(mesh::cone(0.75f, 3.0f, 10, kJetGrey), {0, 1.6f, 6.0f}, rotX(90));                  // nose
    b.add(mesh::sphere(0.55f, 4, 8, kGlass), {0, 2.25f, 3.2f}, {}, {0.9f, 0.7f, 2.2f});       // canopy
    box(b, {0, 1.4f, -0.8f}, {9.5f, 0.14f, 2.8f}, kJetGrey);  // wings
    box(b, {0, 1.6f, -4.1f}, {3.8f, 0.1f, 1.4f}, kJetGrey);                                    // tailplane
    box(b, {0, 2.9f, -3.9f}, {0.12f, 2.3f, 1.8f}, kJetGrey, rotX(-20));                        // fin
    b.add(mesh::cylinder(0.6f, 0.4f, 10, kGun), {0, 1.6f, -4.6f}, rotX(90));                  // exhaust
    for (Vec3 p : {Vec3{0, 0.5f, 4.2f}, Vec3{-1.6f, 0.5f, -1.0f}, Vec3{1.6f, 0.5f, -1.0f}}) {  // landing gear
        box(b, p + Vec3{0, 0.25f, 0}, {0.1f, 0.9f, 0.1f}, kGun);
        // 0.5 - 0.22 = 0.28, the wheel's radius, so the tyres touch y = 0.
        b.add(mesh::cylinder(0.28f, 0.18f, 8, kTyre), p + Vec3{0, -0.22f, 0}, rotZ(90));
    }
    return b.build();
}

// ---- soldier parts (pivots at the joints; see meshes.h) -------------------------------------

MeshData makeHead() {
    MeshBuilder b;
    box(b, {0, 0.05f, 0}, {0.12f, 0.1f, 0.12f}, kSkin);                                   // neck
    b.add(mesh::sphere(0.12f, 4, 8, kSkin), {0, 0.2f, 0.01f}, {}, {0.9f, 1.05f, 1.0f});
    b.add(mesh::sphere(0.145f, 3, 8, kOlive), {0, 0.25f, -0.005f}, {}, {1.0f, 0.75f, 1.05f});  // helmet
    box(b, {0, 0.2f, 0.12f}, {0.16f, 0.035f, 0.02f}, kBoot);                                  // eyes shadow
    return b.build();
}

// The origin is at the hips, and makeSoldierFigure relies on that by placing the torso at its Hips
// object with no offset.
MeshData makeTorso() {
    MeshBuilder b;
    b.add(mesh::box({0.38f, 0.52f, 0.22f}, kKhaki), {0, 0.3f, 0});
    box(b, {0, 0.36f, 0.02f}, {0.41f, 0.34f, 0.25f}, kOlive);        // vest
    box(b, {0, 0.03f, 0}, {0.36f, 0.08f, 0.21f}, kBoot);            // belt
    for (float x : {-0.1f, 0.1f}) box(b, {x, 0.25f, 0.145f}, {0.1f, 0.12f, 0.05f}, kOliveDark);  // pouches
    return b.build();
}

MeshData makeArm() {
    MeshBuilder b;
    b.add(mesh::capsule(0.055f, 0.34f, 6, kKhaki), {0, -0.15f, 0});
    b.add(mesh::capsule(0.05f, 0.32f, 6, kKhaki), {0, -0.43f, 0});
    // The hand follows kArmLength, as does the rifle in makeSoldierFigure, but the sleeves above
    // have fixed lengths. A new arm length needs them adjusted as well.
    b.add(mesh::sphere(0.05f, 3, 6, kSkin), {0, -kArmLength + 0.03f, 0});
    return b.build();
}

MeshData makeLeg() {
    MeshBuilder b;
    b.add(mesh::capsule(0.075f, 0.48f, 6, kKhakiDark), {0, -0.22f, 0});
    b.add(mesh::capsule(0.065f, 0.46f, 6, kKhakiDark), {0, -0.62f, 0});
    // The sole is 0.94 m below the hip joint by fixed numbers, so it doesn't follow a change to
    // kHipHeight.
    box(b, {0, -0.88f, 0.04f}, {0.12f, 0.12f, 0.26f}, kBoot);
    return b.build();
}

MeshData makeRifle() {
    MeshBuilder b;
    box(b, {0, 0.02f, 0.15f}, {0.05f, 0.09f, 0.5f}, kGun);                                 // receiver
    b.add(mesh::cylinder(0.012f, 0.55f, 6, kGun), {0, 0.04f, 0.66f}, rotX(90));          // barrel
    box(b, {0, -0.02f, -0.25f}, {0.045f, 0.11f, 0.34f}, kWoodDark);                        // stock
    box(b, {0, -0.06f, 0.02f}, {0.035f, 0.1f, 0.04f}, kGun, rotX(15));                     // grip
    box(b, {0, -0.06f, 0.22f}, {0.035f, 0.14f, 0.06f}, kGun, rotX(-10));                   // magazine
    b.add(mesh::cylinder(0.022f, 0.26f, 8, kGun), {0, 0.1f, 0.15f}, rotX(90));           // scope
    return b.build();
}

using Maker = MeshData (*)();
// The table is a function-local static, built on the first call, so it is ready even when that
// call comes from another static's initialiser, as registerMeshes does.
const std::map<std::string, Maker>& makers() {
    static const std::map<std::string, Maker> m = {
        {"building", makeBuilding},     {"building_tall", makeBuildingTall}, {"wall", makeWall},
        {"sandbag", makeSandbag},       {"crate", makeCrate},                {"barrel", makeBarrel},
        {"tree", makeTree},             {"jeep", makeJeep},                  {"truck", makeTruck},
        {"oil_tanker", makeOilTanker},  {"tank", makeTank},                  {"helicopter", makeHelicopter},
        {"boat", makeBoat},             {"jet", makeJet},                    {"soldier_head", makeHead},
        {"soldier_torso", makeTorso},   {"soldier_arm", makeArm},            {"soldier_leg", makeLeg},
        {"rifle", makeRifle},           {"coin", makeCoin},
    };
    return m;
}

// Each registered function holds its own copy of the maker's pointer and builds a new mesh on
// every call.
bool registerMeshes() {
    for (const auto& recipe : makers())
        eng::assets::registerMesh(recipe.first, [make = recipe.second](const std::string&) {
            return std::make_shared<MeshData>(make());
        });
    // makeTerrain needs the requested name, since the part after the colon chooses the ground; the
    // other makers ignore theirs.
    eng::assets::registerMesh("terrain:", makeTerrain);
    return true;
}
// Exists for its initialiser, which does the registering. The order against statics in other
// source files isn't fixed, so registerMesh must work that early.
[[maybe_unused]] const bool registered = registerMeshes();

}  // namespace

// Names come out in alphabetical order because the table is a std::map, with the terrain entry
// added last. The list is built once.
const std::vector<std::string>& meshNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, make] : makers()) n.push_back(name);
        n.push_back("terrain:");
        return n;
    }();
    return names;
}

// Takes the bare key, such as "level1", not "terrain:level1": the prefix would change the seed and
// miss the name tests below, and the heights would no longer match the mesh from makeTerrain.
float terrainHeight(const std::string& name, float x, float z) {
    std::uint32_t seed = hashName(name);
    // Long dunes across the wind, smaller ripples, and a flat basin round the origin where the
    // mission's town and its approach lie.
    float dunes = valueNoise(x, z, 140, seed) * 22 + valueNoise(x, z, 60, seed ^ 0xa5a5u) * 8 +
                  valueNoise(x, z, 22, seed ^ 0x3c3cu) * 1.5f;
    // Waves along one fixed direction, about 283 m from crest to crest (45 times 2 pi). The seed
    // shifts the phase by up to nearly one full turn, so terrains don't share crest lines.
    float ridge = std::sin((x * 0.8f + z * 0.6f) / 45.0f + float(seed % 628) / 100.0f) * 2.5f;
    float r = std::sqrt(x * x + z * z);
    // Level1's town ground (a flat box its soldiers walk) reaches 101 m out at its far corners:
    // its basin is flat that far, so that nobody walks sunk into a dune or above a dip.
    const float flat = name == "level1" ? 105.0f : 60.0f;
    // 0 inside the flat radius and 1 from 140 m beyond it. For level1 that is 105 m and 245 m,
    // with half the dune height at 175 m.
    float basin = eng::smoothStep(0, 1, eng::clamp01((r - flat) / 140));
    // A "valley..." terrain keeps its flat floor in a strip along z instead, between steep sides.
    if (name.rfind("valley", 0) == 0) {
        // Flat up to 45 m either side of the z axis and fully risen at 115 m, where the walls
        // stand 34 m higher than the dunes alone.
        float side = eng::smoothStep(0, 1, eng::clamp01((std::fabs(x) - 45) / 70));
        return (dunes + ridge - 10) * side + side * 34;
    }
    // Noise adds 0 to 31.5 and the ridge up to 2.5 either way, so subtracting 10 lets the ground
    // fall below zero as well as rise. Inside the basin the product is exactly 0.
    return (dunes + ridge - 10) * basin;
}

// Builds the tree Hips, Torso, then head and arms, with the legs under Hips, so turning the torso
// carries the arms and rifle but leaves the legs. Returns the root, whose origin is at ground
// level, kHipHeight below the hips.
eng::GameObject* makeSoldierFigure(eng::World& world, const std::string& name, Color tint, eng::GameObject* parent) {
    using eng::GameObject;
    GameObject* root = world.createObject(name, parent);
    auto part = [&](const char* partName, GameObject* under, Vec3 pos, const char* meshName) {
        GameObject* o = world.createObject(partName, under);
        o->transform().setLocalPosition(pos);
        // A null mesh name makes a bare joint with nothing to draw, as for Hips. The names must
        // match keys in makers().
        if (meshName) o->add<eng::MeshRenderer>(eng::assets::mesh(meshName), tint);
        return o;
    };
    GameObject* hips = part("Hips", root, {0, kHipHeight, 0}, nullptr);
    GameObject* torso = part("Torso", hips, {0, 0, 0}, "soldier_torso");
    part("Head", torso, {0, kShoulderHeight, 0}, "soldier_head");
    part("LeftArm", torso, {-kShoulderWidth, kShoulderHeight - 0.06f, 0}, "soldier_arm");
    GameObject* right = part("RightArm", torso, {kShoulderWidth, kShoulderHeight - 0.06f, 0}, "soldier_arm");
    // Hangs from the right arm near the hand, so it moves with that arm; the left arm isn't tied
    // to it.
    part("Rifle", right, {0, -kArmLength + 0.05f, 0.05f}, "rifle");
    part("LeftLeg", hips, {-kHipWidth, 0, 0}, "soldier_leg");
    part("RightLeg", hips, {kHipWidth, 0, 0}, "soldier_leg");
    return root;
}

}  // namespace game::art
