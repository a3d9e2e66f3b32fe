/*
 * Runs the bullet camera as a chain of delayed calls. Creation saves and switches off the other
 * views, slows time and schedules the launch; the frame update then waits for the enemy to come
 * close and starts the second half, which ends in CameraRestore. Every stage sets the time scale
 * and the physics step together. The saved cameras and their two state lists are matched by index,
 * so they must be filled in step.
 */
#include "game/combat/bullet_camera.h"

#include "engine/anim/animation.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/combat/ray_bullet.h"

using namespace eng;

namespace {
bool ownCamera(const Camera& c) { return c.object().compareTag("myActionCam") || c.object().compareTag("myActionCamBlur"); }
}  // namespace

void myActionCam::onCreate() {
    once = onceagain = startBool = false;
    takeOver();
    distance = 20;
    time().timeScale = 0.01f;
    time().fixedDeltaTime = 0.001f;
    // At a time scale of 0.01 this 0.01 s of game time lasts about one real second.
    invoke("timescaleFunc", 0.01f);
}

void myActionCam::takeOver() {
    cams.clear();
    cameraEnabledTemp.clear();
    audiolistenerEnabledTemp.clear();
    // CameraRestore repeats this same search and pairs its results with the lists by position.
    // Both states are stored before anything is switched off, and a camera without a listener
    // stores false to keep the lists equally long.
    for (Camera* c : world().findComponents<Camera>(true)) {
        cams.push_back(c);
        cameraEnabledTemp.push_back(c->enabled());
        AudioListener* l = c->object().get<AudioListener>();
        audiolistenerEnabledTemp.push_back(l ? l->enabled() : false);
        if (!ownCamera(*c)) c->setEnabled(false);
    }
    for (AudioListener* l : world().findComponents<AudioListener>(true)) l->setEnabled(false);
}

void myActionCam::timescaleFunc() {
    // The bullet waits disabled on top of the hierarchy until this point; enabling it starts the
    // flight.
    if (RayBullet* bullet = object().root().get<RayBullet>()) bullet->setEnabled(true);
    // Without an enemy the preset distance of 20 is used, giving a time scale of 0.14 and a step
    // of 0.0018. At 100 units they are 0.3 and 0.005.
    const float d = enemy ? eng::distance(transform().position(), enemy->transform().position()) : distance;
    launchDistance = d;
    time().fixedDeltaTime = flightPhysicsStep(d);
    time().timeScale = flightTimeScale(d);
}

void myActionCam::onFrame() {
    if (GameObject* e = enemy.get()) distance = eng::distance(transform().position(), e->transform().position());
    // once makes the close-up happen a single time. Without an enemy distance stays at 20, above
    // the limit, so this stage is never reached.
    if (once || distance > kCloseUp) return;
    once = true;
    if (Animation* a = get<Animation>()) a->setEnabled(false);
    object().setParent(nullptr, true);  // stays where it is and watches the bullet arrive
    time().timeScale = 0.07f;
    time().fixedDeltaTime = 0.005f;
    // 0.03 s of game time at scale 0.07 lasts about 0.43 real seconds.
    invoke("timescaleFunc2", 0.03f);
}

void myActionCam::timescaleFunc2() {
    time().timeScale = 1;
    time().fixedDeltaTime = 0.015f;
    invoke("setTimeBack", 1);
}

void myActionCam::setTimeBack() {
    time().fixedDeltaTime = 0.02f;
    invoke("normalGamePlay", 2);
}

void myActionCam::normalGamePlay() { CameraRestore(); }

void myActionCam::CameraRestore() {
    const std::vector<Camera*> now = world().findComponents<Camera>(true);
    // A camera added or removed meanwhile leaves the order unknown: nothing is restored then,
    // but the rig still goes and time comes back.
    if (now.size() == cams.size()) {
        for (std::size_t i = 0; i < now.size(); ++i) {
            now[i]->setEnabled(cameraEnabledTemp[i]);
            if (AudioListener* l = now[i]->object().get<AudioListener>()) l->setEnabled(audiolistenerEnabledTemp[i]);
        }
    }
    // Restoring can be asked for more than once, by the timeline and from outside; the flag
    // schedules the removal only the first time.
    if (!onceagain) {
        onceagain = true;
        eng::destroy(&object(), 1.5f);
    }
    // Nothing in this class raises the scale again; CanvasHideOnAcCam sets it to 1 when it is
    // destroyed.
    time().timeScale = 0.3f;
    time().fixedDeltaTime = 0.02f;
}

ENG_COMPONENT(myActionCam) {
    t.method("SetEnemy", &myActionCam::SetEnemy);
    // The names given here match the strings passed to invoke() above, so a renamed method has to
    // change in both places.
    t.method("timescaleFunc", &myActionCam::timescaleFunc);
    t.method("timescaleFunc2", &myActionCam::timescaleFunc2);
    t.method("setTimeBack", &myActionCam::setTimeBack);
    t.method("normalGamePlay", &myActionCam::normalGamePlay);
    t.method("CameraRestore", &myActionCam::CameraRestore);
}
