// GyroController: tilt aiming. When the player picks tilt (with a game pad, in the controls
// dialog), the aiming controller enables this and disables the look controller; the view then
// follows the device's orientation, smoothed by taking 30 % of the remaining turn each frame.
// Whatever way the device is held when tilt aiming begins, the view's heading at that moment is
// straight ahead.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

class GyroController : public eng::Component {
public:
    bool gyroEnabled = true;
    static constexpr float lowPassFilterFactor = 0.3f;
    bool debug = false;

    void onStart() override;
    void onEnable() override;
    void onFrame() override;
    /// Follow the device from now on, with the present headings as the reference.
    void AttachGyro();
    /// Stop following; the view keeps its last rotation.
    void DetachGyro();

private:
    void resetBaseOrientation();
    void calibrateHorizontally();
    void takeViewHeadingAsBase();
    void recalculateReferenceRotation();

    eng::Quat baseIdentity = eng::Quat::euler(90, 0, 0);
    eng::Quat landscapeRight = eng::Quat::euler(0, 0, 90), landscapeLeft = eng::Quat::euler(0, 0, -90),
              upsideDown = eng::Quat::euler(0, 0, 180);
    eng::Quat cameraBase, calibration, baseOrientation, baseOrientationRotationFix, referanceRotation;
    bool attached_ = false;
};
