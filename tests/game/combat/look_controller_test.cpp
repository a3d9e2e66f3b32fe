// The look controller: smoothing, the limits that pull the target back, recoil decay, scope sway
// and the time scale.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/combat/character_motor.h"
#include "game/combat/fps_controller.h"

using namespace eng;

namespace {
struct LookTest : ::testing::Test {
    World world;
    FPSController* look = nullptr;
    Camera* cam = nullptr;
    void SetUp() override {
        GameObject* rig = world.createObject("Player");
        rig->add<CharacterMotor>();
        look = rig->add<FPSController>();
        GameObject* view = world.createObject("FPSmain", rig);
        cam = view->add<Camera>();
        frame();  // start
    }
    void frame() { world.frame(1.0 / 60); }
    void impulse(Vec2 d) {
        look->mouseDirection = d;
        frame();
        look->mouseDirection = {};
    }
};
}  // namespace

TEST_F(LookTest, SingleImpulseIsFollowedOverSeveralFramesByAThirdOfTheRest) {
    impulse({1, 0});  // 15 degrees of target turn
    EXPECT_FLOAT_EQ(look->rotationXtemp, 15);
    EXPECT_NEAR(look->rotationX, 5, 1e-4);
    frame();
    EXPECT_NEAR(look->rotationX, 5 + 10.0f / 3, 1e-4);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_NEAR(look->rotationX, 15, 1e-3);
    // Positive yaw turns the view to the right (+x), positive pitch up.
    impulse({0, 1});
    for (int i = 0; i < 60; ++i) frame();
    Vec3 f = cam->transform().forward();
    EXPECT_GT(f.x, 0.2f);
    EXPECT_GT(f.y, 0.2f);
}

TEST_F(LookTest, LimitsStopTheViewAndPullTheTargetBack) {
    struct Case {
        const char* what;
        Vec2 push;
        float FPSController::*angle;
        float FPSController::*target;
        float limit;
    };
    look->minimumX = -30;
    look->maximumX = 30;
    look->minimumY = -20;
    look->maximumY = 25;
    const Case cases[] = {
        {"yaw right", {1, 0}, &FPSController::rotationX, &FPSController::rotationXtemp, 30},
        {"yaw left", {-1, 0}, &FPSController::rotationX, &FPSController::rotationXtemp, -30},
        {"pitch up", {0, 1}, &FPSController::rotationY, &FPSController::rotationYtemp, 25},
        {"pitch down", {0, -1}, &FPSController::rotationY, &FPSController::rotationYtemp, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        look->rotationX = look->rotationXtemp = look->rotationY = look->rotationYtemp = 0;
        for (int i = 0; i < 40; ++i) impulse(c.push);  // 600 degrees of drag
        EXPECT_FLOAT_EQ(look->*c.angle, c.limit);
        EXPECT_FLOAT_EQ(look->*c.target, c.limit);
        // Dragging back moves the view back at once: no turn was stored up past the limit.
        impulse(-c.push);
        EXPECT_LT(std::fabs(look->*c.angle), std::fabs(c.limit));
    }
}

TEST_F(LookTest, RecoilRaisesTheViewAndDecaysByATwentiethEveryFrame) {
    look->stunY = 10;
    frame();
    EXPECT_FLOAT_EQ(look->stunY, 9.5f);
    EXPECT_GT(cam->transform().forward().y, 0.1f);
    frame();
    EXPECT_FLOAT_EQ(look->stunY, 9.5f - 9.5f / 20);
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_LT(look->stunY, 0.01f);
    EXPECT_NEAR(cam->transform().forward().y, 0, 1e-3);
}

TEST_F(LookTest, SwayOnlyWithTheScopeAndNeverWhilePaused) {
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(look->noisedeltaX, 0);
    EXPECT_EQ(look->rotationX, 0);

    look->Noise = true;
    float moved = 0;
    for (int i = 0; i < 120; ++i) {
        frame();
        moved = std::max(moved, std::fabs(look->noisedeltaX) + std::fabs(look->noisedeltaY));
    }
    EXPECT_GT(moved, 0);

    // At time scale 0 input changes the target only, and the sway does not grow.
    float before = look->rotationX, sway = look->noisedeltaX;
    world.clock().timeScale = 0;
    impulse({1, 0});
    frame();
    EXPECT_FLOAT_EQ(look->rotationX, before);
    EXPECT_FLOAT_EQ(look->noisedeltaX, sway);
    EXPECT_GT(look->rotationXtemp, before + 14);

    // Turning the scope off stops the sway at once.
    world.clock().timeScale = 1;
    look->Noise = false;
    frame();
    EXPECT_EQ(look->noisedeltaX, 0);
    EXPECT_EQ(look->noisedeltaY, 0);
}
