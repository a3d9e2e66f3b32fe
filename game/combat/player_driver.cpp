#include "game/combat/player_driver.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/combat/fps_controller.h"
#include "game/combat/fps_input_controller.h"
#include "game/combat/gun.h"
#include "game/combat/gun_handdle.h"
#include "game/combat/shot_rays.h"
#include "game/flow/mission_state.h"

using namespace eng;

namespace combat::driver {

Rig findRig() {
    Rig r;
    r.player = find("Player");
    if (!r.player) return r;
    r.look = r.player->get<FPSController>();
    r.input = r.player->get<FPSInputController>();
    if (auto* h = r.player->get<GunHanddle>()) r.gun = h->CurrentGun.get();
    return r;
}

static Camera* viewCamera(const Rig& rig) {
    if (rig.gun && rig.gun->NormalCamera) return rig.gun->NormalCamera.get();
    if (rig.look && rig.look->FPSCamera) return rig.look->FPSCamera.get();
    return rig.player ? rig.player->getInChildren<Camera>() : nullptr;
}

Vec3 aimPoint(GameObject& target) {
    if (auto* c = target.get<Collider>()) return target.transform().transformPoint(c->center);
    Collider* body = nullptr;
    for (Collider* c : target.getAllInChildren<Collider>())
        if (!body || (!body->object().compareTag("Enemy") && c->object().compareTag("Enemy"))) body = c;
    if (body) return body->object().transform().transformPoint(body->center);
    return target.transform().position();
}

bool canSee(const Rig& rig, GameObject& target, Vec3 point) {
    Camera* cam = viewCamera(rig);
    if (!cam) return false;
    const Vec3 from = cam->transform().position();
    ShotHit hit;
    if (!raycast(from, point - from, hit, distance(from, point) + 1.0f)) return false;
    return hit.object && (hit.object == &target || hit.object->isDescendantOf(&target));
}

GameObject* nearestVisibleWithTag(const Rig& rig, const std::string& tag) {
    Camera* cam = viewCamera(rig);
    if (!cam) return nullptr;
    GameObject* best = nullptr;
    float bestDist = 0;
    for (GameObject* o : findAllWithTag(tag)) {
        Vec3 p = aimPoint(*o);
        if (!canSee(rig, *o, p)) continue;
        float d = distance(cam->transform().position(), p);
        if (!best || d < bestDist) {
            best = o;
            bestDist = d;
        }
    }
    return best;
}

bool isObjectiveRole(const std::string& rootName) {
    static const char* const roles[] = {"High Priority", "Commander", "Agent X", "Agent S", "Secret Agent",
                                        "Terrorist Leader"};
    for (const char* r : roles)
        if (rootName == r) return true;
    return false;
}

GameObject* nearestEnemyHead(const Rig& rig, bool objectivesOnly) {
    Camera* cam = viewCamera(rig);
    if (!cam) return nullptr;
    GameObject* best = nullptr;
    float bestDist = 0;
    for (GameObject* head : findAllWithTag("EnemyHead")) {
        GameObject* root = nullptr;
        for (GameObject* a = head->parent(); a && !root; a = a->parent())
            if (a->compareTag("EnemyRoot")) root = a;
        if (!root) continue;
        if (objectivesOnly && !isObjectiveRole(root->root().name())) continue;
        Vec3 p = aimPoint(*head);
        if (!canSee(rig, *head, p)) continue;
        float d = distance(cam->transform().position(), p);
        if (!best || d < bestDist) {
            best = head;
            bestDist = d;
        }
    }
    return best;
}

bool steer(const Rig& rig, Vec3 point) {
    Camera* cam = viewCamera(rig);
    FPSController* look = rig.look;
    if (!cam || !look) return false;
    // The wanted yaw and pitch in the rig's own frame (before the controller's rotations).
    const Vec3 from = cam->transform().position();
    Quat base = look->originalRotation;
    if (GameObject* parent = look->object().parent()) base = parent->transform().rotation() * base;
    const Vec3 d = base.inverse() * (point - from).normalized();
    float yaw = std::atan2(d.x, d.z) * kRad2Deg;
    const float pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRad2Deg;
    // Turn the short way round from where the target angle is now.
    yaw = look->rotationXtemp + deltaAngle(look->rotationXtemp, yaw);
    const float sx = look->sensitivityX * look->sensitivityXMult;
    const float sy = look->sensitivityY * look->sensitivityYMult;
    Vec2 in{sx != 0 ? (yaw - look->rotationXtemp) / sx : 0, sy != 0 ? (pitch - look->rotationYtemp) / sy : 0};
    // One frame of input never asks for more than a fast swipe would.
    const float cap = 2.0f;
    in.x = clamp(in.x, -cap, cap);
    in.y = clamp(in.y, -cap, cap);
    look->mouseDirection = in;
    const float off = angleBetween(cam->transform().forward(), point - from);
    const float settled = std::fabs(look->rotationX - look->rotationXtemp) + std::fabs(look->rotationY - look->rotationYtemp) +
                          std::fabs(look->stunY);
    // Within a tenth of the angle a head subtends at sniping distance.
    const float tolerance = std::max(0.02f, std::atan2(0.04f, distance(from, point)) * kRad2Deg);
    return off < tolerance && settled < 0.05f;
}

bool rifleReady(const Rig& rig) {
    Gun* g = rig.gun;
    return g && g->Active && g->gunState == 0 && g->AmmoIn >= 1 && time().time > g->timefire + g->FireRate;
}

void ensureTouchFire() {
    bool& touch = flow::mission().PlayWithTouchControls;
    bool& pad = flow::mission().PlayWithGamepad;
    if (!touch && !pad) {
        touch = true;
        log::info("player: no control choice made; playing with touch controls");
    }
    if (touch && !pad && !flow::mission().AllowedFire) flow::mission().AllowedFire = true;
}

Vec2 fireAreaPoint(const Rig& rig) {
    const Screen& s = world().screen();
    Rect r = rig.input ? rig.input->touchShoot.screenRect() : Rect{float(s.width) * 0.9f, float(s.height) * 0.8f, 1, 1};
    return {r.x + r.width / 2, float(s.height) - (r.y + r.height / 2)};
}

}  // namespace combat::driver
