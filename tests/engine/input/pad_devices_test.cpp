// Game pads through SDL's own controller path, with virtual pads SDL plugs in and out as it would
// real ones: hot-plug, buttons released when a pad goes away, the triggers as buttons, two pads
// at once, and the player's mapping file.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"

using namespace eng;
namespace in = eng::input;

namespace {

class PadDevicesTest : public ::testing::Test {
protected:
    PadDevicesTest() {
        log::setEchoToStderr(false);
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ok_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0;
    }
    ~PadDevicesTest() override {
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        pump();
        in::closePads();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }

    /// Plugs in a virtual pad; returns its device index.
    int plug(const char* name) {
        SDL_VirtualJoystickDesc d;
        SDL_zero(d);
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&d);
        pump();
        return index;
    }
    SDL_Joystick* joystickOf(int index) { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index)); }
    void unplug(int index) {
        SDL_JoystickDetachVirtual(index);
        pump();
    }
    /// SDL's events to the input module, as the window's event loop passes them, then one frame.
    void pump() {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) in::handleSdlEvent(e);
        world.frame(1.0 / 60);
    }

    bool ok_ = false;
    World world;
};

TEST_F(PadDevicesTest, PadPluggedInAndOutWhileRunningIsSeenAndLetsGoOfItsButtons) {
    ASSERT_TRUE(ok_) << SDL_GetError();
    EXPECT_TRUE(in::connectedPadNames().empty());
    const int pad = plug("Test Pad One");
    ASSERT_GE(pad, 0) << SDL_GetError();
    EXPECT_EQ(in::connectedPadNames(), std::vector<std::string>{"Test Pad One"});
    EXPECT_TRUE(in::padsChanged());
    pump();
    EXPECT_FALSE(in::padsChanged()) << "one frame only";

    SDL_JoystickSetVirtualButton(joystickOf(pad), SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(joystickOf(pad), SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    pump();
    EXPECT_TRUE(in::getButtonDown("joystick button 0"));
    EXPECT_FLOAT_EQ(in::getAxis("3rd axis"), 1.0f);

    // Pulled out with the fire button held and the stick pushed: nothing stays pressed.
    unplug(pad);
    EXPECT_TRUE(in::connectedPadNames().empty());
    EXPECT_TRUE(in::padsChanged());
    EXPECT_FALSE(in::getButton("joystick button 0"));
    EXPECT_TRUE(in::getButtonUp("joystick button 0"));
    EXPECT_FLOAT_EQ(in::getAxis("3rd axis"), 0.0f);

    // And back in: the game sees it again and its buttons work.
    const int again = plug("Test Pad One");
    EXPECT_EQ(in::connectedPadNames().size(), 1u);
    SDL_JoystickSetVirtualButton(joystickOf(again), SDL_CONTROLLER_BUTTON_BACK, 1);
    pump();
    EXPECT_TRUE(in::getButton("joystick button 6"));
}

TEST_F(PadDevicesTest, TriggersPressTheZoomAndFireButtonsPastHalfWay) {
    ASSERT_TRUE(ok_) << SDL_GetError();
    const int pad = plug("Trigger Pad");
    ASSERT_GE(pad, 0) << SDL_GetError();
    SDL_Joystick* j = joystickOf(pad);
    // A virtual pad's trigger runs over the whole axis range; SDL gives the game 0..1 of it.
    auto pull = [j](SDL_GameControllerAxis axis, float amount) {
        SDL_JoystickSetVirtualAxis(j, axis, Sint16(-32768 + int(amount * 65535)));
    };
    struct Case {
        float right;
        bool held;
    };
    // Past half way presses; it lets go only below 0.4, so a trigger resting near half way does
    // not chatter.
    for (const Case c : {Case{0.25f, false}, Case{0.6f, true}, Case{0.45f, true}, Case{0.35f, false}, Case{1, true}, Case{0, false}}) {
        pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, c.right);
        pump();
        EXPECT_EQ(in::getButton("joystick button 7"), c.held) << "right trigger at " << c.right;
        EXPECT_FALSE(in::getButton("joystick button 6"));
    }
    pull(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1);
    pump();
    EXPECT_TRUE(in::getButton("joystick button 6"));
    EXPECT_GT(in::getAxis("5th axis"), 0.99f);
}

TEST_F(PadDevicesTest, TwoPadsHoldTheSameButtonUntilBothLetGo) {
    ASSERT_TRUE(ok_) << SDL_GetError();
    const int a = plug("Pad A");
    const int b = plug("Pad B");
    ASSERT_GE(b, 0) << SDL_GetError();
    EXPECT_EQ(in::connectedPadNames(), (std::vector<std::string>{"Pad A", "Pad B"}));
    SDL_JoystickSetVirtualButton(joystickOf(a), SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
    SDL_JoystickSetVirtualButton(joystickOf(b), SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
    SDL_JoystickSetVirtualAxis(joystickOf(b), SDL_CONTROLLER_AXIS_RIGHTY, -32767);
    pump();
    SDL_JoystickSetVirtualButton(joystickOf(b), SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0);
    pump();
    EXPECT_TRUE(in::getButton("joystick button 5")) << "pad A still holds it";
    EXPECT_LT(in::getAxis("4th axis"), -0.99f);
    unplug(b);
    EXPECT_EQ(in::connectedPadNames(), std::vector<std::string>{"Pad A"});
    EXPECT_TRUE(in::getButton("joystick button 5"));
    EXPECT_FLOAT_EQ(in::getAxis("4th axis"), 0.0f) << "the stick that pushed it went away";
}

TEST(PadMappings, GoodLinesAreAddedAndEachBadLineIsNamed) {
    log::setEchoToStderr(false);
    const std::string platform = SDL_GetPlatform();
    const std::string text =
        "# the player's own pads\n"
        "\n"
        "030000005e0400001111000000000000,Good Pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:" + platform + ",\n"
        "030000005e0400002222000000000000,Other Platform Pad,a:b0,b:b1,platform:Nowhere OS,\n"
        "not-a-guid,Broken Pad,a:b0\n"
        "030000005e0400003333000000000000,Name Only\n"
        "  030000005e0400004444000000000000,Second Good Pad,a:b1,b:b0,  \n";
    const in::PadMappingResult r = in::addPadMappings(text, "gamecontrollerdb.txt");
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(r.otherPlatform, 1);
    ASSERT_EQ(r.bad.size(), 2u);
    EXPECT_EQ(r.bad[0].rfind("line 5:", 0), 0u) << r.bad[0];
    EXPECT_EQ(r.bad[1].rfind("line 6:", 0), 0u) << r.bad[1];
    char* m = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString("030000005e0400001111000000000000"));
    ASSERT_NE(m, nullptr);
    EXPECT_NE(std::string(m).find("Good Pad"), std::string::npos);
    SDL_free(m);
    EXPECT_EQ(in::loadPadMappings("/nonexistent/gamecontrollerdb.txt").added, 0) << "a missing file is no error";
}

}  // namespace
