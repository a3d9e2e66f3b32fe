// How the player's jet flies: free flight with take-off, throttle and brake (JetController), rail
// flight inside a box its parent carries along (JetController1), tilt input with calibration
// (AccelerometerCalibrator), an on-screen stick (OnScreenJoystick), and the small engine, brake
// and swipe helpers.
//
// Input: the tilt of the device (calibrated, so the attitude at calibration counts as neutral),
// plus the "Horizontal" and "Vertical" axes (arrows, W A S D, a game pad's left stick), plus the
// on-screen stick. Up on the stick or the keys pushes the nose down, as on a real stick; a
// desktop without a tilt sensor reports a constant attitude, which calibration cancels.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

class AccelerometerCalibrator : public eng::Component {
public:
    static eng::Vec3 reference;
    static eng::Vec3 CalliberatedInput;
    void onFrame() override;
    /// The current device attitude becomes neutral.
    static void Calliberate();
    static void update();
    /// The by-name form of Calliberate.
    void calliberateNow() { Calliberate(); }
};

/// A thumb stick drawn on the flight screen: a press inside its rectangle takes that finger, and
/// its offset from the centre (up to half the rectangle) is the position, -1..1 on each axis.
class OnScreenJoystick : public eng::Component {
public:
    eng::ObjectRef knob;  ///< moved with the finger
    eng::Vec2 position() const { return pos_; }
    void onFrame() override;

private:
    int finger_ = -1;
    eng::Vec2 pos_;
};

/// What both controllers share: the control surfaces, the animator and the input.
class JetSurfaces : public eng::Component {
public:
    eng::ObjectRef stablizers, stablizers1, LeftAlliron, RightAlliron, Radr, Radr2, F16;
    eng::ObjectRef joystick;
    void ResetAnimator();

protected:
    /// (x, y) clamped to -1..1: tilt x `tiltGain`, the axes, the on-screen stick.
    eng::Vec2 readInput(float tiltGain, bool diveBoost) const;
    void takeSurfaceAngles();
    void moveSurfaces(eng::Vec2 in, float dt);
    eng::Vec3 rot;
    float srot = 0, LArot = 0, RArot = 0, RadrRot = 0, RadrRot2 = 0;
    eng::Quat baseStab_, baseStab1_, baseLA_, baseRA_, baseR_, baseR2_;
};

class JetController : public JetSurfaces {
public:
    float UpperY = 600;
    float speedmax = 1200;
    bool AirStart = true;
    eng::ObjectRef Throtle;  ///< the throttle slider
    eng::ObjectRef Brks, EngineThrust, EngineThrust2, LandGear, Ftire, Rtire, Ltire, LGtext;
    eng::ObjectRef FireButton, GFireButton;
    eng::ObjectRef EngineSound;  ///< its audio pitch follows the throttle

    float sp = 0;
    /// World units a second the jet flies per unit of `sp` (the flight screen's knots).
    static constexpr float kUnitsPerSecondPerSp = 0.2f;
    bool Brake = false;
    static bool Landed;

    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;

    void StartBrake() { Brake = true; }
    void StopBrake() { Brake = false; }
    void calliberate() { AccelerometerCalibrator::Calliberate(); }
    void disableTyres();
    void LandingMechanism() {}
    /// The throttle's normalised value (0 without a slider).
    float throttle() const;
    eng::Vec3 angles() const { return rot; }
    void setAngles(eng::Vec3 a) { rot = a; }
};

class JetController1 : public JetSurfaces {
public:
    float UpperY = 30, LowerY = -30, UpperX = 60, LowerX = -60;

    void onEnable() override;
    void onFrame() override;
    void callib() { AccelerometerCalibrator::Calliberate(); }
    void Rolling();

private:
    bool started_ = false;
};

class EngineController : public eng::Component {
public:
    eng::ObjectRef throttleSlider, brakeButton, thrustEffect, wingTrail1, wingTrail2;
    eng::Ref<JetController> jet;
    void Engine();
};

class brakeLanding : public eng::Component {
public:
    void StartBrake();
    void StopBrake();
    void LandingMechanism();
};

class MultiRole : public eng::Component {
public:
    void onFrame() override;

private:
    float drag_ = 0;
};
