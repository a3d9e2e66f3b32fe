// The touch utilities: pinch zoom direction and limits, double taps, and the pan controller's
// drag that keeps decaying after the first lift.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "game/combat/pan_controllers.h"
#include "game/combat/touch_handler.h"

using namespace eng;

namespace {
struct TouchUtilTest : ::testing::Test {
    World world;
    void frame(double s = 1.0 / 60) { world.frame(s); }
};
}  // namespace

TEST_F(TouchUtilTest, PinchHoldingItsSpreadZoomsOutAWiderOneZoomsInWithinFortyToNinety) {
    Camera* cam = world.createObject("Cam")->add<Camera>();
    cam->fieldOfView = 60;
    auto* pinch = world.createObject("Pinch")->add<CameraZoomPinch>();
    pinch->selectedCamera = cam;
    float x0 = 500, x1 = 700;
    input::scripted::press(0, {x0, 300});
    input::scripted::press(1, {x1, 300});
    frame();
    struct Step {
        float spreadPerFinger;
        float fovAfter;
    };
    // Half a pixel each way is one pixel of spread: out. Two each way: in.
    for (Step s : {Step{0.5f, 64}, Step{0.5f, 68}, Step{2, 64}, Step{2, 60}}) {
        x0 -= s.spreadPerFinger;
        x1 += s.spreadPerFinger;
        input::scripted::move(0, {x0, 300});
        input::scripted::move(1, {x1, 300});
        frame();
        EXPECT_FLOAT_EQ(cam->fieldOfView, s.fovAfter);
    }
    for (int i = 0; i < 20; ++i) {
        x0 -= 3;
        x1 += 3;
        input::scripted::move(0, {x0, 300});
        input::scripted::move(1, {x1, 300});
        frame();
    }
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
    for (int i = 0; i < 20; ++i) {
        input::scripted::move(0, {x0 += 0.25f, 300});
        input::scripted::move(1, {x1 -= 0.25f, 300});
        frame();
    }
    EXPECT_FLOAT_EQ(cam->fieldOfView, 90);
}

TEST_F(TouchUtilTest, DoubleTapNeedsLessThanAThirdOfASecondAndTwentyFivePixels) {
    GameObject* camObj = world.createObject("Main");
    camObj->setTag("MainCamera");
    camObj->add<Camera>();
    world.createObject("Pan")->add<TM>();
    frame();
    struct Case {
        double idle;  // seconds between the frames of the two taps, beside the 1/64 s of the second
        float dx;
        bool counts;
    };
    const Case cases[] = {{0.296875 - 1.0 / 64, 24, true}, {0.3125 - 1.0 / 64, 10, false}, {0.1, 25, false}, {0.1, 0, true}};
    for (const Case& c : cases) {
        log::Capture logged;
        for (int i = 0; i < 30; ++i) frame();  // well apart from the last case
        input::scripted::mouseMove({100, 100});
        input::scripted::mouseDown(0);
        frame(1.0 / 64);
        input::scripted::mouseUp(0);
        frame(c.idle);
        input::scripted::mouseMove({100 + c.dx, 100});
        input::scripted::mouseDown(0);
        frame(1.0 / 64);
        input::scripted::mouseUp(0);
        frame();
        EXPECT_EQ(logged.count("DoubleTapD"), c.counts ? 1 : 0) << c.idle << " s, " << c.dx << " px";
    }
}

TEST_F(TouchUtilTest, AfterTheFirstLiftTheDragDecaysEvenDuringTheNextDrag) {
    GameObject* camObj = world.createObject("Main");
    camObj->setTag("MainCamera");
    camObj->add<Camera>();
    TM* pan = world.createObject("Pan")->add<TM>();
    pan->leftside = pan->downside = -1000;
    pan->rightside = pan->upside = 1000;
    frame();
    auto drag = [&](float from, int steps) {
        input::scripted::mouseMove({from, 200});
        input::scripted::mouseDown(0);
        frame();
        for (int i = 1; i <= steps; ++i) {
            input::scripted::mouseMove({from + 10.0f * i, 200});
            frame();
        }
    };
    drag(100, 10);
    EXPECT_FLOAT_EQ(pan->Mag.x, 100);  // no lift yet: the whole drag is kept
    EXPECT_LT(camObj->transform().position().x, 0);  // the camera pans against the drag
    input::scripted::mouseUp(0);
    frame();
    EXPECT_TRUE(pan->FingerUp);
    drag(100, 10);
    EXPECT_GT(pan->Mag.x, 50);
    EXPECT_LT(pan->Mag.x, 99);  // decayed while dragging
    input::scripted::mouseUp(0);
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_LT(std::fabs(pan->Mag.x), 0.1f);
    EXPECT_EQ(TouchHandler::handler().listenerCount(TouchHandler::Began), 1u);
    world.destroy(&pan->object());
    frame();
    EXPECT_EQ(TouchHandler::handler().listenerCount(TouchHandler::Began), 0u);
}

TEST(TouchHandlerShared, AWorldAfterTheOneThatMadeItGetsAHandlerOfItsOwn) {
    {
        World a;
        TouchHandler& h = TouchHandler::handler();
        EXPECT_EQ(&TouchHandler::handler(), &h) << "one handler per world";
        EXPECT_EQ(a.find("TouchHandler"), &h.object());
    }
    // The first world and its handler are gone: the shared one must not be reached through it.
    World b;
    TouchHandler& h = TouchHandler::handler();
    EXPECT_EQ(b.find("TouchHandler"), &h.object());
    EXPECT_EQ(&TouchHandler::handler(), &h);
}
