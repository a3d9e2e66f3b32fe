/*
 * Routes combat's ray queries to an installed RayWorld or, where the needed callback is absent, to
 * engine physics, whose hits are copied into ShotHit so callers handle one type. The two queries
 * fall back separately, so an override may supply just one of them. The force, body and collider
 * helpers act on engine components directly and ignore the override.
 */
#include "game/combat/shot_rays.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/physics.h"

using namespace eng;

namespace combat {
namespace {
// Borrowed, not owned: the RayWorld must stay alive while installed, since both queries read
// through this pointer.
const RayWorld* g_override = nullptr;

ShotHit fromEngine(const physics::RayHit& h) {
    ShotHit s;
    s.point = h.point;
    s.normal = h.normal;
    s.distance = h.distance;
    s.collider = h.collider;
    s.object = h.object;
    s.root = h.root;
    s.body = h.body;
    return s;
}
}  // namespace

void setRayWorld(const RayWorld* w) { g_override = w; }

bool raycast(Vec3 origin, Vec3 dir, ShotHit& hit, float maxDistance, int mask) {
    if (g_override && g_override->closest) return g_override->closest(origin, dir, maxDistance, mask, hit);
    physics::RayHit h;
    // On a miss `hit` keeps its earlier contents, so it has meaning only after a true result.
    if (!physics::raycast(origin, dir, h, maxDistance, mask)) return false;
    hit = fromEngine(h);
    return true;
}

std::vector<ShotHit> raycastAll(Vec3 origin, Vec3 dir, float maxDistance, int mask) {
    std::vector<ShotHit> out;
    if (g_override && g_override->all) {
        out = g_override->all(origin, dir, maxDistance, mask);
    } else {
        for (const physics::RayHit& h : physics::raycastAll(origin, dir, maxDistance, mask)) out.push_back(fromEngine(h));
    }
    // Override results are sorted too, so callers get the nearest hit first from either source;
    // hits at equal distance keep the provider's order.
    std::stable_sort(out.begin(), out.end(), [](const ShotHit& a, const ShotHit& b) { return a.distance < b.distance; });
    return out;
}

void pushAt(const ShotHit& hit, Vec3 force, Vec3 point) {
    if (auto* rb = dynamic_cast<Rigidbody*>(hit.body)) rb->addForceAtPosition(force, point);
}

void addForce(GameObject& obj, Vec3 force) {
    if (auto* rb = obj.getInChildren<Rigidbody>()) rb->addForce(force);
}

void addTorque(GameObject& obj, Vec3 torque) {
    if (auto* rb = obj.getInChildren<Rigidbody>()) rb->addTorque(torque);
}

void setupBody(GameObject& obj, float mass, float drag, float angularDrag, Vec3 velocity) {
    if (auto* rb = obj.get<Rigidbody>()) {
        rb->mass = mass;
        rb->drag = drag;
        rb->angularDrag = angularDrag;
        rb->velocity = velocity;
    }
}

void setCollidersEnabled(GameObject& root, bool on) {
    for (Collider* c : root.getAllInChildren<Collider>(true)) c->setEnabled(on);
}

}  // namespace combat
