// Scenario steps of the devices a phone or a desktop may have besides fingers and keys:
//
//   {"pads": ["Wireless Controller"]}                  pads connected from now on ([] for none)
//   {"axis": {"name": "3rd axis", "value": 0.8, "seconds": 0.5}}   a stick held, then let go
//   {"press": "joystick button 6"}                      a named button pressed for one frame
//   {"press": {"button": "joystick button 0", "seconds": 0.5}}     ... or held that long
//   {"tilt": {"yaw": 30, "pitch": 10}}                   a phone with a gyroscope, held upright in
//                                                         landscape, turned right and tipped down (degrees)
//
// Each goes through scripted input, so the game reads them as it reads the real devices.
#include <nlohmann/json.hpp>

#include "engine/core/scenario_steps.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"

namespace eng::input {
namespace {

using json = nlohmann::json;

class InstantAction : public ScenarioAction {
public:
    explicit InstantAction(std::function<void()> f) : f_(std::move(f)) {}
    bool advance(World&, std::string&) override {
        if (f_) f_();
        f_ = nullptr;
        return true;
    }

private:
    std::function<void()> f_;
};

/// Holds an axis at a value for a time in real seconds, then clears it; ends the frame after.
class AxisAction : public ScenarioAction {
public:
    AxisAction(std::string name, float value, double seconds) : name_(std::move(name)), value_(value), seconds_(seconds) {}
    bool advance(World& w, std::string&) override {
        if (stage_ == 0) {
            scripted::setAxis(name_, value_);
            start_ = w.clock().realTime;
            stage_ = 1;
            return false;
        }
        if (stage_ == 1) {
            if (w.clock().realTime - start_ < seconds_ - 1e-9) return false;
            scripted::clearAxis(name_);
            stage_ = 2;
            return false;
        }
        return true;
    }

private:
    std::string name_;
    float value_;
    double seconds_;
    double start_ = 0;
    int stage_ = 0;
};

/// Presses a named button, holds it for a time in real seconds (at least one frame), releases it,
/// and ends the frame after.
class PressAction : public ScenarioAction {
public:
    PressAction(std::string name, double seconds) : name_(std::move(name)), seconds_(seconds) {}
    bool advance(World& w, std::string&) override {
        if (stage_ == 0) {
            scripted::buttonDown(name_);
            start_ = w.clock().realTime;
            stage_ = 1;
            return false;
        }
        if (stage_ == 1) {
            if (w.clock().realTime - start_ < seconds_ - 1e-9) return false;
            scripted::buttonUp(name_);
            stage_ = 2;
            return false;
        }
        return true;
    }

private:
    std::string name_;
    double seconds_;
    double start_ = 0;
    int stage_ = 0;
};

const bool pressRegistered = registerScenarioStep("press", [](const json& arg, const json&, std::string& error)
                                                               -> std::unique_ptr<ScenarioAction> {
    std::string name;
    double seconds = 0;
    if (arg.is_string()) {
        name = arg.get<std::string>();
    } else if (arg.is_object() && arg.contains("button") && arg["button"].is_string() && arg.contains("seconds") &&
               arg["seconds"].is_number() && arg["seconds"].get<double>() >= 0 && arg.size() == 2) {
        name = arg["button"].get<std::string>();
        seconds = arg["seconds"].get<double>();
    }
    if (!isKnownButton(name)) {
        error = "press takes a button name (\"joystick button 0\") or {\"button\": name, \"seconds\": s}, got " + arg.dump();
        return nullptr;
    }
    return std::make_unique<PressAction>(name, seconds);
});

const bool padsRegistered = registerScenarioStep("pads", [](const json& arg, const json&, std::string& error)
                                                             -> std::unique_ptr<ScenarioAction> {
    std::vector<std::string> names;
    bool ok = arg.is_array();
    if (ok)
        for (const auto& n : arg) {
            if (!n.is_string()) ok = false;
            else names.push_back(n.get<std::string>());
        }
    if (!ok) {
        error = "pads takes a list of pad names, got " + arg.dump();
        return nullptr;
    }
    return std::make_unique<InstantAction>([names] { scripted::setPadNames(names); });
});

const bool axisRegistered = registerScenarioStep("axis", [](const json& arg, const json&, std::string& error)
                                                             -> std::unique_ptr<ScenarioAction> {
    if (!arg.is_object() || !arg.contains("name") || !arg["name"].is_string() ||
        !isKnownAxis(arg["name"].get<std::string>()) || !arg.contains("value") || !arg["value"].is_number() ||
        !arg.contains("seconds") || !arg["seconds"].is_number() || arg["seconds"].get<double>() < 0) {
        error = "axis takes {\"name\": \"3rd axis\", \"value\": v, \"seconds\": s} with a known axis, got " + arg.dump();
        return nullptr;
    }
    return std::make_unique<AxisAction>(arg["name"].get<std::string>(), arg["value"].get<float>(),
                                        arg["seconds"].get<double>());
});

const bool tiltRegistered = registerScenarioStep("tilt", [](const json& arg, const json&, std::string& error)
                                                             -> std::unique_ptr<ScenarioAction> {
    if (!arg.is_object() || !arg.contains("yaw") || !arg["yaw"].is_number() || !arg.contains("pitch") ||
        !arg["pitch"].is_number() || arg.size() != 2) {
        error = "tilt takes {\"yaw\": degrees, \"pitch\": degrees}, got " + arg.dump();
        return nullptr;
    }
    const Quat q = tiltStandInAttitude(arg["yaw"].get<float>(), arg["pitch"].get<float>());
    return std::make_unique<InstantAction>([q] { scripted::setGyro(true, q); });
});

}  // namespace
}  // namespace eng::input
