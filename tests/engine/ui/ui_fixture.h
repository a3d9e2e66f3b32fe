// A headless world with a 1280 x 720 screen and helpers to build small canvases and to play a
// finger, for the interface tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace uitest {

using namespace eng;
using namespace eng::ui;

/// Receives bound calls and counts them.
struct UiCallCounter : Component {
    std::vector<std::string> calls;
    std::vector<float> values;
    void PauseToggle() { calls.push_back("PauseToggle"); }
    void SliderMoved(float v) {
        calls.push_back("SliderMoved");
        values.push_back(v);
    }
    int pointerDowns = 0, pointerUps = 0;
    void onPointerDown() override { ++pointerDowns; }
    void onPointerUp() override { ++pointerUps; }
};

class UiTest : public ::testing::Test {
protected:
    UiTest() { log::setEchoToStderr(false); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60);
    }
    GameObject* canvas(const std::string& name = "Canvas", int order = 0) {
        GameObject* c = world.createObject(name);
        c->add<Canvas>()->sortingOrder = order;
        return c;
    }
    /// A child rectangle centred on `center` (canvas units, origin bottom left) of `size`.
    GameObject* rect(GameObject* parent, const std::string& name, Vec2 center, Vec2 size) {
        GameObject* o = world.createObject(name, parent);
        auto* rt = o->add<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        return o;
    }
    Button* button(GameObject* parent, const std::string& name, Vec2 center, UiCallCounter* target) {
        GameObject* o = rect(parent, name, center, {200, 80});
        o->add<Image>();
        auto* b = o->add<Button>();
        Binding bind;
        bind.target = target->object().ref();
        bind.method = "PauseToggle";
        b->onClick.push_back(bind);
        return b;
    }
    UiCallCounter* counter(const std::string& name = "GameController") {
        return world.createObject(name)->add<UiCallCounter>();
    }
    /// Press and release finger 0 at a touch pixel (origin bottom left).
    void tap(Vec2 p) {
        input::scripted::press(0, p);
        step();
        input::scripted::release(0);
        step();
    }
    World world;
};

}  // namespace uitest
