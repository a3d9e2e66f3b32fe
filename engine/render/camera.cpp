/*
 * Converts between world space, the normalised viewport and screen pixels, and finds the main
 * camera. Pixel functions go through pixelRect() and then the viewport functions, so the
 * projection formulas live only in the viewport pair. Both directions must use the same field of
 * view, aspect and orthographic size, or picking and drawing positions drift apart. The screen
 * size is read on each call, so nothing needs refreshing after a resize.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace eng {

Rect Camera::pixelRect() const {
    const Screen& s = object().world().screen();
    return {viewport.x * s.width, viewport.y * s.height, viewport.width * s.width, viewport.height * s.height};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Ray Camera::viewportPointToRay(Vec2 v) const {
    if (orthographic) {
        const Transform& tr = transform();
        // Orthographic rays are parallel: the viewport point shifts the origin across the view,
        // not the direction.
        Vec3 offset{(v.x * 2 - 1) * orthographicSize * aspect(), (v.y * 2 - 1) * orthographicSize, nearClip};
        return {tr.position() + tr.rotation() * offset, tr.forward()};
    }
    float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // With a 60 degree field of view t is 0.577; at aspect 2, the right edge (v.x = 1) gives x =
    // 1.155 at depth 1.
    float x = (v.x * 2 - 1) * t * aspect();
    float y = (v.y * 2 - 1) * t;
    Vec3 local = Vec3{x, y, 1}.normalized();
    const Transform& tr = transform();
    Vec3 dir = tr.rotation() * local;
    return {tr.position() + dir * nearClip, dir};
}

Ray Camera::screenPointToRay(Vec2 p) const {
    Rect r = pixelRect();
    // A rectangle without width or height maps to the viewport centre instead of dividing by zero.
    Vec2 v{r.width > 0 ? (p.x - r.x) / r.width : 0.5f, r.height > 0 ? (p.y - r.y) / r.height : 0.5f};
    return viewportPointToRay(v);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Transform& tr = transform();
    Vec3 local = tr.rotation().inverse() * (world - tr.position());
    if (orthographic) {
        float hh = std::max(orthographicSize, 1e-6f);
        return {(local.x / (hh * aspect()) + 1) * 0.5f, (local.y / hh + 1) * 0.5f, local.z};
    }
    float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // Keeps the division finite for points in the camera's plane. Points behind keep a negative z
    // and come out mirrored in x and y, so callers must check z before using the position.
    if (std::fabs(local.z) < 1e-6f) local.z = 1e-6f;
    float x = local.x / (local.z * t * aspect());
    float y = local.y / (local.z * t);
    return {(x + 1) * 0.5f, (y + 1) * 0.5f, local.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 v = worldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Camera* Camera::main() {
    World* w = World::current();
    if (!w) return nullptr;
    for (GameObject* o : w->findAllWithTag("MainCamera"))
        if (Camera* c = o->get<Camera>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

ENG_COMPONENT(Camera) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClip", &Camera::nearClip);
    t.field("farClip", &Camera::farClip);
    t.field("depth", &Camera::depth);
    t.field("clearFlags", &Camera::clearFlags);
    t.field("background", &Camera::background);
    t.field("cullingMask", &Camera::cullingMask);
    t.field("viewport", &Camera::viewport);
    t.field("orthographic", &Camera::orthographic);
    t.field("orthographicSize", &Camera::orthographicSize);
}

}  // namespace eng
