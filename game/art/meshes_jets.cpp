// The jet mode's generated meshes, registered with the asset catalogue:
//   "jet_0" .. "jet_10"  the eleven player jets of the jet store, each its own airframe and paint
//   "jet_enemy"          the enemy fighter
//   "attack_heli"        the enemy attack helicopter (body; rotors are "heli_rotor", "heli_tail_rotor")
//   "air_missile", "flare", "tracer"
//   "sam_launcher", "aa_gun", "tent", "oil_tank", "watch_tower", "control_tower",
//   "runway", "hangar", "cloud", "map_marker"
// Aircraft face +z with their centre at the origin; ground objects stand on y = 0.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/assets.h"
#include "engine/render/mesh_builder.h"
#include "game/art/shape_kit.h"

namespace game::art {

using eng::Color;
using eng::MeshData;
using eng::Quat;
using eng::Vec3;
using eng::mesh::MeshBuilder;
namespace mesh = eng::mesh;

namespace {

using namespace kit;

constexpr Color kCanopy{0.20f, 0.30f, 0.38f};
constexpr Color kExhaust{0.18f, 0.17f, 0.17f};
constexpr Color kFlame{1.0f, 0.55f, 0.15f};
constexpr Color kDark{0.16f, 0.16f, 0.17f};
constexpr Color kCanvas{0.56f, 0.52f, 0.36f};
constexpr Color kConcrete{0.52f, 0.52f, 0.50f};
constexpr Color kTarmac{0.22f, 0.22f, 0.23f};
constexpr Color kPaintWhite{0.92f, 0.92f, 0.90f};
constexpr Color kOliveGreen{0.35f, 0.38f, 0.24f};
constexpr Color kRust{0.55f, 0.30f, 0.18f};

// Scales the colour and keeps alpha. Nothing is clamped: factors below 1, as used here, darken,
// while a larger one could push a channel past 1.
Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }


/// A flat wing panel from root to tip, swept back by `sweep` metres at the tip; mirrored when
/// `side` is -1. Thickness `t`.
void wing(MeshBuilder& b, float side, Vec3 root, float span, float rootChord, float tipChord, float sweep, float t,
          Color c, float dihedral = 0) {
    // Two triangles top, two bottom, and the edges, as a thin box-like prism.
    Vec3 r0 = root + Vec3{0, 0, rootChord * 0.5f}, r1 = root + Vec3{0, 0, -rootChord * 0.5f};
    // Sweep is subtracted because the nose is at +z, so a negative sweep carries the tip forward.
    // Dihedral is a rise in metres, not an angle. For the default airframe's right wing the root
    // is (0.64, -0.12, -1), span 5 and sweep 2.88, which puts the tip's centre at (5.64, -0.12,
    // -3.88).
    Vec3 tipC = root + Vec3{side * span, dihedral, -sweep};
    Vec3 t0 = tipC + Vec3{0, 0, tipChord * 0.5f}, t1 = tipC + Vec3{0, 0, -tipChord * 0.5f};
    Vec3 up{0, t * 0.5f, 0};
    // The middle of the panel, used as the reference point that tells each face which way is
    // outwards.
    Vec3 inside = (r0 + r1 + t0 + t1) * 0.25f;
    // Mirroring with side = -1 reverses the order of the corners, so each face is given a point to
    // turn away from rather than relying on that order. The top and bottom use points a metre
    // below and above, since the centre itself lies only half the thickness from them.
    b.quadAwayFrom(inside - Vec3{0, 1, 0}, r0 + up, t0 + up, t1 + up, r1 + up, c);
    b.quadAwayFrom(inside + Vec3{0, 1, 0}, r0 - up, t0 - up, t1 - up, r1 - up, shade(c, 0.8f));
    b.quadAwayFrom(inside, r0 + up, t0 + up, t0 - up, r0 - up, shade(c, 0.9f));
    b.quadAwayFrom(inside, r1 + up, t1 + up, t1 - up, r1 - up, shade(c, 0.9f));
    // Closes the tip. The root end gets no face, so a root that is not buried in another shape
    // shows an opening there.
    b.quadAwayFrom(inside, t0 + up, t1 + up, t1 - up, t0 - up, shade(c, 0.9f));
}

/// A vertical fin at x, leaning out by `cant` degrees.
void fin(MeshBuilder& b, float x, float z, float y, float height, float chord, float sweep, Color c, float cant = 0) {
    // A separate builder is needed because the turn must apply to the finished panel and not to
    // what b already holds.
    MeshBuilder f;
    wing(f, 1, {0, 0, 0}, height, chord, chord * 0.45f, sweep, 0.12f, c);
    // The panel is built lying along +x, and a turn of 90 degrees about z stands it up. A positive
    // cant leans it towards -x: with a height of 2.6 and a cant of 15, the tip ends about 0.67 to
    // that side and 2.51 up.
    b.add(f.build(), {x, y, z}, rotZ(90 + cant));
}

// The measurements from which airframe() derives a whole aircraft, in metres. The defaults already
// describe a complete jet, so a variant sets only what differs, and changing a default alters
// every jet that does not override it. The nose comes on top of length, and wingZ is the middle of
// the wing's root chord before any shift by wing type.
struct Airframe {
    float length = 14, radius = 0.8f, nose = 3.2f;
    enum Wing { Swept, Delta, Straight, Forward, Swing } wingType = Swept;
    float span = 5, chord = 3.2f, wingZ = -1;
    bool twinTail = false, canards = false, twinEngine = false, intakes = true;
    Color body{0.55f, 0.58f, 0.60f}, accent{0.3f, 0.32f, 0.35f};
    float finHeight = 2.6f;
};

MeshData airframe(const Airframe& a) {
    MeshBuilder b;
    const float L = a.length, R = a.radius;
    // Fuselage: a long cylinder with a cone nose and a tapered tail.
    b.add(mesh::cylinder(R, L * 0.6f, 10, a.body), {0, 0, 0.1f * L}, rotX(90));
    b.add(mesh::cone(R, a.nose, 10, a.body), {0, 0, 0.4f * L + a.nose * 0.5f}, rotX(90));
    // Two nozzles centred at 0.55 R with radius 0.5 R need a broad tail, so a twin-engined body
    // narrows only to 0.95 R instead of 0.7 R.
    b.add(mesh::frustum(R, R * (a.twinEngine ? 0.95f : 0.7f), L * 0.3f, 10, a.body), {0, 0, -0.35f * L}, rotX(-90));
    b.add(mesh::sphere(R * 0.7f, 4, 8, kCanopy), {0, R * 0.75f, 0.3f * L}, {}, {0.8f, 0.7f, 2.2f});
    // Engines.
    const float tailZ = -0.5f * L;
    if (a.twinEngine) {
        for (float x : {-R * 0.55f, R * 0.55f}) {
            b.add(mesh::cylinder(R * 0.5f, 0.6f, 8, kExhaust), {x, 0, tailZ}, rotX(90));
            // The flame disc is centred on the nozzle's rear face, so half of its 0.1 thickness
            // shows behind it.
            b.add(mesh::cylinder(R * 0.35f, 0.1f, 8, kFlame), {x, 0, tailZ - 0.3f}, rotX(90));
        }
    } else {
        b.add(mesh::cylinder(R * 0.65f, 0.6f, 8, kExhaust), {0, 0, tailZ}, rotX(90));
        b.add(mesh::cylinder(R * 0.45f, 0.1f, 8, kFlame), {0, 0, tailZ - 0.3f}, rotX(90));
    }
    // The intake boxes span 0.75 R to 1.35 R from the centre line, so their inner part is sunk in
    // the fuselage.
    if (a.intakes)
        for (float x : {-R * 1.05f, R * 1.05f}) box(b, {x, -R * 0.2f, 0.12f * L}, {R * 0.6f, R * 0.9f, L * 0.25f}, a.accent);
    // Wings.
    for (float side : {-1.0f, 1.0f}) {
        // The root lies inside the fuselage radius, which hides the open end of the panel.
        Vec3 root{side * R * 0.8f, -R * 0.15f, a.wingZ};
        switch (a.wingType) {
            case Airframe::Swept: wing(b, side, root, a.span, a.chord, a.chord * 0.4f, a.chord * 0.9f, 0.18f, a.body); break;
            // The long root chord and short tip make a near triangle. With the default chord of
            // 3.2 the leading edge runs from z = 1.92 back to -4.55, while the trailing edge stays
            // almost straight, from -5.12 to -5.05. Deltas also go without the tailplanes added
            // below.
            case Airframe::Delta: wing(b, side, root + Vec3{0, 0, -0.6f}, a.span * 0.9f, a.chord * 2.2f, 0.5f, a.chord * 1.0f, 0.2f, a.body); break;
            case Airframe::Straight: wing(b, side, root, a.span * 1.2f, a.chord, a.chord * 0.8f, 0.2f, 0.2f, a.body); break;
            // The negative sweep brings the tip forward, so the root is first moved back 1.2 m.
            // With the defaults the root's centre is at z = -2.2 and the tip's at 0.36.
            case Airframe::Forward: wing(b, side, root + Vec3{0, 0, -1.2f}, a.span, a.chord, a.chord * 0.5f, -a.chord * 0.8f, 0.18f, a.body); break;
            case Airframe::Swing: wing(b, side, root, a.span * 1.3f, a.chord * 0.9f, a.chord * 0.45f, a.chord * 1.6f, 0.16f, a.body); break;
        }
        // Tailplanes.
        if (a.wingType != Airframe::Delta)
            wing(b, side, {side * R * 0.6f, 0, tailZ + 1.2f}, a.span * 0.45f, a.chord * 0.7f, a.chord * 0.3f, a.chord * 0.5f, 0.12f, a.accent);
        // Canards do not depend on the wing type. They sit at 0.28 L, ahead of the wing and still
        // on the fuselage cylinder, which ends at 0.4 L.
        if (a.canards) wing(b, side, {side * R * 0.7f, 0, 0.28f * L}, a.span * 0.3f, 1.0f, 0.4f, 0.4f, 0.1f, a.accent);
        // Wing-tip stripe.
        box(b, {side * (R * 0.8f + a.span * 0.95f), -R * 0.15f, a.wingZ - a.chord * 0.7f}, {0.25f, 0.22f, 0.8f}, a.accent);
    }
    if (a.twinTail) {
        // Positive cant leans towards -x, so the left fin takes 15 and the right one -15 to splay
        // both outwards. Swapping the signs would tip them together.
        fin(b, -R * 0.7f, tailZ + 1.1f, R * 0.4f, a.finHeight, a.chord * 0.8f, a.chord * 0.5f, a.accent, 15);
        fin(b, R * 0.7f, tailZ + 1.1f, R * 0.4f, a.finHeight, a.chord * 0.8f, a.chord * 0.5f, a.accent, -15);
    } else {
        fin(b, 0, tailZ + 1.2f, R * 0.6f, a.finHeight, a.chord * 0.9f, a.chord * 0.6f, a.accent);
    }
    return b.build();
}

// The position in this table is the number in the mesh name "jet_<n>", so reordering the entries
// repaints the jets that others ask for by name. The table is built once, on the first call, and
// the reference stays valid until the program ends.
const std::vector<Airframe>& playerJets() {
    static const std::vector<Airframe> jets = [] {
        // The size must match the loop in registerJetMeshes(), which indexes 0 to 10 without a
        // bounds check. Every element starts with Airframe's defaults.
        std::vector<Airframe> v(11);
        // 0: light grey swept-wing single-tail trainer-fighter.
        v[0] = {};
        // 1: dark blue delta with canards.
        v[1].wingType = Airframe::Delta; v[1].canards = true; v[1].body = {0.20f, 0.27f, 0.42f}; v[1].accent = {0.85f, 0.85f, 0.85f};
        // 2: desert camouflage twin-tail heavy fighter.
        v[2].twinTail = true; v[2].twinEngine = true; v[2].length = 17; v[2].radius = 1.0f; v[2].span = 6;
        v[2].body = {0.76f, 0.66f, 0.46f}; v[2].accent = {0.50f, 0.40f, 0.28f};
        // 3: straight-wing olive ground attacker.
        v[3].wingType = Airframe::Straight; v[3].intakes = false; v[3].twinTail = true; v[3].body = kOliveGreen; v[3].accent = {0.22f, 0.24f, 0.15f};
        // 4: forward-swept black prototype.
        v[4].wingType = Airframe::Forward; v[4].canards = true; v[4].body = {0.12f, 0.12f, 0.14f}; v[4].accent = {0.70f, 0.10f, 0.10f};
        // 5: white and red display jet, slim and short.
        v[5].length = 12; v[5].radius = 0.65f; v[5].body = kPaintWhite; v[5].accent = {0.80f, 0.12f, 0.10f}; v[5].finHeight = 2.2f;
        // 6: swing-wing long interceptor.
        v[6].wingType = Airframe::Swing; v[6].length = 19; v[6].nose = 4.5f; v[6].twinEngine = true; v[6].body = {0.45f, 0.50f, 0.55f};
        v[6].accent = {0.25f, 0.28f, 0.32f};
        // 7: navy grey twin-tail carrier fighter.
        v[7].twinTail = true; v[7].twinEngine = true; v[7].body = {0.42f, 0.46f, 0.52f}; v[7].accent = {0.95f, 0.80f, 0.20f};
        // 8: big delta bomber-interceptor, sand and brown.
        v[8].wingType = Airframe::Delta; v[8].length = 20; v[8].radius = 1.1f; v[8].span = 7; v[8].body = {0.66f, 0.56f, 0.40f};
        v[8].accent = {0.38f, 0.26f, 0.16f};
        // 9: green and grey splinter delta with canards and twin engines.
        v[9].wingType = Airframe::Delta; v[9].canards = true; v[9].twinEngine = true; v[9].body = {0.36f, 0.44f, 0.38f};
        v[9].accent = {0.55f, 0.58f, 0.55f};
        // 10: stealth-grey faceted twin-tail fighter.
        v[10].twinTail = true; v[10].twinEngine = true; v[10].wingType = Airframe::Delta; v[10].length = 16; v[10].span = 5.5f;
        v[10].body = {0.30f, 0.32f, 0.34f}; v[10].accent = {0.22f, 0.23f, 0.25f}; v[10].finHeight = 2.0f;
        return v;
    }();
    return jets;
}

// Radius, span, chord and the rest that is not set here follow Airframe's defaults, so a change
// there reshapes the enemy as well.
MeshData enemyJet() {
    Airframe a;
    a.wingType = Airframe::Swept;
    a.twinTail = true;
    a.canards = false;
    a.body = {0.55f, 0.22f, 0.18f};
    a.accent = {0.25f, 0.12f, 0.10f};
    a.length = 15;
    return airframe(a);
}

// The body is centred on the origin, unlike the ground objects, which stand on y = 0. The rotors
// are separate meshes so they can turn on their own.
MeshData attackHeli() {
    MeshBuilder b;
    const Color body{0.36f, 0.40f, 0.28f}, belly{0.55f, 0.58f, 0.50f};
    b.add(mesh::capsule(1.3f, 7.0f, 10, body), {0, 0, 0}, rotX(90));
    b.add(mesh::sphere(0.9f, 4, 8, kCanopy), {0, 0.5f, 3.0f}, {}, {1.0f, 0.8f, 1.4f});
    b.add(mesh::sphere(0.8f, 4, 8, kCanopy), {0, 1.0f, 1.6f}, {}, {1.0f, 0.8f, 1.2f});
    b.add(mesh::frustum(0.8f, 0.3f, 7.0f, 8, body), {0, 0.4f, -6.5f}, rotX(-90));
    // fin() takes z before y: this one stands at z = -9.5 and y = 0.5, its foot inside the thin
    // end of the tail boom.
    fin(b, 0, -9.5f, 0.5f, 2.2f, 1.5f, 0.9f, body);
    box(b, {0, -0.9f, 0}, {2.2f, 0.5f, 4.5f}, belly);
    for (float side : {-1.0f, 1.0f}) {  // stub wings with rocket pods
        // Each stub wing reaches from 0.7 to 3.3 out, so its inner end is inside the hull. The
        // pod's top, at y = -0.05, overlaps the wing's underside at -0.1 and leaves no gap.
        box(b, {side * 2.0f, 0, -0.3f}, {2.6f, 0.2f, 1.2f}, body);
        b.add(mesh::cylinder(0.3f, 1.6f, 8, kDark), {side * 2.8f, -0.35f, -0.3f}, rotX(90));
    }
    b.add(mesh::cylinder(0.35f, 0.8f, 8, kDark), {0, 1.6f, 0.2f});  // rotor mast
    return b.build();
}

MeshData heliRotor() {
    MeshBuilder b;
    // Each bar is centred on the origin and spans the full 16 m disc, so the rotor turns evenly
    // about y.
    for (float a : {0.0f, 72.0f, 144.0f, 216.0f, 288.0f}) box(b, {0, 0, 0}, {0.4f, 0.06f, 16.0f}, kDark, rotY(a));
    return b.build();
}

MeshData heliTailRotor() {
    MeshBuilder b;
    for (float a : {0.0f, 90.0f}) box(b, {0, 0, 0}, {0.06f, 3.0f, 0.25f}, kDark, rotX(a));
    return b.build();
}

// The sections meet exactly: body from z = -1.3 to 1.3, nose on to 1.9, flame back to -1.6. The
// two crossed plates make four fins.
MeshData airMissile() {
    MeshBuilder b;
    b.add(mesh::cylinder(0.18f, 2.6f, 8, kPaintWhite), {}, rotX(90));
    b.add(mesh::cone(0.18f, 0.6f, 8, kDark), {0, 0, 1.6f}, rotX(90));
    for (float a : {0.0f, 90.0f}) box(b, {0, 0, -1.1f}, {0.9f, 0.04f, 0.4f}, kDark, rotZ(a));
    b.add(mesh::cylinder(0.12f, 0.3f, 8, kFlame), {0, 0, -1.45f}, rotX(90));
    return b.build();
}

MeshData flare() {
    MeshBuilder b;
    b.add(mesh::sphere(0.6f, 3, 6, kFlame));
    return b.build();
}

// The streak lies along z, so whoever places it must turn +z into the line of flight.
MeshData tracer() {
    MeshBuilder b;
    box(b, {}, {0.12f, 0.12f, 3.0f}, Color{1.0f, 0.9f, 0.4f});
    return b.build();
}

MeshData samLauncher() {
    MeshBuilder b;
    box(b, {0, 0.6f, 0}, {3.0f, 1.2f, 4.0f}, kOliveGreen);
    b.add(mesh::cylinder(0.8f, 0.6f, 10, kDark), {0, 1.5f, 0});
    // Turning a tube 60 degrees from upright leaves it 30 degrees above the horizon, facing +z.
    // Its lower end is near y = 1.6, z = -1.33 and its mouth near y = 3.6, z = 2.13.
    for (float x : {-0.6f, 0.6f}) b.add(mesh::cylinder(0.3f, 4.0f, 8, kPaintWhite), {x, 2.6f, 0.4f}, rotX(60));
    return b.build();
}

MeshData aaGun() {
    MeshBuilder b;
    b.add(mesh::cylinder(1.6f, 0.6f, 10, kConcrete), {0, 0.3f, 0});
    box(b, {0, 1.2f, 0}, {1.6f, 1.2f, 1.6f}, kOliveGreen);
    // The barrels rise at 35 degrees. Their lower ends fall near y = 1.28, z = -0.11, inside the
    // mount, so they appear to grow out of it.
    for (float x : {-0.35f, 0.35f}) b.add(mesh::cylinder(0.12f, 3.2f, 6, kDark), {x, 2.2f, 1.2f}, rotX(55));
    return b.build();
}

MeshData tent() {
    MeshBuilder b;
    b.add(mesh::wedge({4.0f, 2.4f, 2.5f}, kCanvas), {0, 1.2f, 1.25f});
    // The second wedge is turned half round and meets the first at z = 0, so the slopes fall away
    // on both sides of a ridge along x. Its darker shade keeps the two slopes distinct.
    b.add(mesh::wedge({4.0f, 2.4f, 2.5f}, shade(kCanvas, 0.9f)), {0, 1.2f, -1.25f}, rotY(180));
    return b.build();
}

MeshData oilTank() {
    MeshBuilder b;
    b.add(mesh::cylinder(4.0f, 6.0f, 14, Color{0.80f, 0.80f, 0.76f}), {0, 3.0f, 0});
    b.add(mesh::cylinder(4.1f, 0.4f, 14, kRust), {0, 6.1f, 0});
    // The ladder's inner face is at x = 4.0, flush with the tank's radius, so changing that radius
    // means moving the ladder.
    box(b, {4.1f, 3.0f, 0}, {0.2f, 6.0f, 0.4f}, kDark);  // ladder
    return b.build();
}

MeshData watchTower() {
    MeshBuilder b;
    for (float x : {-1.2f, 1.2f})
        for (float z : {-1.2f, 1.2f}) box(b, {x, 3.0f, z}, {0.25f, 6.0f, 0.25f}, Color{0.50f, 0.36f, 0.22f});
    box(b, {0, 6.2f, 0}, {3.4f, 0.3f, 3.4f}, Color{0.55f, 0.40f, 0.25f});
    box(b, {0, 7.2f, 0}, {3.4f, 1.6f, 3.4f}, Color{0.60f, 0.45f, 0.28f});
    // The roof starts at y = 8, the top of the cabin, and overhangs it by 0.2 m on all four sides.
    b.add(mesh::wedge({3.8f, 1.0f, 1.9f}, kRust), {0, 8.5f, 0.95f});
    b.add(mesh::wedge({3.8f, 1.0f, 1.9f}, kRust), {0, 8.5f, -0.95f}, rotY(180));
    return b.build();
}

MeshData controlTower() {
    MeshBuilder b;
    box(b, {0, 6.0f, 0}, {5.0f, 12.0f, 5.0f}, Color{0.78f, 0.74f, 0.66f});
    // The cab begins at y = 11.8, overlapping the shaft by 0.2 m, and the roof slab starts where
    // the cab ends, at 14.2.
    box(b, {0, 13.0f, 0}, {7.0f, 2.4f, 7.0f}, kCanopy);
    box(b, {0, 14.5f, 0}, {7.4f, 0.6f, 7.4f}, kDark);
    b.add(mesh::cylinder(0.1f, 3.0f, 6, kDark), {2.0f, 16.3f, 2.0f});
    b.add(mesh::sphere(0.9f, 3, 8, kPaintWhite), {-1.5f, 15.8f, -1.5f});  // radar dome
    return b.build();
}

MeshData runway() {
    MeshBuilder b;
    // The tarmac lies at 0.02 and the markings at 0.04, because surfaces in the same plane would
    // flicker against each other and the ground.
    b.add(mesh::plane(40, 1400, kTarmac), {0, 0.02f, 0});
    // Lays 27 dashes, 24 m long, at 50 m intervals. The outermost end 662 m from the middle,
    // within the runway's half length of 700.
    for (int i = -13; i <= 13; ++i) b.add(mesh::plane(1.0f, 24.0f, kPaintWhite), {0, 0.04f, float(i) * 50});
    for (float x : {-18.5f, 18.5f}) b.add(mesh::plane(0.8f, 1400, kPaintWhite), {x, 0.04f, 0});
    return b.build();
}

MeshData hangar() {
    MeshBuilder b;
    box(b, {0, 4.0f, 0}, {24.0f, 8.0f, 20.0f}, Color{0.60f, 0.62f, 0.58f});
    b.add(mesh::cylinder(12.0f, 20.0f, 14, Color{0.55f, 0.57f, 0.53f}), {0, 8.0f, 0}, rotX(90), {1, 0.35f, 1});
    // The doorway is a dark panel rather than an opening. It begins at the front wall, z = 10, and
    // stands 0.1 m proud of it so that it is not hidden.
    box(b, {0, 3.5f, 10.05f}, {18.0f, 7.0f, 0.1f}, kDark);
    return b.build();
}

MeshData cloud() {
    MeshBuilder b;
    const Color c{1, 1, 1};
    // The three flattened puffs overlap along x, about -35 to -1, -29 to 29 and 2 to 38, so they
    // read as a single cloud.
    b.add(mesh::sphere(18, 4, 8, c), {0, 0, 0}, {}, {1.6f, 0.6f, 1.0f});
    b.add(mesh::sphere(14, 4, 8, c), {20, 2, 6}, {}, {1.3f, 0.6f, 1.0f});
    b.add(mesh::sphere(12, 4, 8, c), {-18, -1, -4}, {}, {1.4f, 0.5f, 1.0f});
    return b.build();
}

MeshData mapMarker() {
    MeshBuilder b;
    b.add(mesh::cylinder(6.0f, 0.6f, 16, Color{1, 1, 1}), {0, 0.3f, 0});
    // The half turn points the cone down, with its tip at y = 1.5 above the disc.
    b.add(mesh::cone(3.0f, 6.0f, 10, Color{1, 1, 1}), {0, 4.5f, 0}, rotX(180));
    return b.build();
}

bool registerJetMeshes() {
    for (int n = 0; n < 11; ++n)
        eng::assets::registerMesh("jet_" + std::to_string(n), [n](const std::string&) {
            return std::make_shared<MeshData>(airframe(playerJets()[std::size_t(n)]));
        });
    const std::map<std::string, MeshData (*)()> others = {
        {"jet_enemy", enemyJet},         {"attack_heli", attackHeli},   {"heli_rotor", heliRotor},
        {"heli_tail_rotor", heliTailRotor}, {"air_missile", airMissile}, {"flare", flare},
        {"tracer", tracer},              {"sam_launcher", samLauncher}, {"aa_gun", aaGun},
        {"tent", tent},                  {"oil_tank", oilTank},         {"watch_tower", watchTower},
        {"control_tower", controlTower}, {"runway", runway},            {"hangar", hangar},
        {"cloud", cloud},                {"map_marker", mapMarker},
    };
    for (const auto& [name, make] : others) {
        // A plain copy is captured because C++17 does not let a lambda capture a structured
        // binding.
        auto f = make;
        eng::assets::registerMesh(name, [f](const std::string&) { return std::make_shared<MeshData>(f()); });
    }
    return true;
}
// Exists for its initialiser, which registers the meshes during static initialisation. Nothing
// reads the value, hence the attribute.
[[maybe_unused]] const bool registered = registerJetMeshes();

}  // namespace

}  // namespace game::art
