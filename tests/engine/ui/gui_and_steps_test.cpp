// The immediate-mode pass (one per frame, clicks decided from the frame's input, recorded draw
// list) and the interface's scenario steps driving the real pointer path.
#include <nlohmann/json.hpp>

#include "engine/core/scenario_steps.h"
#include "engine/input/input.h"
#include "engine/ui/gui.h"
#include "ui_fixture.h"

namespace uitest {

struct GuiPauseMenu : Component {
    int passes = 0, clicks = 0;
    void onGui() override {
        ++passes;
        gui::setDepth(-1);
        gui::label({20, 20, 200, 30}, "Pause");
        gui::rotateAroundPivot(90, {100, 100});
        gui::drawRect({90, 90, 20, 20}, Color::red());
        gui::setMatrix({});
        // Top-left pixels: this button covers touch y 620..680 on a 720-pixel screen.
        if (gui::button({100, 40, 200, 60}, "Resume")) ++clicks;
    }
};

TEST_F(UiTest, GuiButtonClicksOncePerTapInsideOnePassPerFrame) {
    auto* menu = world.createObject("Menu")->add<GuiPauseMenu>();
    step();
    EXPECT_EQ(menu->passes, 1);
    tap({200, 650});
    EXPECT_EQ(menu->clicks, 1);
    EXPECT_EQ(menu->passes, 3);
    tap({200, 300});  // the same x with y counted from the top would be inside; it is not
    EXPECT_EQ(menu->clicks, 1);
    // Pressed inside, dragged out and lifted: no click.
    input::scripted::press(0, {200, 650});
    step();
    input::scripted::move(0, {600, 650});
    step();
    input::scripted::release(0);
    step();
    EXPECT_EQ(menu->clicks, 1);

    const auto& items = guiDrawList().items;
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0].text, "Pause");
    EXPECT_EQ(items[0].depth, -1);
    EXPECT_FLOAT_EQ(items[1].rotation, 90);
    EXPECT_NEAR(items[1].pivot.x, 100, 1e-3);
    EXPECT_NEAR(items[1].pivot.y, 100, 1e-3);
    // Outside the pass nothing is recorded.
    const std::size_t n = items.size();
    gui::label({0, 0, 10, 10}, "late");
    EXPECT_EQ(guiDrawList().items.size(), n);
}

std::unique_ptr<ScenarioAction> makeStep(const char* key, const nlohmann::json& arg, std::string& error) {
    const ScenarioStepFactory* f = findScenarioStep(key);
    EXPECT_NE(f, nullptr) << key;
    return f ? (*f)(arg, nlohmann::json::object({{key, arg}}), error) : nullptr;
}

/// Runs a step the way the scenario runner does: advance, then a frame, until it ends.
std::string run(UiTest&, World& w, ScenarioAction& a) {
    std::string error;
    for (int i = 0; i < 600; ++i) {
        if (a.advance(w, error) || !error.empty()) return error;
        w.frame(1.0 / 60);
    }
    return "step never ended";
}

TEST_F(UiTest, ClickStepClicksButtonByNameThroughThePointerPath) {
    UiCallCounter* gc = counter();
    GameObject* c = canvas();
    Button* play = button(c, "PlayButton", {900, 200}, gc);
    button(c, "PauseButton", {300, 200}, gc);
    step();
    std::string error;
    auto click = makeStep("click", "PlayButton", error);
    ASSERT_TRUE(click) << error;
    EXPECT_EQ(run(*this, world, *click), "");
    EXPECT_EQ(play->clickCount(), 1);
    EXPECT_EQ(gc->calls.size(), 1u);

    // Covered by a panel, the click does not arrive and the step says why.
    rect(c, "Panel", {900, 200}, {300, 300})->add<Image>();
    click = makeStep("click", "PlayButton", error);
    EXPECT_NE(run(*this, world, *click).find("covered by Canvas/Panel"), std::string::npos);
    EXPECT_EQ(play->clickCount(), 1);

    // "button" finds the first usable button bound to a method, with or without its owner.
    play->onClick[0].method = "SliderMoved";
    auto byMethod = makeStep("button", "GameController.PauseToggle", error);
    EXPECT_EQ(run(*this, world, *byMethod), "");
    EXPECT_EQ(gc->calls, (std::vector<std::string>{"PauseToggle", "PauseToggle"}));

    struct Bad {
        const char* key;
        nlohmann::json arg;
    };
    for (const Bad& b : {Bad{"click", "NoSuchButton"}, Bad{"button", "NoSuchMethod"}}) {
        auto s = makeStep(b.key, b.arg, error);
        ASSERT_TRUE(s);
        EXPECT_NE(run(*this, world, *s), "") << b.key;
    }
    for (const Bad& b : {Bad{"key", "NoSuchKey"}, Bad{"tap", {2}}, Bad{"drag", {{"from", {0, 0}}}}, Bad{"click", 3}}) {
        error.clear();
        EXPECT_EQ(makeStep(b.key, b.arg, error), nullptr) << b.key;
        EXPECT_NE(error, "") << b.key;
    }
}

TEST_F(UiTest, TextCheckComparesTheNamedText) {
    GameObject* c = canvas();
    rect(c, "EnemiesCounter", {100, 100}, {100, 40})->add<Text>()->text = "5";
    step();
    const ScenarioCheck* check = findScenarioCheck("text");
    ASSERT_NE(check, nullptr);
    std::string why;
    bool bad = false;
    EXPECT_TRUE((*check)(world, {{"EnemiesCounter", "5"}}, why, bad));
    EXPECT_FALSE((*check)(world, {{"EnemiesCounter", "4"}}, why, bad));
    EXPECT_NE(why.find("\"5\""), std::string::npos);
    EXPECT_FALSE(bad);
    EXPECT_FALSE((*check)(world, {{"Missing", "4"}}, why, bad));
    EXPECT_FALSE((*check)(world, "nope", why, bad));
    EXPECT_TRUE(bad);
}

TEST_F(UiTest, DragStepMovesTheFingerOverTime) {
    struct Watch : Component {
        std::vector<input::Touch>* seen;
        void onFrame() override {
            for (const auto& t : input::touches()) seen->push_back(t);
        }
    };
    std::vector<input::Touch> seen;
    world.createObject("W")->add<Watch>()->seen = &seen;
    std::string error;
    auto drag = makeStep("drag", {{"from", {0.5, 0.5}}, {"to", {0.75, 0.25}}, {"seconds", 0.1}}, error);
    ASSERT_TRUE(drag) << error;
    EXPECT_EQ(run(*this, world, *drag), "");
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front().phase, input::Touch::Began);
    EXPECT_EQ(seen.front().position, (Vec2{640, 360}));
    EXPECT_EQ(seen.back().phase, input::Touch::Ended);
    EXPECT_EQ(seen.back().position, (Vec2{960, 540}));  // 0.25 from the top is 540 from the bottom
}

}  // namespace uitest
