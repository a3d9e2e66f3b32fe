/*
 * Faces the target at once when enabled, then eases toward it in each late frame, after ordinary
 * frame updates. Its position never changes here.
 */
#include "game/enemies/escape_camera.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

using namespace eng;

ObjectRef EscapeCamera::lastEscape;
// Clears the static reference on a static reset, so an old escape is not carried over.
static const bool escapeReset = registerStaticReset([] { EscapeCamera::lastEscape = ObjectRef(); });

void EscapeCamera::onEnable() {
    // The fallback is stored, so later enablings keep watching the same object.
    if (!target) target = lastEscape;
    if (GameObject* t = target.get()) transform().lookAt(t->transform().position());
}

void EscapeCamera::onLateFrame() {
    GameObject* t = target.get();
    if (!t) return;
    const Vec3 to = t->transform().position() - transform().position();
    if (to.sqrLength() < 1e-6f) return;
    // Real time: the failure may come while the game runs slowed.
    const float step = float(time().unscaledDeltaTime) * damping;
    transform().setRotation(slerp(transform().rotation(), Quat::lookRotation(to, Vec3::up()), step));
}

ENG_COMPONENT(EscapeCamera) {
    t.field("target", &EscapeCamera::target);
    t.field("damping", &EscapeCamera::damping);
}
