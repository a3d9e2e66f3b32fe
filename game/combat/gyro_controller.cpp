#include "game/combat/gyro_controller.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"

using namespace eng;

namespace {
/// The device's right-handed attitude seen in the game's left-handed space.
Quat convert(const Quat& q) { return {q.x, q.y, -q.z, -q.w}; }
}  // namespace

void GyroController::onStart() {
    input::setGyroEnabled(true);
    AttachGyro();
}

void GyroController::onEnable() {
    // Enabled again after touch or plain pad aiming: the view's heading now is straight ahead.
    if (started()) AttachGyro();
}

void GyroController::AttachGyro() {
    gyroEnabled = true;
    attached_ = true;
    resetBaseOrientation();
    calibrateHorizontally();
    takeViewHeadingAsBase();
    recalculateReferenceRotation();
}

void GyroController::DetachGyro() { gyroEnabled = false; }

void GyroController::resetBaseOrientation() {
    const Quat fix = Quat::identity();
    baseOrientationRotationFix = fix;
    baseOrientation = fix * baseIdentity;
}

void GyroController::calibrateHorizontally() {
    Vec3 back = input::gyroAttitude() * Vec3{0, 0, -1};
    back.z = 0;
    if (back.length() < 1e-6f) calibration = Quat::identity();
    else calibration = Quat::fromToRotation(baseOrientationRotationFix * Vec3::up(), back.normalized());
}

void GyroController::takeViewHeadingAsBase() {
    Vec3 f = transform().forward();
    f.y = 0;
    if (f.length() < 1e-6f) cameraBase = Quat::identity();
    else cameraBase = Quat::fromToRotation(Vec3{0, 0, 1}, f.normalized());
}

void GyroController::recalculateReferenceRotation() {
    referanceRotation = baseOrientation.inverse() * calibration.inverse();
}

void GyroController::onFrame() {
    if (!gyroEnabled) return;
    if (!attached_) AttachGyro();
    const Quat target = cameraBase * convert(referanceRotation * input::gyroAttitude());
    transform().setRotation(slerp(transform().rotation(), target, lowPassFilterFactor));
}

ENG_COMPONENT(GyroController) {
    t.field("gyroEnabled", &GyroController::gyroEnabled);
    t.field("debug", &GyroController::debug);
    t.method("AttachGyro", &GyroController::AttachGyro);
    t.method("DetachGyro", &GyroController::DetachGyro);
}
