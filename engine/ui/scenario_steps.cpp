// The interface's scenario steps: click, button, tap, drag, hold, key, and the "text" check.
// Each plays a finger (finger 0, as a phone's first touch) or a key through scripted input, so
// the game sees exactly what a player's hand would give it. Screen points in scenario files run
// from 0 to 1 with the origin at the top left.
#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/scenario_steps.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {
namespace {

using json = nlohmann::json;
// The pointer steps here share this finger, so one must release it before the next presses.
constexpr int kFinger = 0;

/// A 0..1 top-left screen point as touch pixels (origin bottom left).
Vec2 toTouch(World& w, Vec2 p01) {
    // Example: (0.5, 0.25) on a 1280 x 720 screen becomes (640, 540).
    return {p01.x * float(w.screen().width), (1 - p01.y) * float(w.screen().height)};
}

// Writes out only on success. Integers are accepted as well as fractions, and the 0 to 1 range is
// not checked.
bool readPoint(const json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

/// Presses finger 0 at a point, holds it along a path for a time, then lifts it.
/// The step ends one frame after the release, so the next step sees its effect.
class FingerAction : public ScenarioAction {
public:
    FingerAction(Vec2 from, Vec2 to, double seconds) : from_(from), to_(to), seconds_(seconds) {}
    // Returns true when the step is finished. With zero seconds the first call presses, the second
    // releases and the third ends the step, so press and release never fall in the same call.
    bool advance(World& w, std::string& error) override {
        switch (stage_) {
            case 0:
                input::scripted::press(kFinger, toTouch(w, from_));
                start_ = w.clock().realTime;
                stage_ = 1;
                return false;
            case 1: {
                // A zero duration counts as complete at once, which also avoids dividing by zero.
                const double t = seconds_ > 0 ? (w.clock().realTime - start_) / seconds_ : 1;
                // The move comes before the completion test, so the finger is sent to its last
                // position before it is released. A tap or hold has equal end points and sends no
                // moves.
                if (!(from_ == to_)) input::scripted::move(kFinger, toTouch(w, lerp(from_, to_, float(t))));
                // The small tolerance keeps rounding in the elapsed time from costing an extra
                // frame.
                if (t < 1 - 1e-9) return false;
                input::scripted::release(kFinger);
                stage_ = 2;
                return false;
            }
            default:
                return true;
        }
    }

private:
    Vec2 from_, to_;
    double seconds_;
    double start_ = 0;
    int stage_ = 0;
};

/// Taps the centre of a button found when the step starts, and fails when the tap did not reach
/// it (something covers it, or it went away).
class ClickAction : public ScenarioAction {
public:
    using Finder = std::function<Button*(World&, std::string&)>;
    explicit ClickAction(Finder f) : find_(std::move(f)) {}
    // Runs over three calls: find and press, release, then compare the button's click count with
    // the one taken before the press.
    bool advance(World& w, std::string& error) override {
        if (stage_ == 0) {
            Button* b = find_(w, error);
            // The finder has already filled in the error, so returning true ends the step with
            // that message.
            if (!b) return true;
            // Held as a Ref because the button may be destroyed before the later calls use it.
            button_ = Ref<Button>(b);
            before_ = b->clickCount();
            // An object without a RectTransform still has a layout, as it fills its parent. Either
            // way the centre is in pixels from the top left.
            const Vec2 c = b->get<RectTransform>() ? b->get<RectTransform>()->screenCenter() : layoutOf(b->object()).screenCenter();
            // Scripted touches count y from the bottom, so the centre is flipped here and flipped
            // back for hitTest below.
            at_ = {c.x, float(w.screen().height) - c.y};
            input::scripted::press(kFinger, at_);
            stage_ = 1;
            return false;
        }
        if (stage_ == 1) {
            input::scripted::release(kFinger);
            stage_ = 2;
            return false;
        }
        Button* b = button_.get();
        // The count is compared only while the reference still resolves. An unchanged count means
        // the click went elsewhere.
        if (b && b->clickCount() == before_) {
            // This looks at the screen as it is now, after the release, only to name what lies on
            // top. The name is left out when nothing is hit or the button itself is.
            UiHit hit = hitTest({at_.x, float(w.screen().height) - at_.y});
            error = "the click on " + b->object().path() + " did not reach it" +
                    (hit.object && hit.object != &b->object() ? " (covered by " + hit.object->path() + ")" : "");
        }
        return true;
    }

private:
    Finder find_;
    Ref<Button> button_;
    int before_ = 0;
    Vec2 at_;
    int stage_ = 0;
};

// Accepts null, so the finders can pass a lookup result straight in.
bool usable(Button* b) { return b && b->isActiveAndEnabled() && b->isInteractable(); }

class KeyAction : public ScenarioAction {
public:
    explicit KeyAction(std::string key) : key_(std::move(key)) {}
    bool advance(World&, std::string&) override {
        if (stage_ == 0) input::scripted::keyDown(key_);
        else if (stage_ == 1) input::scripted::keyUp(key_);
        // The calls leave stage_ at 1, 2 and 3: key down, key up, then done, so the key stays down
        // between two calls.
        return ++stage_ > 2;
    }

private:
    std::string key_;
    int stage_ = 0;
};

// The initialiser registers the step during static initialisation. The factory checks the argument
// when the action is made and returns null with an error if it is malformed.
static bool registeredClick = registerScenarioStep("click", [](const json& arg, const json&, std::string& error)
                                                                  -> std::unique_ptr<ScenarioAction> {
    if (!arg.is_string() || arg.get<std::string>().empty()) {
        error = "click takes the name of a button object";
        return nullptr;
    }
    const std::string name = arg.get<std::string>();
    // The lookup waits until the step runs, so the button may appear after the action was made.
    // The name is captured by value because the finder outlives this call.
    return std::make_unique<ClickAction>([name](World& w, std::string& err) -> Button* {
        GameObject* o = w.find(name);
        Button* b = o ? o->get<Button>() : nullptr;
        if (!o) err = "no active object named " + name;
        else if (!b) err = name + " has no button";
        else if (!usable(b)) err = "button " + name + " is not interactable";
        return usable(b) ? b : nullptr;
    });
});

static bool registeredButton = registerScenarioStep("button", [](const json& arg, const json&, std::string& error)
                                                                    -> std::unique_ptr<ScenarioAction> {
    if (!arg.is_string() || arg.get<std::string>().empty()) {
        error = "button takes a method name (\"TogglePause\" or \"Hud.TogglePause\")";
        return nullptr;
    }
    const std::string method = arg.get<std::string>();
    return std::make_unique<ClickAction>([method](World& w, std::string& err) -> Button* {
        // Takes the first usable button with a matching binding, passing over disabled ones bound
        // to the same method. Listeners added from code are not considered.
        for (Button* b : w.findComponents<Button>())
            if (usable(b))
                for (const Binding& bind : b->onClick)
                    if (bind.calls(method)) return b;
        err = "no active, interactable button is bound to " + method;
        return nullptr;
    });
});

static bool registeredTap = registerScenarioStep("tap", [](const json& arg, const json&, std::string& error)
                                                              -> std::unique_ptr<ScenarioAction> {
    Vec2 p;
    if (!readPoint(arg, p)) {
        error = "tap takes [x, y] from 0 to 1";
        return nullptr;
    }
    return std::make_unique<FingerAction>(p, p, 0.0);
});

static bool registeredDrag = registerScenarioStep("drag", [](const json& arg, const json&, std::string& error)
                                                                -> std::unique_ptr<ScenarioAction> {
    Vec2 from, to;
    // The order of these tests matters: contains must come before indexing, since a const json may
    // not be indexed by an absent key, and the number test must come before reading seconds as a
    // double, which throws on another type. Absent seconds count as 0.
    if (!arg.is_object() || !arg.contains("from") || !arg.contains("to") || !readPoint(arg["from"], from) ||
        !readPoint(arg["to"], to) || !arg.value("seconds", json(0.0)).is_number() || arg.value("seconds", 0.0) < 0) {
        error = "drag takes {\"from\": [x, y], \"to\": [x, y], \"seconds\": s}";
        return nullptr;
    }
    return std::make_unique<FingerAction>(from, to, arg.value("seconds", 0.0));
});

static bool registeredHold = registerScenarioStep("hold", [](const json& arg, const json&, std::string& error)
                                                                -> std::unique_ptr<ScenarioAction> {
    Vec2 at;
    // Unlike drag, hold requires seconds. Zero is allowed and behaves as a tap.
    if (!arg.is_object() || !arg.contains("at") || !readPoint(arg["at"], at) || !arg.contains("seconds") ||
        !arg["seconds"].is_number() || arg["seconds"].get<double>() < 0) {
        error = "hold takes {\"at\": [x, y], \"seconds\": s}";
        return nullptr;
    }
    return std::make_unique<FingerAction>(at, at, arg["seconds"].get<double>());
});

static bool registeredKey = registerScenarioStep("key", [](const json& arg, const json&, std::string& error)
                                                              -> std::unique_ptr<ScenarioAction> {
    // The string test comes first because get would throw on another type; dump can print whatever
    // JSON was given.
    if (!arg.is_string() || !input::isKnownKey(arg.get<std::string>())) {
        error = "key takes a key name such as \"Escape\", got " + arg.dump();
        return nullptr;
    }
    return std::make_unique<KeyAction>(arg.get<std::string>());
});

// Sets bad only for a malformed argument. A missing object or a differing text returns false with
// bad untouched, so the two cases can be told apart. The first failing entry ends the check, and
// an empty object passes.
static bool registeredText = registerScenarioCheck("text", [](World& w, const json& arg, std::string& why, bool& bad) {
    if (!arg.is_object()) {
        why = "text takes {\"ObjectName\": \"expected text\"}";
        bad = true;
        return false;
    }
    for (auto it = arg.begin(); it != arg.end(); ++it) {
        if (!it.value().is_string()) {
            why = "text of " + it.key() + " must be a string";
            bad = true;
            return false;
        }
        GameObject* o = w.find(it.key());
        const Text* t = o ? o->get<Text>() : nullptr;
        if (!t) {
            why = o ? it.key() + " has no text" : "no active object named " + it.key();
            return false;
        }
        if (t->text != it.value().get<std::string>()) {
            why = "text of " + it.key() + " is \"" + t->text + "\", expected \"" + it.value().get<std::string>() + "\"";
            return false;
        }
    }
    return true;
});

}  // namespace
}  // namespace eng::ui
