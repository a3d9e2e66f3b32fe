// Input as the game reads it: touch phases frame by frame (no tap lost inside one frame), the
// mouse playing the first finger with the y flip, key and button edges, and named axes.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"

using namespace eng;
namespace in = eng::input;

namespace {

// Input is fed in through scripted calls or hand-built SDL events, one world frame is run with
// step(), and the result is read through the functions the game itself uses. Touches, keys and
// buttons change only when a frame runs, and their edges last for one frame, so the number of
// steps between feeding and reading is part of what is expected. A scripted axis is the exception
// and can be read at once. The input state is not tied to one World: creating another leaves it as
// it is, and runStaticResets clears it.
class InputTest : public ::testing::Test {
protected:
    // Only the echo to stderr is turned off. log::Capture still receives the messages, which the
    // test of unknown names relies on.
    InputTest() { log::setEchoToStderr(false); }
    void step() { world.frame(1.0 / 60); }
    World world;
};

// Returning a list shows more than a single phase could: a finger that is absent gives an empty
// list, and one reported twice in a frame would give two entries.
std::vector<in::Touch::Phase> phasesOf(int finger) {
    std::vector<in::Touch::Phase> out;
    for (const in::Touch& t : in::touches())
        if (t.fingerId == finger) out.push_back(t.phase);
    return out;
}

TEST_F(InputTest, FingerGoesThroughEveryPhaseWithDeltas) {
    in::scripted::press(3, {100, 200});
    step();
    ASSERT_EQ(in::touchCount(), 1);
    // getTouch takes a position in the list of current touches, not a finger id, so finger 3 is
    // found at 0 as the only touch.
    EXPECT_EQ(in::getTouch(0).fingerId, 3);
    EXPECT_EQ(in::getTouch(0).phase, in::Touch::Began);
    EXPECT_EQ(in::getTouch(0).deltaPosition, (Vec2{0, 0}));

    step();
    EXPECT_EQ(in::getTouch(0).phase, in::Touch::Stationary);

    in::scripted::move(3, {130, 190});
    step();
    EXPECT_EQ(in::getTouch(0).phase, in::Touch::Moved);
    // The change is counted from the last reported position: 130 - 100 = 30 and 190 - 200 = -10.
    EXPECT_EQ(in::getTouch(0).deltaPosition, (Vec2{30, -10}));
    // Time since the touch last changed: the stationary frame counts.
    EXPECT_NEAR(in::getTouch(0).deltaTime, 2.0 / 60, 1e-4);

    in::scripted::release(3);
    step();
    // A released touch stays in the list for one more frame with its last position, so the game
    // can see where it ended.
    EXPECT_EQ(in::getTouch(0).phase, in::Touch::Ended);
    EXPECT_EQ(in::getTouch(0).position, (Vec2{130, 190}));
    step();
    EXPECT_EQ(in::touchCount(), 0);
}

TEST_F(InputTest, TapWithinOneFrameStillGetsBeganThenEnded) {
    in::scripted::press(0, {10, 10});
    in::scripted::release(0);
    in::scripted::press(0, {50, 50});  // a second tap before the frame: waits its turn
    std::vector<std::vector<in::Touch::Phase>> seen;
    for (int i = 0; i < 5; ++i) {
        step();
        seen.push_back(phasesOf(0));
    }
    using P = in::Touch::Phase;
    // The first tap takes two frames, Began and then Ended, although both calls came before the
    // first step. The second press begins in the third frame and, never released, rests after
    // that.
    const std::vector<std::vector<P>> expected = {{P::Began}, {P::Ended}, {P::Began}, {P::Stationary}, {P::Stationary}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(in::getTouch(0).position, (Vec2{50, 50}));
}

SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    // SDL_Event is a union whose members all start with the type, so setting it here also sets it
    // for e.button.
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST_F(InputTest, MousePlaysFirstFingerWithOriginBottomLeft) {
    // SDL gives window coordinates from the top left; the game wants y from the bottom.
    in::handleSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 200, 100));
    step();
    EXPECT_TRUE(in::getMouseButtonDown(0));
    EXPECT_TRUE(in::getButton("Fire1"));
    // The y value is flipped within a view 720 high: 720 - 100 = 620. The x value stays as it is.
    EXPECT_EQ(in::mousePosition(), (Vec2{200, 620}));
    ASSERT_EQ(in::touchCount(), 1);
    EXPECT_EQ(in::getTouch(0).fingerId, 0);
    EXPECT_EQ(in::getTouch(0).phase, in::Touch::Began);
    EXPECT_EQ(in::getTouch(0).position, (Vec2{200, 620}));

    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 250;
    m.motion.y = 100;
    in::handleSdlEvent(m);
    step();
    EXPECT_EQ(in::getTouch(0).phase, in::Touch::Moved);
    EXPECT_FLOAT_EQ(in::getAxis("Mouse X"), 5.0f);  // 50 pixels at 0.1 per pixel

    in::handleSdlEvent(mouseButton(SDL_MOUSEBUTTONUP, 250, 100));
    step();
    // One release is seen three ways in the same frame: as the mouse button's up edge, as the
    // finger's Ended phase and as the up edge of Fire1.
    EXPECT_TRUE(in::getMouseButtonUp(0));
    EXPECT_FALSE(in::getMouseButton(0));
    EXPECT_EQ(in::getTouch(0).phase, in::Touch::Ended);
    EXPECT_TRUE(in::getButtonUp("Fire1"));
}

TEST_F(InputTest, KeyEdgesLastOneFrameAndQuickPressesAreNotLost) {
    in::scripted::keyDown("Escape");
    step();
    EXPECT_TRUE(in::getKeyDown("Escape"));
    EXPECT_TRUE(in::getKey("escape"));  // names match without regard to case
    // With no new event, this frame ends the down edge while the key still counts as held.
    step();
    EXPECT_FALSE(in::getKeyDown("Escape"));
    EXPECT_TRUE(in::getKey("Escape"));
    in::scripted::keyUp("Escape");
    step();
    EXPECT_TRUE(in::getKeyUp("Escape"));
    EXPECT_FALSE(in::getKey("Escape"));

    // Down and up between two frames: both edges in the next frame, not held.
    in::scripted::keyDown("P");
    in::scripted::keyUp("P");
    step();
    EXPECT_TRUE(in::getKeyDown("P"));
    EXPECT_TRUE(in::getKeyUp("P"));
    // Code that asks only getKey would miss this press, so quick presses have to be read from the
    // edges.
    EXPECT_FALSE(in::getKey("P"));
}

TEST_F(InputTest, UnknownNamesReadAsIdleAndAreReportedOnce) {
    // The capture has to exist before the first lookup, because an unknown name is reported only
    // once.
    log::Capture cap;
    EXPECT_FALSE(in::getKey("NoSuchKey"));
    EXPECT_FALSE(in::getKey("NoSuchKey"));
    EXPECT_FALSE(in::getButton("Fire9"));
    EXPECT_FLOAT_EQ(in::getAxis("Sideways"), 0);
    EXPECT_FALSE(in::scripted::keyDown("NoSuchKey"));
    // The name was used three times, twice to read and once to press, and still left a single
    // line.
    EXPECT_EQ(cap.count("Input key is not set up: \"NoSuchKey\""), 1);
    EXPECT_TRUE(cap.contains("\"Fire9\""));
    EXPECT_TRUE(cap.contains("\"Sideways\""));
}

TEST_F(InputTest, NamedButtonsCombineTheirSources) {
    // Each case holds its own way to press and release, so a single loop can put every source
    // through the same steps.
    struct Case {
        const char* what;
        std::function<void()> press, release;
        const char* button;
    };
    const std::vector<Case> cases = {
        {"finger", [] { in::scripted::press(1, {5, 5}); }, [] { in::scripted::release(1); }, "Fire1"},
        {"left ctrl", [] { in::scripted::keyDown("Left Ctrl"); }, [] { in::scripted::keyUp("Left Ctrl"); }, "Fire1"},
        {"space", [] { in::scripted::keyDown("Space"); }, [] { in::scripted::keyUp("Space"); }, "Jump"},
        {"script", [] { in::scripted::buttonDown("joystick button 7"); }, [] { in::scripted::buttonUp("joystick button 7"); },
         "joystick button 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.press();
        step();
        EXPECT_TRUE(in::getButtonDown(c.button));
        EXPECT_TRUE(in::getButton(c.button));
        step();
        EXPECT_FALSE(in::getButtonDown(c.button));
        EXPECT_TRUE(in::getButton(c.button));
        c.release();
        step();
        // A finger's release reaches the game one frame later (Ended), then the button is up.
        if (in::getButton(c.button)) step();
        EXPECT_FALSE(in::getButton(c.button));
        // The up edge belongs to the frame in which the button stopped being held, so it is read
        // before any further step.
        EXPECT_TRUE(in::getButtonUp(c.button));
        // This frame clears the up edge. Otherwise it would run into the next case, and the first
        // two cases share Fire1.
        step();
    }
}

TEST_F(InputTest, AxesFromKeysPadsAndScripts) {
    in::scripted::keyDown("D");
    in::scripted::keyDown("Down");
    SDL_Event a{};
    a.type = SDL_CONTROLLERAXISMOTION;
    a.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTY;
    // The stick's value of -32767 is read as -1. The 3rd axis stays at 0, which shows that the
    // event moved only its own axis.
    a.caxis.value = -32767;
    in::handleSdlEvent(a);
    step();
    EXPECT_FLOAT_EQ(in::getAxis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(in::getAxis("Vertical"), -1);
    EXPECT_FLOAT_EQ(in::getAxis("4th axis"), -1);
    EXPECT_FLOAT_EQ(in::getAxis("3rd axis"), 0);
    // The scripted value takes the place of the one from the keys without a step. D is still held,
    // so clearing the script brings back 1.
    in::scripted::setAxis("Horizontal", -0.25f);
    EXPECT_FLOAT_EQ(in::getAxis("Horizontal"), -0.25f);
    in::scripted::clearAxis("Horizontal");
    EXPECT_FLOAT_EQ(in::getAxis("Horizontal"), 1);
}

TEST_F(InputTest, DesktopStandInsAndFreshRunForgetsInput) {
    EXPECT_EQ(in::acceleration(), (Vec3{0, 0, -1}));  // held flat, screen up
    EXPECT_FALSE(in::gyroSupported());
    in::scripted::setPadNames({"Pad One"});
    // This leaves a touch in the list, so the count of 0 after the reset shows that something was
    // cleared.
    in::scripted::press(0, {1, 1});
    step();
    EXPECT_EQ(in::connectedPadNames(), std::vector<std::string>{"Pad One"});
    World scratch;  // another world alone forgets nothing
    EXPECT_EQ(in::connectedPadNames(), std::vector<std::string>{"Pad One"});
    runStaticResets();  // a fresh run does
    // No step lies between the reset and these reads: the touches and pad names are gone as soon
    // as runStaticResets returns.
    EXPECT_EQ(in::touchCount(), 0);
    EXPECT_TRUE(in::connectedPadNames().empty());
}

}  // namespace
