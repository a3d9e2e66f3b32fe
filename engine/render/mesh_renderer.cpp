/*
 * Turns a mesh's box into a world-space sphere and tests that sphere against a camera's view.
 * Visibility from a camera goes through worldBounds, and the test over all cameras stops at the
 * first that sees it. Nothing is cached, so each call reads the current transform and camera.
 */
#include "engine/render/mesh_renderer.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace eng {

void MeshRenderer::worldBounds(Vec3& centre, float& radius) const {
    const Transform& t = transform();
    if (!mesh) {
        centre = t.position();
        radius = 0;
        return;
    }
    Vec3 lc = (mesh->boundsMin + mesh->boundsMax) * 0.5f;
    Vec3 ext = (mesh->boundsMax - mesh->boundsMin) * 0.5f;
    Vec3 s = t.lossyScale();
    centre = t.transformPoint(lc);
    // Rotation leaves the half-diagonal's length alone, so only scale enters: half-extents (1, 2,
    // 2) at scale 2 give radius 6.
    radius = scale(ext, {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}).length();
}

bool MeshRenderer::isVisibleFrom(const Camera& cam) const {
    if (!isActiveAndEnabled() || !mesh || !cam.isActiveAndEnabled()) return false;
    if (!(cam.cullingMask & (1 << object().layer()))) return false;
    Vec3 c;
    float r;
    worldBounds(c, r);
    const Transform& ct = cam.transform();
    Vec3 local = ct.rotation().inverse() * (c - ct.position());
    if (local.z + r < cam.nearClip || local.z - r > cam.farClip) return false;
    // Tangents of the half-angles: at depth z the view reaches z * ty up and z * tx sideways.
    float ty = std::tan(cam.fieldOfView * 0.5f * kDeg2Rad), tx = ty * cam.aspect();
    // Distance of the sphere centre outside each side plane of the view.
    auto outside = [&](float coord, float t) {
        // Dividing by n makes the overshoot a true distance: with t = 1, coord 5 and depth 3 give
        // 2 / 1.41 = 1.41, outside for r = 1.
        float n = std::sqrt(1 + t * t);
        return (std::fabs(coord) - local.z * t) / n > r;
    };
    return !outside(local.x, tx) && !outside(local.y, ty);
}

bool MeshRenderer::isVisible() const {
    World* w = World::current();
    if (!w) return false;
    for (Camera* cam : w->findComponents<Camera>())
        if (isVisibleFrom(*cam)) return true;
    return false;
}

bool MeshRenderer::transparent() const { return color.a < 0.999f; }

ENG_COMPONENT(MeshRenderer) {
    t.field("mesh", &MeshRenderer::mesh);
    t.field("color", &MeshRenderer::color);
    t.field("texture", &MeshRenderer::texture);
    t.field("castShadows", &MeshRenderer::castShadows);
}

}  // namespace eng
