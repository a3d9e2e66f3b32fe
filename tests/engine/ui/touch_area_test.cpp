// Touch areas as the aiming code uses them: the smoothed drag over the Top band, a held finger
// pressing every frame, and touch y (from the bottom) against areas placed from the top.
#include "engine/ui/gui.h"
#include "engine/ui/input_block.h"
#include "engine/ui/touch_area.h"
#include "ui_fixture.h"

namespace uitest {

TEST_F(UiTest, DragOverTopBandIsSmoothedAndDiesAwayWhenTheFingerStops) {
    TouchArea aim(TouchAnchor::Top, {0, 0, 0, 0});
    std::vector<float> xs, ys;
    auto sample = [&] {
        step();
        Vec2 d = aim.dragDirection();
        EXPECT_EQ(aim.dragDirection(), d) << "asking twice in a frame must not advance it";
        xs.push_back(d.x);
        ys.push_back(d.y);
    };
    input::scripted::press(0, {640, 300});
    sample();  // began: anchor = current, nothing yet
    for (float k : {1.f, 2.f, 3.f}) {
        input::scripted::move(0, {640 + 10 * k, 300 - 10 * k});  // right, and down the screen
        sample();
    }
    for (int i = 0; i < 3; ++i) sample();  // the finger rests
    // Current - anchor, then the anchor moves halfway: 10, 15, 17.5, then halving while still.
    // Areas count y downward, so moving down the screen is +y just as moving right is +x.
    const std::vector<float> expected = {0, 10, 15, 17.5f, 8.75f, 4.375f, 2.1875f};
    ASSERT_EQ(xs.size(), expected.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        EXPECT_FLOAT_EQ(xs[i], expected[i]) << "frame " << i;
        EXPECT_FLOAT_EQ(ys[i], expected[i]) << "frame " << i;
    }

    input::scripted::release(0);
    step();
    EXPECT_EQ(aim.dragDirection(), (Vec2{0, 0}));
    // Outside the band (x below 15% of the width) a drag gives nothing.
    input::scripted::press(1, {100, 300});
    step();
    input::scripted::move(1, {150, 300});
    step();
    EXPECT_EQ(aim.dragDirection(), (Vec2{0, 0}));
}

TEST_F(UiTest, FingerHeldOnAreaPressesEveryFrameAndReleasesOnce) {
    TouchArea fire(TouchAnchor::BottomRight, {-25, -10, 1280 / 8, 1280 / 8});
    // The area spans x 1095..1255 and, from the top, y 550..710: touch y 10..170.
    const Vec2 at{1175, 90};
    input::scripted::press(0, at);
    std::vector<bool> presses;
    for (int i = 0; i < 4; ++i) {
        step();
        presses.push_back(fire.press());
        EXPECT_FALSE(fire.release());
    }
    EXPECT_EQ(presses, (std::vector<bool>{true, true, true, true}));
    input::scripted::release(0);
    step();
    EXPECT_FALSE(fire.press());
    EXPECT_TRUE(fire.release());
    step();
    EXPECT_FALSE(fire.release());
}

TEST_F(UiTest, TouchYFromTheBottomHitsTheAreaDrawnFromTheTop) {
    struct Case {
        TouchAnchor anchor;
        Rect rect;
        Vec2 touch;  // pixels, origin bottom left
        bool inside;
    };
    const std::vector<Case> cases = {
        {TouchAnchor::TopLeft, {10, 10, 100, 100}, {50, 700}, true},    // near the top of the screen
        {TouchAnchor::TopLeft, {10, 10, 100, 100}, {50, 50}, false},    // same x, near the bottom
        {TouchAnchor::BottomLeft, {10, -10, 100, 100}, {50, 50}, true},
        {TouchAnchor::BottomLeft, {10, -10, 100, 100}, {50, 700}, false},
        {TouchAnchor::MiddleRight, {-15, -3, 128, 128}, {1200, 363}, true},
        {TouchAnchor::MiddleRight, {-15, -3, 128, 128}, {1270, 363}, false},  // the 15-pixel margin
        {TouchAnchor::Top, {500, 500, 1, 1}, {192, 1}, true},    // the band ignores the rectangle
        {TouchAnchor::Top, {500, 500, 1, 1}, {1000, 719}, false},  // right of 75% of the width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.anchor) << " at " << c.touch.x << "," << c.touch.y);
        TouchArea area(c.anchor, c.rect);
        input::scripted::press(5, c.touch);
        step();
        EXPECT_EQ(area.press(), c.inside);
        input::scripted::release(5);
        step();
        step();
    }
}

TEST_F(UiTest, JoystickGivesTheFingersOffsetWithUpPositive) {
    TouchArea stick(TouchAnchor::BottomLeft, {20, -20, 200, 200});
    input::scripted::press(0, {120, 120});
    step();
    EXPECT_EQ(stick.joystickDirection(), (Vec2{0, 0}));
    input::scripted::move(0, {170, 170});  // right and up by a quarter of the size
    step();
    EXPECT_EQ(stick.joystickDirection(), (Vec2{0.5f, 0.5f}));
    input::scripted::move(0, {520, 120});  // far right: clamped to length 1
    step();
    EXPECT_EQ(stick.joystickDirection(), (Vec2{1, 0}));
    input::scripted::release(0);
    step();
    EXPECT_EQ(stick.joystickDirection(), (Vec2{0, 0}));
}


TEST_F(UiTest, AShowingOverlayKeepsTapsFromTheGameBelow) {
    bool overlay = true;
    ui::setGameInputBlocker([&] { return overlay; });
    TouchArea fire(TouchAnchor::BottomRight, {-25, -10, 1280 / 8, 1280 / 8});
    TouchArea look(TouchAnchor::Top, {0, 0, 1280, 400});
    UiCallCounter* gc = counter();
    button(canvas(), "PauseButton", {640, 360}, gc);
    step();
    input::scripted::press(0, {1175, 90});
    step();
    EXPECT_FALSE(fire.press());
    tap({640, 360});
    EXPECT_TRUE(gc->calls.empty()) << "the button under the overlay must not be clicked";
    input::scripted::release(0);
    step();
    // Once the overlay is gone the same controls answer again.
    overlay = false;
    input::scripted::press(0, {1175, 90});
    step();
    EXPECT_TRUE(fire.press());
    input::scripted::release(0);
    step();
    tap({640, 360});
    EXPECT_EQ(gc->calls.size(), 1u);
    ui::setGameInputBlocker(nullptr);
}

}  // namespace uitest
