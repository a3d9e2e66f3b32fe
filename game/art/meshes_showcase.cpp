/*
 * Sets up a demonstration scene and a mock heads-up display from the generated meshes.
 * buildShowcase() fills a world with terrain, a sun, optional buildings, props, vehicles and
 * soldiers, then returns the camera that views them. Positions are computed from loop indices or
 * written out, with no randomness, so the same options give the same layout. Objects take their
 * height from terrainHeight() under the same terrain name as the ground mesh, which keeps them on
 * its surface. fillShowcaseHud() is independent of the world and appends fixed sample readings to
 * a draw list.
 */
#include "game/art/meshes_showcase.h"

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/draw_list.h"
#include "game/art/meshes.h"

namespace game::art {

using eng::Color;
using eng::GameObject;
using eng::Quat;
using eng::Vec3;

namespace {
// Used both for the ground mesh and for every height query. If the two names differed, objects
// would float above or sink into the hills.
const char* kTerrain = "showcase";

// Puts an object on the ground, with yaw in degrees. The height is sampled only at the centre, so
// a wide object on a slope can have one side buried; lift raises it from there.
GameObject* place(eng::World& w, const std::string& name, const char* mesh, float x, float z, float yaw,
                  float lift = 0) {
    GameObject* o = w.createObject(name);
    o->transform().setPosition({x, terrainHeight(kTerrain, x, z) + lift, z});
    o->transform().setRotation(Quat::euler(0, yaw, 0));
    o->add<eng::MeshRenderer>(eng::assets::mesh(mesh));
    return o;
}
}  // namespace

// The ground, sun and camera are made whatever the options say, and a count of zero or less simply
// adds none of that kind. A second call on the same world adds a second set.
GameObject* buildShowcase(eng::World& w, const ShowcaseOptions& opt) {
    GameObject* ground = w.createObject("Terrain");
    ground->setTag("DirtAndDust");
    ground->add<eng::MeshRenderer>(eng::assets::mesh(std::string("terrain:") + kTerrain));

    GameObject* sun = w.createObject("Sun");
    sun->transform().setRotation(Quat::euler(50, -35, 0));
    sun->add<eng::Light>()->intensity = 0.8f;

    // The town: a loose grid of blocks along two streets.
    for (int i = 0; i < opt.buildings; ++i) {
        // Blocks of eight buildings, four across and two deep. For i = 11, ring is 1 and k is 3,
        // giving x = 1.5 * 22 + 9 = 42 and z = -15 + 48 + 10 = 43. k / 4 must stay an integer
        // division, as it picks the row.
        int ring = i / 8, k = i % 8;
        float x = (k % 4 - 1.5f) * 22 + (ring % 2) * 9, z = (k / 4 - 0.5f) * 30 + ring * 48 + 10;
        const char* mesh = (i % 3 == 1) ? "building_tall" : "building";
        place(w, "Building_" + std::to_string(i), mesh, x, z, float((i * 90) % 360));
    }
    if (opt.props) {
        for (int i = 0; i < 6; ++i) place(w, "Palm_" + std::to_string(i), "tree", -48.0f + i * 19, -14.0f + (i % 2) * 52, i * 40.0f);
        place(w, "Wall_0", "wall", -6, -12, 0);
        place(w, "Wall_1", "wall", 1, -12, 0);
        place(w, "Sandbags", "sandbag", 10, -16, 180);
        place(w, "Crate_0", "crate", -12, -8, 15);
        place(w, "Crate_1", "crate", -11.2f, -6.9f, 40);
        place(w, "Barrel_0", "barrel", 4, -7, 0);
        place(w, "Barrel_1", "barrel", 4.8f, -6.6f, 0);
    }
    if (opt.vehicles) {
        place(w, "Jeep", "jeep", -2, -4, 70);
        place(w, "Truck", "truck", 16, 2, -20);
        place(w, "Oil Tanker", "oil_tanker", 30, 26, 90);
        place(w, "Tank", "tank", -30, 20, 140);
        place(w, "Helicopter", "helicopter", 24, -22, 200);
    }
    // Soldiers on patrol in the streets, facing different ways.
    for (int i = 0; i < opt.soldiers; ++i) {
        // Six soldiers to a row, each row shifted 3 m sideways and odd indices set 2 m further on.
        // Soldier 13 stands at x = -11.25 + 6 = -5.25 and z = -9 + 22 + 2 = 15.
        float x = (i % 6 - 2.5f) * 7.5f + (i / 6) * 3, z = -9.0f + (i / 6 % 5) * 11 + (i % 2) * 2;
        GameObject* s = makeSoldierFigure(w, "Enemy_" + std::to_string(i));
        s->setTag("EnemyRoot");
        s->transform().setPosition({x, terrainHeight(kTerrain, x, z), z});
        // 67 shares no factor with 360, so headings do not repeat within the first 360 soldiers.
        s->transform().setRotation(Quat::euler(0, float(i * 67 % 360), 0));
    }

    // The sniper's view from a dune to the south.
    GameObject* camObj = w.createObject("Main Camera");
    camObj->setTag("MainCamera");
    Vec3 eye{-18, 0, -95};
    // The floor of 0 keeps a hollow in the terrain from lowering the eye, which is therefore at
    // least 14 m up.
    eye.y = std::max(terrainHeight(kTerrain, eye.x, eye.z), 0.0f) + 14;
    camObj->transform().setPosition(eye);
    camObj->transform().lookAt({4, 2, 8});
    auto* cam = camObj->add<eng::Camera>();
    cam->fieldOfView = 40;
    // Far enough to take in the whole 720 m terrain from the eye, whose farthest corner is roughly
    // 590 m away on the level.
    cam->farClip = 1500;
    return camObj;
}

void fillShowcaseHud(eng::render::DrawList& list, int w, int h) {
    using eng::render::DrawItem;
    // Counts up with each item, so later calls draw over earlier ones and the sequence of calls
    // below matters. Numbering starts at 0 whatever the list already holds.
    int order = 0;
    auto quad = [&](float x, float y, float qw, float qh, const char* tex, Color c = Color::white()) {
        DrawItem it;
        it.x = x, it.y = y, it.width = qw, it.height = qh;
        if (tex) it.texture = eng::assets::texture(tex);
        it.color = c;
        it.order = order++;
        list.items.push_back(it);
        return &list.items.back();
    };
    auto text = [&](float x, float y, float tw, float th, const std::string& s, float size, eng::render::TextAlign a) {
        DrawItem it;
        it.kind = DrawItem::Kind::Text;
        it.x = x, it.y = y, it.width = tw, it.height = th;
        it.text = s;
        it.fontSize = size;
        it.align = a;
        it.verticalCenter = true;
        it.order = order++;
        list.items.push_back(it);
    };
    // The layout is written for a screen 720 high: at h = 1080, u is 1.5 and a 64 unit icon
    // becomes 96 pixels. Right-hand items are measured from w, so they keep to the edge at any
    // width.
    float u = float(h) / 720.0f;
    // Health bar, top left.
    quad(20 * u, 20 * u, 64 * u, 64 * u, "icon_health");
    quad(92 * u, 38 * u, 260 * u, 28 * u, nullptr, Color{0, 0, 0, 0.55f});
    // The fill is inset by 4 units on the dark backing and shows a fixed 72% of the 252 unit
    // width.
    quad(96 * u, 42 * u, 252 * u * 0.72f, 20 * u, nullptr, Color{0.25f, 0.75f, 0.3f, 1});
    // Counters, top right.
    quad(w - 300 * u, 18 * u, 280 * u, 68 * u, "panel");
    quad(w - 290 * u, 26 * u, 52 * u, 52 * u, "icon_bullet");
    text(w - 232 * u, 26 * u, 70 * u, 52 * u, "15", 30 * u, eng::render::TextAlign::Left);
    quad(w - 150 * u, 26 * u, 52 * u, 52 * u, "icon_coin");
    text(w - 92 * u, 26 * u, 70 * u, 52 * u, "5000", 26 * u, eng::render::TextAlign::Left);
    quad(w / 2.0f - 60 * u, 16 * u, 120 * u, 44 * u, "button");
    // Uses the button's own rectangle, so the centred digit stays in its middle; move both
    // together.
    text(w / 2.0f - 60 * u, 16 * u, 120 * u, 44 * u, "5", 28 * u, eng::render::TextAlign::Center);
    // Controls, bottom right, and the pause button.
    quad(w - 170 * u, h - 190 * u, 140 * u, 140 * u, "icon_fire");
    quad(w - 300 * u, h - 130 * u, 100 * u, 100 * u, "icon_scope");
    quad(20 * u, h - 100 * u, 80 * u, 80 * u, "icon_pause");
    // The crosshair in the middle.
    quad(w / 2.0f - 24 * u, h / 2.0f - 24 * u, 48 * u, 48 * u, "crosshair");
}

}  // namespace game::art
