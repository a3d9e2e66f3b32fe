/*
 * Small helper components for the bullet camera that keep no state in common. They deal with the
 * rig through its CameraRestore call and through the scene around it: what the camera looks at,
 * which canvases are shown, which listener is on and which camera move plays. The look-at helper
 * works in the late frame update, so it aims at where the target ended up in that frame. The
 * canvas hider works as a pair of steps, hiding on enable and undoing it on destruction.
 */
#include "game/combat/bullet_camera_rig.h"

#include "engine/anim/animation.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/combat/bullet_camera.h"

using namespace eng;

// ---- look-at follower ----------------------------------------------------------------------------

void smoothlookAtCS::onStart() { invoke("targetDestroy", 2); }

// The position is noted at once, so a target that disappears before the next late frame still
// leaves a point to look at.
void smoothlookAtCS::SetTarget(ObjectRef t) {
    target = t;
    if (GameObject* o = t.get()) {
        lastPoint_ = o->transform().position();
        hasPoint_ = true;
    }
}

// Scheduled 2 s after the start. Clearing the point along with the target is what stops the
// turning; with only the target gone, the camera would keep facing the last point.
void smoothlookAtCS::targetDestroy() {
    target = ObjectRef();
    hasPoint_ = false;
}

void smoothlookAtCS::onLateFrame() {
    // While the target exists its position is refreshed; after that the last one stays in use.
    if (GameObject* o = target.get()) lastPoint_ = o->transform().position();
    else if (!hasPoint_) return;
    Transform& me = transform();
    const Vec3 to = lastPoint_ - me.position();
    // Closer than 0.001 units there is no usable direction to build a rotation from.
    if (to.sqrLength() < 1e-6f) return;
    // Turns by a share of the remaining angle each frame, the share being frame time times
    // damping.
    if (smooth) me.setRotation(slerp(me.rotation(), Quat::lookRotation(to, Vec3::up()), time().deltaTime * damping));
    else me.lookAt(lastPoint_);
}

// ---- urgent restore ------------------------------------------------------------------------------

void CameraAfterHitObject::onFrame() { invoke("CameraRestoreUrgently", 4); }

void CameraAfterHitObject::CameraRestoreUrgently() {
    // The rig on this object, or on the top of its hierarchy (the rig itself once detached). A
    // rig still riding a bullet that never ends is restored too.
    myActionCam* rig = get<myActionCam>();
    if (!rig) rig = object().root().get<myActionCam>();
    if (rig) rig->CameraRestore();
}

// ---- canvas hider --------------------------------------------------------------------------------

namespace {
// The object is looked up by name, but a failed search keeps the earlier reference, so a repeated
// call still acts on the object found before.
void hide(const char* name, ObjectRef& remembered) {
    if (GameObject* o = eng::find(name)) remembered = o->ref();
    if (GameObject* o = remembered.get()) o->setActive(false);
}
void showAgain(const ObjectRef& remembered) {
    if (GameObject* o = remembered.get()) o->setActive(true);
}
}  // namespace

void CanvasHideOnAcCam::onEnable() {
    hide("Canvas", findGPCanvas);
    hide("ScopeCanvas", findScopeCanvas);
    hide("GameController", findGC);
}

// The undoing hangs on destruction, not on disabling, so the canvases stay hidden if the component
// is merely switched off. Setting the scale to 1 ends the slow motion that CameraRestore leaves
// behind.
void CanvasHideOnAcCam::onDestroy() {
    showAgain(findGPCanvas);
    showAgain(findScopeCanvas);
    showAgain(findGC);
    time().timeScale = 1;
}

// ---- listener follower ---------------------------------------------------------------------------

void OnlyForActionCameraNew::onFrame() {
    AudioListener* l = get<AudioListener>();
    Camera* c = get<Camera>();
    // Copied every frame, so the listener follows whoever switches the camera on or off. Nothing
    // happens unless the object has both.
    if (l && c) l->setEnabled(c->enabled());
}

// ---- camera moves --------------------------------------------------------------------------------

int ActionCameraAnimations::randomFilterActive = 1;
// The counter is static and shared by all instances, so it needs this reset; the value must match
// the initial one above.
static const bool movesReset = registerStaticReset([] { ActionCameraAnimations::randomFilterActive = 1; });

void ActionCameraAnimations::onStart() {
    // An empty list is skipped, as there would be no valid index to draw.
    if (!actionCameraWorkableAnims.empty())
        if (Animation* a = get<Animation>()) {
            const std::string& clip =
                actionCameraWorkableAnims[std::size_t(eng::random().range(0, int(actionCameraWorkableAnims.size())))];
            a->stop();
            a->play(clip);
        }
    // Runs through 1 to 9 and starts over: 8 becomes 9, and 9 becomes 1. It advances even when no
    // clip was played.
    randomFilterActive = randomFilterActive + 1 >= 10 ? 1 : randomFilterActive + 1;
}

// ---- registration --------------------------------------------------------------------------------

ENG_COMPONENT(smoothlookAtCS) {
    t.field("target", &smoothlookAtCS::target);
    t.field("damping", &smoothlookAtCS::damping);
    t.field("smooth", &smoothlookAtCS::smooth);
    t.method("SetTarget", &smoothlookAtCS::SetTarget);
    // invoke() in onStart uses this name, so the two strings must stay the same.
    t.method("targetDestroy", &smoothlookAtCS::targetDestroy);
}
ENG_COMPONENT(CameraAfterHitObject) { t.method("CameraRestoreUrgently", &CameraAfterHitObject::CameraRestoreUrgently); }
ENG_COMPONENT(CanvasHideOnAcCam) { t.field("GamePlayCanvas", &CanvasHideOnAcCam::GamePlayCanvas); }
ENG_COMPONENT(OnlyForActionCameraNew) {}
ENG_COMPONENT(ActionCameraAnimations) {
    t.field("actionCameraWorkableAnims", &ActionCameraAnimations::actionCameraWorkableAnims);
}
