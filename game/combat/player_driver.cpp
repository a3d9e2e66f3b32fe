#include "game/combat/player_driver.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/combat/fps_controller.h"
#include "game/combat/fps_input_controller.h"
#include "game/combat/gun.h"
#include "game/combat/gun_handdle.h"
#include "game/combat/ray_bullet.h"
#include "game/combat/shot_rays.h"
#include "game/flow/mission_state.h"
#include "game/flow/pref_keys.h"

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

namespace {
// The tagged object nearest the view camera that it can see, among those `keep` accepts.
template <class Keep>
GameObject* nearestVisible(const Rig& rig, const std::string& tag, Keep keep) {
    Camera* cam = viewCamera(rig);
    if (!cam) return nullptr;
    GameObject* best = nullptr;
    float bestDist = 0;
    for (GameObject* o : findAllWithTag(tag)) {
        if (!keep(*o)) continue;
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
}  // namespace

GameObject* nearestVisibleWithTag(const Rig& rig, const std::string& tag) {
    return nearestVisible(rig, tag, [](GameObject&) { return true; });
}

bool isObjectiveRole(const std::string& rootName) {
    static const char* const roles[] = {"High Priority", "Commander", "Agent X", "Agent S", "Secret Agent",
                                        "Terrorist Leader"};
    for (const char* r : roles)
        if (rootName == r) return true;
    return false;
}

GameObject* nearestEnemyHead(const Rig& rig, bool objectivesOnly) {
    return nearestVisible(rig, "EnemyHead", [&](GameObject& head) {
        GameObject* root = nullptr;
        for (GameObject* a = head.parent(); a && !root; a = a->parent())
            if (a->compareTag("EnemyRoot")) root = a;
        return root && (!objectivesOnly || isObjectiveRole(root->root().name()));
    });
}

namespace {
GameObject* livingRoot(GameObject* part) {
    for (GameObject* a = part; a; a = a->parent())
        if (a->compareTag("EnemyRoot")) return a->destroyRequested() ? nullptr : a;
    return nullptr;
}

// The nearest visible head whose root passes `keep`.
template <class Keep>
GameObject* nearestHeadWhere(const Rig& rig, Keep keep) {
    Camera* cam = viewCamera(rig);
    if (!cam) return nullptr;
    GameObject* best = nullptr;
    float bestDist = 0;
    for (GameObject* head : findAllWithTag("EnemyHead")) {
        GameObject* root = livingRoot(head->parent());
        if (!root || !keep(*root)) continue;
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
}  // namespace

GameObject* nextTarget(const Rig& rig) {
    const std::vector<GameObject*> civilians = findAllWithTag("Civilian");
    auto guardsACivilian = [&](GameObject& root) {
        for (GameObject* c : civilians)
            if (distance(c->transform().position(), root.transform().position()) < 5) return true;
        return false;
    };
    if (!civilians.empty())
        if (GameObject* h = nearestHeadWhere(rig, guardsACivilian)) return h;
    if (GameObject* h = nearestHeadWhere(rig, [](GameObject& r) { return isObjectiveRole(r.name()); })) return h;
    for (GameObject* metal : findAllWithTag("Metal"))
        if (metal->root().name() == "Oil Tanker" && canSee(rig, *metal, aimPoint(*metal))) return metal;
    // One whose fall wakes something worse (a tank's commander, whose gunner then climbs in) is
    // left for last, as the briefing warns.
    auto wakesSomething = [](GameObject& root) { return root.getByTypeName("TurnEnemiesOn") != nullptr; };
    if (GameObject* h = nearestHeadWhere(rig, [&](GameObject& r) { return !wakesSomething(r); })) return h;
    if (GameObject* h = nearestEnemyHead(rig)) return h;
    if (world().countWithTag("EnemyRoot") == 0) return nearestVisibleWithTag(rig, "Lock");
    return nullptr;
}

bool stillATarget(GameObject* target) {
    if (!target || target->destroyRequested() || !target->activeInHierarchy()) return false;
    if (target->compareTag("EnemyHead")) return livingRoot(target->parent()) != nullptr;
    return true;
}

bool steer(const Rig& rig, Vec3 point) { return steer(rig, point, point); }

bool steer(const Rig& rig, Vec3 point, Vec3 now) {
    Camera* cam = viewCamera(rig);
    FPSController* look = rig.look;
    if (!cam || !look) return false;
    // The wanted yaw and pitch in the rig's own frame (before the controller's rotations).
    const Vec3 from = cam->transform().position();
    Quat base = look->originalRotation;
    if (GameObject* parent = look->object().parent()) base = parent->transform().rotation() * base;
    // The view camera can look a little off the controller's yaw and pitch (its rest pose, a
    // scope camera of its own): a player goes by what he sees through it, so that difference is
    // taken off the wanted angles (without it the view could rest a few hundredths of a degree
    // beside a head and never fire).
    const Vec3 f = base.inverse() * cam->transform().forward();
    const float biasX = deltaAngle(look->rotationX, std::atan2(f.x, f.z) * kRad2Deg);
    const float biasY = std::atan2(f.y, std::sqrt(f.x * f.x + f.z * f.z)) * kRad2Deg - (look->rotationY + look->stunY);
    const Vec3 d = base.inverse() * (point - from).normalized();
    float yaw = std::atan2(d.x, d.z) * kRad2Deg - biasX;
    const float pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRad2Deg - biasY;
    // Turn the short way round from where the view is now.
    yaw = look->rotationX + deltaAngle(look->rotationX, yaw);
    // The controller eases the view towards its target angle by 1 / delayMouse a step; ask for
    // the target angle that brings the view onto the point at the next step, so that a walking
    // target is followed without lagging behind.
    // The recoil kick (stunY, on top of the pitch) dies away by a twentieth a frame: a good
    // player pulls the view down against it instead of waiting for it to die out, which takes
    // three times as long on a device that draws a third as many frames.
    const float ease = std::max(1.0f, look->delayMouse);
    const float kickNext = look->stunY * (19.0f / 20.0f);
    const float wantX = look->rotationX + (yaw - look->rotationX) * ease;
    const float wantY = look->rotationY + (pitch - kickNext - look->rotationY) * ease;
    const float sx = look->sensitivityX * look->sensitivityXMult;
    const float sy = look->sensitivityY * look->sensitivityYMult;
    Vec2 in{sx != 0 ? (wantX - look->rotationXtemp) / sx : 0, sy != 0 ? (wantY - look->rotationYtemp) / sy : 0};
    // One frame of input never asks for more than a fast swipe would: a finger's speed, so a
    // longer frame (a slow device) carries more of the swipe.
    const float frame = time().unscaledDeltaTime;
    const float cap = 2.0f * std::max(1.0f, frame * 60.0f);
    in.x = clamp(in.x, -cap, cap);
    in.y = clamp(in.y, -cap, cap);
    look->mouseDirection = in;
    // Judged on where the target is (or, leading it, where the bullet will meet it) now.
    const Vec3 dn = base.inverse() * (now - from).normalized();
    const float yawNow = look->rotationX + deltaAngle(look->rotationX, std::atan2(dn.x, dn.z) * kRad2Deg - biasX);
    const float pitchNow = std::atan2(dn.y, std::sqrt(dn.x * dn.x + dn.z * dn.z)) * kRad2Deg - biasY;
    const float off = angleBetween(cam->transform().forward(), now - from);
    const float turning = std::fabs(yawNow - look->rotationX) + std::fabs(pitchNow - look->rotationY - look->stunY);
    // Within a tenth of the angle a head subtends at sniping distance.
    const float tolerance = std::max(0.02f, std::atan2(0.04f, distance(from, now)) * kRad2Deg);
    return off < tolerance && turning < 0.05f;
}

bool steerWithPad(const Rig& rig, Vec3 point) {
    if (!rig.look) return false;
    // This frame the look controller still takes what the stick gave (`given`), so the next
    // frame's push is what steer() asks for now less that.
    const Vec2 given = rig.look->mouseDirection;
    const bool on = steer(rig, point);
    const Vec2 want = rig.look->mouseDirection - given;
    rig.look->mouseDirection = given;
    const float s = std::max(0.01f, prefkeys::read(prefkeys::PlayerSensitivity));
    input::scripted::setAxis("3rd axis", clamp(want.x / s, -1.0f, 1.0f));
    input::scripted::setAxis("4th axis", clamp(want.y / s, -1.0f, 1.0f));
    return on;
}

void releasePadStick() {
    input::scripted::clearAxis("3rd axis");
    input::scripted::clearAxis("4th axis");
}

float bulletFlightTime(const Rig& rig, Vec3 point) {
    Camera* cam = viewCamera(rig);
    if (!cam) return 0;
    float speed = 1500;  // the rifle bullet's muzzle speed
    if (rig.gun)
        if (GameObject* proto = rig.gun->DiffBullets.empty() ? nullptr : rig.gun->DiffBullets.front().get())
            if (auto* b = proto->get<RayBullet>()) speed = b->ForceShoot;
    return speed > 0 ? distance(cam->transform().position(), point) / speed : 0;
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
