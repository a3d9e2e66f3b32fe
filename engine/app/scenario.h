// Scenario files script a run through the real input path, for tests and demonstrations:
//
//   { "seed": 1, "prefs": {"Score": 5000}, "start": "Title",
//     "steps": [ {"wait": 1.5}, {"until": {"scene": "Arena"}, "timeout": 20}, {"click": "StartButton"},
//                {"expect": {"scene": "Title", "prefs": {"Score": 4000}}} ] }
//
// The runner owns wait, until and expect with the checks scene, prefs, absent, active, inactive,
// tagged, timescale and log, and {"restart": true}: the game is closed and started again on the
// same store, as a player who quits and comes back (the app does it; see runApp). Every other step kind and check comes from a module's registration
// (engine/core/scenario_steps.h). "scenes": "../scenes" names a folder of scenes made for tests
// (relative to the scenario file), where "start" and loads find names the content does not have.
// A scenario runs on a fresh store in memory; "dataFolder": true plays it on the store of the data
// folder given with --data-dir instead (read at the start, saved as the game saves, "prefs" written
// over it), for tests of what a run leaves on disk.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scenario_steps.h"
#include "engine/data/prefs.h"
#include "engine/log/log.h"

namespace eng {

class World;

/// A registered step kind started as the step {"<kind>": true}; null when no module registers
/// the kind or the step refuses (with `error` then).
std::unique_ptr<ScenarioAction> startScenarioStep(const std::string& kind, std::string& error);

class Scenario {
public:
    Scenario();
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    /// Parses a scenario text; false with `error` when it is not a valid scenario.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& path, std::string& error);

    int seed() const { return seed_; }
    bool hasSeed() const { return hasSeed_; }
    const std::string& startScene() const { return start_; }
    /// A folder of scenes of its own ("scenes": "../scenes", relative to the scenario file), or "".
    const std::string& sceneFolder() const { return sceneFolder_; }
    bool usesDataFolder() const { return dataFolder_; }
    /// Writes the scenario's "prefs" into a store.
    void applyPrefs(Prefs& p) const;

    enum class State { Running, Passed, Failed };
    /// Called once before every frame. `frameSeconds` is the unscaled length of the frame to come.
    State advance(World& w, double frameSeconds);
    const std::string& failure() const { return failure_; }
    /// True once, after a "restart" step: the app should close the game and start it again.
    bool takeRestart() { return std::exchange(restartRequested_, false); }
    std::size_t stepIndex() const { return step_; }

    /// Checks an expectation object against the world; false with `why` when it does not hold.
    bool check(World& w, const nlohmann::json& expect, std::string& why, bool& bad) const;

private:
    bool startStep(World& w);
    struct Parsed;  // the steps and prefs as read, kept out of this header
    std::unique_ptr<Parsed> parsed_;
    std::string start_;
    std::string sceneFolder_;
    int seed_ = 0;
    bool hasSeed_ = false;
    bool dataFolder_ = false;
    std::size_t step_ = 0;
    bool stepStarted_ = false;
    bool restartRequested_ = false;
    double stepElapsed_ = 0;
    std::unique_ptr<ScenarioAction> action_;
    std::string failure_;
    std::unique_ptr<log::Capture> log_ = std::make_unique<log::Capture>();
};

}  // namespace eng
