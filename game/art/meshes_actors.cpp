// The part meshes of the helicopter, the dog and the tank (see meshes_actors.h).
#include "game/art/meshes_actors.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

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

// Coat colours used by the dog parts alone. The other paints here, such as kOlive, kGun and kTyre,
// come from the kit namespace.
constexpr Color kFur{0.36f, 0.26f, 0.17f};
constexpr Color kFurDark{0.16f, 0.12f, 0.09f};
constexpr Color kFurLight{0.62f, 0.48f, 0.30f};


// ---- helicopter -------------------------------------------------------------------------------

MeshData heliBody() {
    // The recipes below share one pattern: parts go into a local builder with a centre, an
    // optional rotation and an optional scale, and build() returns them as one mesh. Cylinders,
    // cones and frustums start out along y, so a part that must lie along z needs a quarter turn
    // about x.
    MeshBuilder b;
    b.add(mesh::sphere(1.25f, 5, 10, kOlive), {0, 1.8f, 0.8f}, {}, {1.0f, 1.0f, 1.9f});   // cabin
    b.add(mesh::sphere(0.9f, 4, 8, kGlass), {0, 2.0f, 2.4f}, {}, {0.95f, 0.8f, 1.0f});    // canopy
    box(b, {0, 1.75f, 0.6f}, {2.3f, 0.9f, 1.4f}, kOliveDark);                              // side doors
    // The first radius is the frustum's lower end, and rotX(-90) swings the upper end to -z. The
    // boom therefore runs from radius 0.55 at z = -0.6 to radius 0.2 at z = -6.6, where the fin is
    // centred.
    b.add(mesh::frustum(0.55f, 0.2f, 6.0f, 8, kOlive), {0, 2.1f, -3.6f}, rotX(-90));      // tail boom
    box(b, {0, 2.8f, -6.6f}, {0.12f, 1.6f, 0.9f}, kOliveDark);                             // fin
    box(b, {0, 2.2f, -5.8f}, {2.0f, 0.08f, 0.6f}, kOliveDark);                             // stabiliser
    // The mast ends at y = 3.45, just under kHeliMastTop (3.5). The rotor hub reaches 0.09 below
    // its own origin, so a rotor placed there still overlaps the mast.
    b.add(mesh::cylinder(0.25f, 0.5f, 8, kGun), {0, 3.2f, 0.6f});                          // mast
    box(b, {0, 2.95f, 0.2f}, {1.1f, 0.35f, 1.6f}, kOliveDark);                             // engine cowling
    for (float x : {-1.0f, 1.0f}) {                                                          // skids
        box(b, {x, 0.15f, 0.8f}, {0.12f, 0.12f, 3.6f}, kGun);
        // The struts lean inwards at the top, by 18 degrees with the sign of x. For x = 1 the
        // lower end falls near (0.97, 0.17), inside the skid at (1, 0.15); changing the angle
        // alone would part the two.
        for (float z : {-0.2f, 1.8f}) box(b, {x * 0.85f, 0.55f, z}, {0.08f, 0.8f, 0.08f}, kGun, rotZ(x * 18));
    }
    return b.build();
}

// The hub is centred on the origin because the rotor turns about its own y axis; moving the parts
// sideways would make it wobble.
MeshData heliRotor() {
    MeshBuilder b;
    b.add(mesh::cylinder(0.3f, 0.18f, 8, kGun), {0, 0, 0});
    for (float a : {0.0f, 90.0f}) box(b, {0, 0.05f, 0}, {11.0f, 0.06f, 0.35f}, kGun, Quat::euler(0, a, 0));
    return b.build();
}

// rotZ(90) lays the hub along x, the axis of spin, and the blades lie in the plane across it.
MeshData heliTailRotor() {
    MeshBuilder b;
    b.add(mesh::cylinder(0.12f, 0.1f, 6, kGun), {0, 0, 0}, rotZ(90));
    for (float a : {0.0f, 90.0f}) box(b, {0.03f, 0, 0}, {0.05f, 1.8f, 0.2f}, kGun, rotX(a));
    return b.build();
}

// ---- dog --------------------------------------------------------------------------------------

MeshData dogBody() {
    MeshBuilder b;
    b.add(mesh::sphere(0.2f, 4, 8, kFur), {0, 0, 0}, {}, {1.0f, 1.0f, 2.3f});            // trunk
    b.add(mesh::sphere(0.17f, 4, 8, kFurDark), {0, 0.06f, -0.1f}, {}, {1.05f, 0.9f, 1.6f}); // saddle
    b.add(mesh::sphere(0.15f, 4, 8, kFurLight), {0, -0.06f, 0.22f}, {}, {1.0f, 1.0f, 1.3f}); // chest
    return b.build();
}

MeshData dogHead() {
    MeshBuilder b;
    b.add(mesh::sphere(0.12f, 4, 8, kFur), {0, 0.12f, 0.1f}, {}, {1.0f, 1.0f, 1.1f});     // skull
    box(b, {0, 0.08f, 0.26f}, {0.11f, 0.1f, 0.2f}, kFurLight);                             // muzzle
    box(b, {0, 0.1f, 0.37f}, {0.05f, 0.04f, 0.03f}, kFurDark);                             // nose
    for (float x : {-0.06f, 0.06f}) {
        // x * -120 gives about 7 degrees with the sign reversed on each side, so both ears tip
        // outwards.
        b.add(mesh::cone(0.04f, 0.12f, 4, kFurDark), {x, 0.27f, 0.07f}, rotZ(x * -120));   // ears
        box(b, {x, 0.16f, 0.2f}, {0.025f, 0.025f, 0.01f}, kFurDark);                       // eyes
    }
    b.add(mesh::cylinder(0.08f, 0.18f, 6, kFur), {0, 0.04f, 0.0f}, rotX(50));               // neck
    return b.build();
}

// The pivot is the tail's root, so the frustum is shifted until its thick end meets the origin:
// half the length, 0.15, tilted by 65 degrees, spans about 0.06 in y and 0.14 in z, close to the
// offsets used.
MeshData dogTail() {
    MeshBuilder b;
    b.add(mesh::frustum(0.035f, 0.015f, 0.3f, 5, kFurDark), {0, 0.06f, -0.12f}, rotX(-65));
    return b.build();
}

MeshData dogLeg() {
    MeshBuilder b;
    b.add(mesh::frustum(0.05f, 0.04f, kDogLegLength - 0.05f, 6, kFur), {0, -(kDogLegLength - 0.05f) * 0.5f, 0});
    box(b, {0, -kDogLegLength + 0.025f, 0.03f}, {0.07f, 0.05f, 0.1f}, kFurDark);          // paw
    return b.build();
}

// ---- tank -------------------------------------------------------------------------------------

void wheel(MeshBuilder& b, Vec3 centre, float radius, float width) {
    b.add(mesh::cylinder(radius, width, 10, kTyre), centre, rotZ(90));
    // The hub is 5% wider than the tyre, so its end faces stand proud instead of sharing a plane
    // with the tyre's.
    b.add(mesh::cylinder(radius * 0.5f, width * 1.05f, 6, kSteel), centre, rotZ(90));
}

MeshData tankHull() {
    MeshBuilder b;
    box(b, {0, 0.95f, 0}, {3.0f, 0.8f, 6.2f}, kKhaki);                                  // hull
    b.add(mesh::wedge({3.0f, 0.6f, 1.4f}, kKhaki), {0, 0.95f, 3.6f});                    // glacis
    box(b, {0, 1.38f, -2.6f}, {2.6f, 0.1f, 1.2f}, kKhakiDark);                           // engine deck
    for (float x : {-1.35f, 1.35f}) {                                                     // tracks
        box(b, {x, 0.55f, 0}, {0.7f, 0.9f, 6.6f}, kTyre);
        box(b, {x, 1.05f, 0}, {0.8f, 0.08f, 6.4f}, kKhakiDark);                          // mudguards
        // Gives six wheels, from z = -2.6 to 2.65. The limit of 2.7 leaves room for rounding in
        // the repeated float addition, which could otherwise lose the last one. The factor 1.02
        // pushes the wheels slightly outside the track box so they show.
        for (float z = -2.6f; z <= 2.7f; z += 1.05f) wheel(b, {x * 1.02f, 0.45f, z}, 0.38f, 0.72f);
    }
    return b.build();
}

MeshData tankTurret() {
    MeshBuilder b;
    b.add(mesh::frustum(1.45f, 1.15f, 0.75f, 8, kKhakiDark), {0, 0.37f, 0});             // turret
    // The barrel runs from z = 1.1, inside the turret, to 5.3, which equals kTankMuzzle.z. Only
    // the muzzle brake reads that constant, so moving the muzzle means changing the barrel's
    // length and centre too.
    b.add(mesh::cylinder(0.11f, 4.2f, 8, kKhakiDark), {0, 0.4f, 3.2f}, rotX(90));         // gun
    b.add(mesh::cylinder(0.16f, 0.5f, 8, kGun), {0, 0.4f, kTankMuzzle.z - 0.2f}, rotX(90)); // muzzle brake
    b.add(mesh::cylinder(0.35f, 0.2f, 8, kOliveDark), {0.5f, 0.85f, -0.3f});              // hatch
    box(b, {-0.8f, 0.95f, -0.5f}, {0.05f, 1.0f, 0.05f}, kGun);                            // aerial
    return b.build();
}

// The initialiser registers the recipes during static initialisation, so no other code has to call
// a setup function.
const bool registered = [] {
    const std::pair<const char*, MeshData (*)()> recipes[] = {
        {"heli_body", heliBody}, {"heli_rotor", heliRotor}, {"heli_tail_rotor", heliTailRotor},
        {"dog_body", dogBody},   {"dog_head", dogHead},     {"dog_tail", dogTail},
        {"dog_leg", dogLeg},     {"tank_hull", tankHull},   {"tank_turret", tankTurret},
    };
    for (const auto& recipe : recipes)
        eng::assets::registerMesh(recipe.first, [make = recipe.second](const std::string&) {
            // The mesh is built when the catalogue calls the factory, not at registration. The
            // requested name is ignored, as each factory holds its own recipe pointer by value.
            return std::make_shared<MeshData>(make());
        });
    return true;
}();

}  // namespace

// The list repeats the nine names of the recipe table and must be changed together with it. It is
// created on the first call and lives until the program ends, so callers may keep the reference.
const std::vector<std::string>& actorMeshNames() {
    static const std::vector<std::string> names{"heli_body", "heli_rotor", "heli_tail_rotor", "dog_body", "dog_head",
                                                "dog_tail",  "dog_leg",    "tank_hull",       "tank_turret"};
    return names;
}

}  // namespace game::art
