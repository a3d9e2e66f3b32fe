// Tilt aiming: the view keeps its heading when tilt begins, follows a turn of the device over
// several frames, and stays still while the device does.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "game/combat/gyro_controller.h"

using namespace eng;

namespace {
/// The device in landscape held upright in front of the player, turned `yaw` to the right and
/// tipped `pitch` down (degrees): the same composition the desktop stand-in uses.
Quat held(float yaw, float pitch) { return input::tiltStandInAttitude(yaw, pitch); }

struct TiltRig {
    World world;
    GameObject* view = nullptr;
    GyroController* gyro = nullptr;
    void start(float headingDeg, Quat attitude) {
        input::scripted::setGyro(true, attitude);
        view = world.createObject("Player");
        view->transform().setRotation(Quat::euler(0, headingDeg, 0));
        gyro = view->add<GyroController>();
        frame();
    }
    void frame() { world.frame(1.0 / 60); }
    Vec3 forward() const { return view->transform().forward(); }
    float yaw() const { return std::atan2(forward().x, forward().z) * 57.2957795f; }
    float pitchDown() const { return -std::asin(std::clamp(forward().y, -1.0f, 1.0f)) * 57.2957795f; }
};
}  // namespace

TEST(TiltAiming, TheHeadingWhenTiltBeginsIsStraightAheadWhateverWayTheDeviceFaces) {
    for (float deviceHeading : {0.0f, 70.0f, -120.0f}) {
        TiltRig t;
        t.start(30, held(deviceHeading, 0));
        for (int i = 0; i < 30; ++i) t.frame();
        EXPECT_NEAR(t.yaw(), 30, 0.5) << "device facing " << deviceHeading;
        EXPECT_NEAR(t.pitchDown(), 0, 0.5);
    }
}

TEST(TiltAiming, ATurnOfTheDeviceIsFollowedByThirtyPercentOfTheRestEachFrame) {
    TiltRig t;
    t.start(0, held(0, 0));
    input::scripted::setGyro(true, held(20, 0));
    t.frame();
    EXPECT_NEAR(t.yaw(), 6, 0.3) << "30 % of the 20 degree turn in the first frame";
    for (int i = 0; i < 40; ++i) t.frame();
    EXPECT_NEAR(t.yaw(), 20, 0.3);
    input::scripted::setGyro(true, held(20, 15));
    for (int i = 0; i < 40; ++i) t.frame();
    EXPECT_NEAR(t.pitchDown(), 15, 0.5) << "tipping the device down looks down";
    EXPECT_NEAR(t.yaw(), 20, 0.5);
    const Quat still = t.view->transform().rotation();
    for (int i = 0; i < 10; ++i) t.frame();
    EXPECT_NEAR(std::fabs(dot(still, t.view->transform().rotation())), 1, 1e-5) << "a still device leaves the view still";
}

TEST(TiltAiming, DetachedTheViewKeepsItsLastRotation) {
    TiltRig t;
    t.start(0, held(0, 0));
    input::scripted::setGyro(true, held(40, 0));
    for (int i = 0; i < 5; ++i) t.frame();
    t.gyro->DetachGyro();
    const float kept = t.yaw();
    input::scripted::setGyro(true, held(-40, 0));
    for (int i = 0; i < 20; ++i) t.frame();
    EXPECT_NEAR(t.yaw(), kept, 1e-3);
}
