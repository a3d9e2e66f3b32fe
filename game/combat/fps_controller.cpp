/*
 * Turns look input into yaw and pitch on the rig every frame, and bobs the camera below it every
 * physics step. Input moves a target angle (rotationXtemp, rotationYtemp) and the view angles
 * chase it, so a sudden drag becomes a smooth turn. Move, Jump and Boost act through the motor and
 * move nothing without one. onStart must run first, because it records the rest poses that the
 * other two callbacks build on.
 */
#include "game/combat/fps_controller.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/combat/character_motor.h"

using namespace eng;

void FPSController::onStart() {
    if (!FPSCamera) FPSCamera = object().getInChildren<Camera>(true);
    if (Camera* cam = FPSCamera.get()) {
        localCameraPositionTemp = cam->transform().localPosition();
        localCameraRotationTemp = cam->transform().localRotation();
        lastCameraLocalPosition_ = localCameraPositionTemp;
    }
    if (!motor) motor = object().getInChildren<CharacterMotor>(true);
    // Yaw and pitch are applied on top of this starting rotation, so angle 0 is the way the rig
    // faced at the start.
    originalRotation = transform().localRotation();
}

void FPSController::Move(Vec3 d) {
    direction = d;
    CharacterMotor* m = motor.get();
    if (!m) return;
    float len = d.length();
    if (len <= 0) {
        m->inputMoveDirection = {};
        return;
    }
    // Squaring makes small stick movements finer: a length of 0.5 gives 0.25, and 1 or more gives
    // 1. Zero length has returned above, so the division is defined.
    float mag = std::min(1.0f, len);
    Vec3 dir = d / len * (mag * mag);
    // Movement follows the view's heading only, never its pitch.
    Quat orient = FPSmain ? FPSmain->transform().rotation() : transform().rotation();
    Vec3 e = orient.eulerAngles();
    m->inputMoveDirection = Quat::euler(0, e.y, 0) * dir;
}

void FPSController::Jump(bool jump) {
    if (CharacterMotor* m = motor.get()) m->inputJump = jump;
}

void FPSController::Boost(float mult) {
    if (CharacterMotor* m = motor.get()) m->speedMultiplier = mult;
}

void FPSController::HideGun(bool visible) {
    if (Camera* g = GunView.get()) g->setEnabled(visible);
}

void FPSController::onFrame() {
    Clock& clock = time();
    const float scale = clock.timeScale;
    // A Boost fades by itself, closing deltaTime's share of the gap to 1 each frame: at 60 frames
    // a second a boost of 2 is down to about 1.37 after one second.
    if (CharacterMotor* m = motor.get()) m->speedMultiplier += (1 - m->speedMultiplier) * clock.deltaTime;
    stunY += (0 - stunY) / 20;

    if (!Noise) {
        noisedeltaX = noisedeltaY = 0;
    } else {
        const float t = float(clock.time);
        const int r = eng::random().range(-10, 10);
        const int r2 = eng::random().range(-10, 10);
        // The sway moves a hundredth of the way toward a new random target each frame, at most
        // twice noiseX from centre, so it wanders instead of shaking.
        noisedeltaX += scale * ((noiseX * std::cos(t) * float(r) / 5 - noisedeltaX) / 100);
        noisedeltaY += scale * ((noiseY * std::sin(t) * float(r2) / 5 - noisedeltaY) / 100);
    }

    rotationXtemp += mouseDirection.x * sensitivityX * sensitivityXMult + noisedeltaX * breathHolderVal;
    rotationYtemp += mouseDirection.y * sensitivityY * sensitivityYMult + noisedeltaY * breathHolderVal;
    // With delayMouse at 3 and normal time the view closes a third of the gap per frame: for a
    // target of 9 it goes 0, 3, 5. delayMouse is a divisor and must stay above zero.
    rotationX += (rotationXtemp - rotationX) / delayMouse * scale;
    rotationY += (rotationYtemp - rotationY) / delayMouse * scale;

    // A limit stops the view and the target together, so turning on past it stores nothing up.
    if (rotationX >= maximumX) rotationX = rotationXtemp = maximumX;
    if (rotationX <= minimumX) rotationX = rotationXtemp = minimumX;
    rotationX = clamp(rotationX, minimumX, maximumX);
    rotationY = clamp(rotationY, minimumY, maximumY);
    rotationYtemp = clamp(rotationYtemp, minimumY, maximumY);

    Quat yaw = Quat::angleAxis(rotationX, Vec3::up());
    // Recoil is added after the clamp and not stored in rotationY, so it can carry the view past
    // maximumY, and the aim returns as stunY decays.
    Quat pitch = Quat::angleAxis(rotationY + stunY, Vec3::left());
    transform().setLocalRotation(originalRotation * yaw * pitch);

    breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10;

    if (Camera* cam = FPSCamera.get()) {
        Vec3 e = cam->transform().eulerAngles();
        rotationDif = e - lastRotation;
        lastRotation = e;
        Vec3 p = cam->transform().localPosition();
        positionDif = p - lastCameraLocalPosition_;
        lastCameraLocalPosition_ = p;
    }
}

void FPSController::onPhysicsStep() {
    CharacterMotor* m = motor.get();
    Camera* cam = FPSCamera.get();
    if (!m || !cam) return;
    const float dt = time().deltaTime;  // the step, inside a physics step
    const float speed = m->velocity.length() * 0.5f;
    float amplitude = 0, frequency = 0;
    // The thresholds apply to half the motor's speed: above 6 units a second gives the strong bob,
    // above 2 the light one, and below that the camera settles at rest.
    if (speed > 3) {
        amplitude = 2;
        frequency = 1.8f;
    } else if (speed > 1) {
        amplitude = 1;
        frequency = 1;
    }
    localCameraRotationOffset = lerp(localCameraRotationOffset, Vec3{}, 3 * dt);
    const float t = float(time().physicsTime);
    Vec3 bob{amplitude * 0.2f * std::sin(5 * frequency * t), amplitude * 0.3f * std::cos(10 * frequency * t), 0};
    Transform& ct = cam->transform();
    // The camera covers only the fraction dt of the gap per step, 2% at a step of 0.02 s, so the
    // visible bob is much smaller than the wave.
    ct.setLocalPosition(lerp(ct.localPosition(), localCameraPositionTemp + bob, dt));
    Quat rest = Quat::euler(localCameraRotationTemp.eulerAngles() + localCameraRotationOffset);
    ct.setLocalRotation(slerp(ct.localRotation(), rest, 3 * dt));
}

ENG_COMPONENT(FPSController) {
    t.field("motor", &FPSController::motor);
    t.field("FPSCamera", &FPSController::FPSCamera);
    t.field("FPSmain", &FPSController::FPSmain);
    t.field("GunView", &FPSController::GunView);
    t.field("sensitivityX", &FPSController::sensitivityX);
    t.field("sensitivityY", &FPSController::sensitivityY);
    t.field("sensitivityXMult", &FPSController::sensitivityXMult);
    t.field("sensitivityYMult", &FPSController::sensitivityYMult);
    t.field("minimumX", &FPSController::minimumX);
    t.field("maximumX", &FPSController::maximumX);
    t.field("minimumY", &FPSController::minimumY);
    t.field("maximumY", &FPSController::maximumY);
    t.field("delayMouse", &FPSController::delayMouse);
    // The opening view: a scene may start the player looking up or down (pitch, degrees).
    t.field("rotationY", &FPSController::rotationY);
    // The target is loaded along with the view: with rotationY at 20 and the target left at 0, the
    // view would glide back to 0 unasked.
    t.field("rotationYtemp", &FPSController::rotationYtemp);
    t.field("noiseX", &FPSController::noiseX);
    t.field("noiseY", &FPSController::noiseY);
    t.field("Noise", &FPSController::Noise);
    t.method("Move", &FPSController::Move);
    t.method("Jump", &FPSController::Jump);
    t.method("Aim", &FPSController::Aim);
    t.method("Holdbreath", &FPSController::Holdbreath);
    t.method("Stun", &FPSController::Stun);
    t.method("Boost", &FPSController::Boost);
    t.method("HideGun", &FPSController::HideGun);
    t.method("CameraForceRotation", &FPSController::CameraForceRotation);
}
