// FPSController: the look controller on the player's rig. A per-frame look input (mouseDirection,
// written by FPSInputController) turns the rig's yaw and pitch, smoothed by delayMouse and the
// global time scale, clamped to the angle limits (which also pull the target back, so dragging
// past a limit stores up no turn). The rifle adds recoil (stunY, decaying by a twentieth of the
// rest every frame), sensitivity multipliers, scope sway (Noise) and a camera roll offset.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class Camera;
}
class CharacterMotor;

class FPSController : public eng::Component {
public:
    // Scene settings.
    eng::Ref<CharacterMotor> motor;
    eng::Ref<eng::Camera> FPSCamera;
    eng::ObjectRef FPSmain;
    eng::Ref<eng::Camera> GunView;
    float sensitivityX = 15, sensitivityY = 15;
    float sensitivityXMult = 1, sensitivityYMult = 1;
    float minimumX = -360, maximumX = 360;
    float minimumY = -60, maximumY = 60;
    float delayMouse = 3;
    float noiseX = 0.1f, noiseY = 0.1f;
    bool Noise = false;

    // Run-time state (public: the input side and the rifle write several of these).
    eng::Vec2 mouseDirection;
    float rotationX = 0, rotationY = 0;
    float rotationXtemp = 0, rotationYtemp = 0;
    eng::Quat originalRotation;
    float noisedeltaX = 0, noisedeltaY = 0;
    float stunY = 0;
    float breathHolderVal = 1, breathHolderValtarget = 1;
    eng::Vec3 direction;
    eng::Vec3 localCameraPositionTemp;
    eng::Quat localCameraRotationTemp;
    eng::Vec3 localCameraRotationOffset;
    eng::Vec3 rotationDif, positionDif, lastRotation;

    void Move(eng::Vec3 directionVector);
    void Jump(bool jump);
    void Aim(eng::Vec2 dir) { mouseDirection = dir; }
    void Holdbreath(float val) { breathHolderValtarget = val; }
    void Stun(float val) { stunY = val; }
    void Boost(float mult);
    void HideGun(bool visible);
    void CameraForceRotation(eng::Vec3 axis) { localCameraRotationOffset = axis; }

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    eng::Vec3 lastCameraLocalPosition_;
};
