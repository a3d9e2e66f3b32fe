// The scripted steps and checks of scenario files, by key. The scenario runner (engine/app) owns
// the plain ones (wait, until, expect of scene, prefs, objects, tags, time scale and log); the
// modules that know how to do the rest register them: the interface registers click, button,
// tap, drag, hold and key and the "text" check, the game registers aim and fire.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>

namespace eng {

class World;

/// One running step. advance() is called once before every frame until it returns true.
class ScenarioAction {
public:
    virtual ~ScenarioAction() = default;
    /// Returns true when the step is over. `error` set means the scenario fails with that reason.
    virtual bool advance(World& world, std::string& error) = 0;
};

/// Builds a step from its argument (the value under the step's key; `step` is the whole object,
/// for extra keys such as "timeout"). Sets `error` and returns null when the argument is bad.
using ScenarioStepFactory = std::function<std::unique_ptr<ScenarioAction>(
    const nlohmann::json& arg, const nlohmann::json& step, std::string& error)>;

/// Checks one key of an expectation; returns false with `why` filled when it does not hold.
/// A check whose argument is malformed sets `bad` as well (the scenario file is then bad).
using ScenarioCheck = std::function<bool(World& world, const nlohmann::json& arg, std::string& why, bool& bad)>;

bool registerScenarioStep(const std::string& key, ScenarioStepFactory factory);
bool registerScenarioCheck(const std::string& key, ScenarioCheck check);
const ScenarioStepFactory* findScenarioStep(const std::string& key);
const ScenarioCheck* findScenarioCheck(const std::string& key);

}  // namespace eng
