/*
 * Reads a scenario from JSON, checks it as a whole and then plays its steps against a running
 * world. Parsing keeps the steps as JSON and refuses unknown keys, steps and checks, so that most
 * mistakes surface before the first frame. After that, advance is called before each frame: it
 * starts the current step, tests whether it is done and moves on, keeping the step index, the
 * elapsed time and the current action between calls. Waiting, checking and restarting are handled
 * here, and other kinds run through an action built by a registered factory. Once a failure text
 * is set, the run stays failed.
 */
#include "engine/app/scenario.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"

namespace eng {

using nlohmann::json;

struct Scenario::Parsed {
    // An empty list by default, so a scenario without steps passes on the first call of advance.
    json steps = json::array();
    // Stays JSON null unless the file has a "prefs" key, and applyPrefs then writes nothing.
    json prefs;
};

// When the kind is not registered, error is left untouched, and this tells the caller that case
// from a refusal with a reason. The step object is local and dies on return, so an action must
// copy what it needs from it.
std::unique_ptr<ScenarioAction> startScenarioStep(const std::string& kind, std::string& error) {
    const ScenarioStepFactory* f = findScenarioStep(kind);
    if (!f) return nullptr;
    json step = json::object();
    step[kind] = true;
    return (*f)(step[kind], step, error);
}

// Defined here, like the destructor, because unique_ptr needs the complete type of Parsed to
// delete it, and the header only declares that type.
Scenario::Scenario() : parsed_(std::make_unique<Parsed>()) {}
Scenario::~Scenario() = default;

namespace {
// Must match the names handled in Scenario::check. A name listed here without a branch there would
// get through parse and fail only during the run.
const char* kRunnerChecks[] = {"scene", "prefs", "absent", "active", "inactive", "tagged", "timescale", "log"};

bool isStepKind(const std::string& k) {
    return k == "wait" || k == "until" || k == "expect" || k == "restart" || findScenarioStep(k) != nullptr;
}

/// The one key of a step object that names its kind; the other keys are its options ("timeout").
/// Empty when there is none or more than one, with `error` saying which.
std::string stepKind(const json& s, std::string& error) {
    std::string kind;
    for (auto it = s.begin(); it != s.end(); ++it) {
        if (!isStepKind(it.key())) continue;
        // Two kinds in one step would leave their order open, since a JSON object has none. The
        // parser's objects iterate by sorted key, so the message names the two alphabetically, not
        // as written in the file.
        if (!kind.empty()) {
            error = "names two steps, \"" + kind + "\" and \"" + it.key() + "\"";
            return {};
        }
        kind = it.key();
    }
    if (kind.empty()) {
        // Reached only when no key is a known kind. The first key other than "timeout" is taken
        // for the misspelt or unregistered step, and {"timeout": 5} alone ends as "has no step".
        for (auto it = s.begin(); it != s.end(); ++it)
            if (it.key() != "timeout") {
                error = "unknown step \"" + it.key() + "\" (no part of this build registers it)";
                return {};
            }
        error = "has no step";
    }
    return kind;
}

std::string show(const json& j) { return j.dump(); }

// Texts are quoted so that a failure message tells the number 5 from the text "5".
std::string showPref(const Prefs::Value& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return formatNumber(*f);
    return "\"" + std::get<std::string>(v) + "\"";
}
}  // namespace

bool Scenario::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read scenario " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!parse(ss.str(), error)) return false;
    // A relative folder is meant from the scenario file, not from the working directory. With path
    // "tests/a.json", "../scenes" becomes "tests/../scenes"; with plain "a.json" it becomes
    // "./../scenes". Only load can do this, because parse knows no path.
    if (!sceneFolder_.empty() && sceneFolder_[0] != '/') {
        const auto slash = path.rfind('/');
        sceneFolder_ = (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/" + sceneFolder_;
    }
    return true;
}

// Members are filled as the text is read and are not reset first. Use a fresh Scenario for each
// text, and do not run one whose parse returned false.
bool Scenario::parse(const std::string& text, std::string& error) {
    json j;
    std::string why;
    if (!jsonv::parseText(text, j, why)) {
        error = "scenario " + why;
        return false;
    }
    if (!j.is_object()) {
        error = "a scenario must be a JSON object";
        return false;
    }
    // Unknown keys are errors because a misspelt "steps" would otherwise give an empty scenario
    // that passes. "description" is accepted and not read further.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "seed" && it.key() != "prefs" && it.key() != "start" && it.key() != "steps" &&
            it.key() != "description" && it.key() != "scenes" && it.key() != "dataFolder") {
            error = "unknown scenario key \"" + it.key() + "\"";
            return false;
        }
    if (j.contains("seed")) {
        // The type test comes first so that 1.0, which JSON reads as a float, is refused.
        if (!j["seed"].is_number_integer() || !jsonv::readInt(j["seed"], seed_, why)) {
            error = "\"seed\" must be a whole number within range";
            return false;
        }
        // Kept apart from the value, so that an explicit seed of 0 differs from no seed.
        hasSeed_ = true;
    }
    if (j.contains("prefs")) {
        parsed_->prefs = j["prefs"];
        if (!parsed_->prefs.is_object()) {
            error = "\"prefs\" must be an object";
            return false;
        }
        // Every value as the store would hold it: a 32-bit whole number, a finite float or a text.
        for (auto it = parsed_->prefs.begin(); it != parsed_->prefs.end(); ++it) {
            int n;
            float f;
            const json& v = it.value();
            // The way a number is written decides its type: 5000 is a whole number and 5000.0 a
            // float, and applyPrefs makes the same choice. Values such as true, null or a list
            // match none of the three and are refused.
            bool ok = v.is_string() || (v.is_number_integer() && jsonv::readInt(v, n, why)) ||
                      (v.is_number_float() && jsonv::readFloat(v, f, why));
            if (!ok) {
                error = "\"prefs\": \"" + it.key() + "\" must be a 32-bit whole number, a finite number or a text";
                return false;
            }
        }
        for (auto it = parsed_->prefs.begin(); it != parsed_->prefs.end(); ++it)
            if (!it.value().is_number() && !it.value().is_string()) {
                error = "pref \"" + it.key() + "\" must be a number or a text";
                return false;
            }
    }
    if (j.contains("dataFolder")) {
        if (!j["dataFolder"].is_boolean()) {
            error = "\"dataFolder\" must be true or false";
            return false;
        }
        dataFolder_ = j["dataFolder"].get<bool>();
    }
    if (j.contains("start")) {
        if (!j["start"].is_string()) {
            error = "\"start\" must be a scene name";
            return false;
        }
        start_ = j["start"].get<std::string>();
    }
    if (j.contains("scenes")) {
        if (!j["scenes"].is_string() || j["scenes"].get<std::string>().empty()) {
            error = "\"scenes\" must be a folder of scene files, relative to the scenario";
            return false;
        }
        sceneFolder_ = j["scenes"].get<std::string>();
    }
    // A missing list counts as an empty one.
    parsed_->steps = j.value("steps", json::array());
    if (!parsed_->steps.is_array()) {
        error = "\"steps\" must be a list";
        return false;
    }
    // Validate every step now, so that a bad file is reported before the run (exit code 2).
    for (std::size_t i = 0; i < parsed_->steps.size(); ++i) {
        const json& s = parsed_->steps[i];
        // Steps are counted from 1 in messages, here and during the run, while step_ counts from
        // 0.
        std::string where = "step " + std::to_string(i + 1) + ": ";
        if (!s.is_object() || s.empty()) {
            error = where + "must be an object with one step key";
            return false;
        }
        std::string kindError;
        std::string key = stepKind(s, kindError);
        if (key.empty()) {
            error = where + kindError;
            return false;
        }
        if (key == "wait") {
            // Zero is allowed and finishes in the same call of advance that starts it.
            if (!s[key].is_number() || s[key].get<double>() < 0) {
                error = where + "\"wait\" takes seconds";
                return false;
            }
        } else if (key == "restart") {
            // The size test also refuses options such as "timeout", which a restart would not use.
            if (s[key] != true || s.size() != 1) {
                error = where + "\"restart\" takes true and nothing else";
                return false;
            }
        } else if (key == "until" || key == "expect") {
            if (!s[key].is_object()) {
                error = where + "\"" + key + "\" takes an object of checks";
                return false;
            }
            for (auto it = s[key].begin(); it != s[key].end(); ++it) {
                // Only the names of the checks are verified here. Their values are examined when
                // check runs, which reports a malformed one through its bad flag.
                bool known = findScenarioCheck(it.key()) != nullptr;
                for (const char* k : kRunnerChecks) known = known || it.key() == k;
                if (!known) {
                    error = where + "unknown check \"" + it.key() + "\"";
                    return false;
                }
            }
            // advance reads the timeout with a numeric default, and that call throws when the
            // stored value has another type, so the type must be settled here.
            if (key == "until" && s.contains("timeout") && !s["timeout"].is_number()) {
                error = where + "\"timeout\" takes seconds";
                return false;
            }
        } else {
            std::string e;
            // Builds the action only to learn whether the factory accepts the step, then drops it.
            // startStep builds another for the run, so a factory should not act on the game by
            // itself; that work belongs in the action's advance.
            auto probe = (*findScenarioStep(key))(s[key], s, e);
            if (!probe) {
                error = where + (e.empty() ? "bad \"" + key + "\" step" : e);
                return false;
            }
        }
    }
    return true;
}

// Keys the scenario does not mention keep their value in the store. The conversion to int relies
// on the range test made in parse.
void Scenario::applyPrefs(Prefs& p) const {
    if (!parsed_->prefs.is_object()) return;
    for (auto it = parsed_->prefs.begin(); it != parsed_->prefs.end(); ++it) {
        const json& v = it.value();
        if (v.is_number_integer())
            p.setInt(it.key(), v.get<int>());
        else if (v.is_number_float())
            p.setFloat(it.key(), v.get<float>());
        else if (v.is_string())
            p.setString(it.key(), v.get<std::string>());
    }
}

// Stops at the first check that does not hold and returns true for an empty object. The result
// false has two meanings: with bad set, the expectation itself is malformed and waiting cannot
// help; otherwise it does not hold yet, and "until" may try again. The function never clears bad,
// so the caller must pass it as false.
bool Scenario::check(World& w, const json& expect, std::string& why, bool& bad) const {
    for (auto it = expect.begin(); it != expect.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        if (k == "scene") {
            const std::string& cur = SceneManager::of(w).currentName();
            // The comma chain assigns bad and why from left to right, and its last operand, false,
            // is what the function returns.
            if (!v.is_string()) return bad = true, why = "\"scene\" takes a name", false;
            if (cur != v.get<std::string>()) return why = "scene is \"" + cur + "\", expected " + show(v), false;
        } else if (k == "prefs") {
            if (!v.is_object()) return bad = true, why = "\"prefs\" takes an object", false;
            for (auto p = v.begin(); p != v.end(); ++p) {
                auto got = prefs().get(p.key());
                if (!got) return why = "pref \"" + p.key() + "\" is absent, expected " + show(p.value()), false;
                bool ok = false;
                // The stored type must match as well as the value: a stored whole number 4000
                // meets 4000 but not 4000.0.
                if (p.value().is_number_integer()) {
                    auto* i = std::get_if<std::int32_t>(&*got);
                    ok = i && *i == p.value().get<int>();
                } else if (p.value().is_number_float()) {
                    auto* f = std::get_if<float>(&*got);
                    // The tolerance grows with the stored value but never falls below 0.0001. A
                    // stored 5000 may differ by about 0.5, a stored 0.3 by 0.0001.
                    ok = f && std::fabs(*f - p.value().get<float>()) <= 1e-4f * std::max(1.0f, std::fabs(*f));
                } else if (p.value().is_string()) {
                    auto* s = std::get_if<std::string>(&*got);
                    ok = s && *s == p.value().get<std::string>();
                } else {
                    return bad = true, why = "pref \"" + p.key() + "\" must be a number or a text", false;
                }
                if (!ok)
                    return why = "pref \"" + p.key() + "\" is " + showPref(*got) + ", expected " + show(p.value()),
                           false;
            }
        } else if (k == "absent") {
            if (!v.is_array()) return bad = true, why = "\"absent\" takes a list of keys", false;
            for (const json& key : v)
                if (key.is_string() && prefs().has(key.get<std::string>()))
                    return why = "pref \"" + key.get<std::string>() + "\" is present (" +
                                 showPref(*prefs().get(key.get<std::string>())) + "), expected absent",
                           false;
        } else if (k == "active" || k == "inactive") {
            if (!v.is_array()) return bad = true, why = "\"" + k + "\" takes a list of object names", false;
            for (const json& n : v) {
                if (!n.is_string()) return bad = true, why = "object names must be texts", false;
                // "inactive" holds whenever find returns null, so a name that matches no object
                // passes too.
                bool active = w.find(n.get<std::string>()) != nullptr;
                if (k == "active" && !active) return why = "object \"" + n.get<std::string>() + "\" is not active", false;
                if (k == "inactive" && active) return why = "object \"" + n.get<std::string>() + "\" is active", false;
            }
        } else if (k == "tagged") {
            if (!v.is_object()) return bad = true, why = "\"tagged\" takes {tag: count}", false;
            for (auto t = v.begin(); t != v.end(); ++t) {
                int n = w.countWithTag(t.key());
                if (!t.value().is_number_integer()) return bad = true, why = "tag counts are whole numbers", false;
                if (n != t.value().get<int>())
                    return why = std::to_string(n) + " active objects tagged \"" + t.key() + "\", expected " +
                                 show(t.value()),
                           false;
            }
        } else if (k == "timescale") {
            if (!v.is_number()) return bad = true, why = "\"timescale\" takes a number", false;
            float ts = w.clock().timeScale;
            if (std::fabs(ts - v.get<float>()) > 1e-6f)
                return why = "time scale is " + formatNumber(ts) + ", expected " + show(v), false;
        } else if (k == "log") {
            if (!v.is_string()) return bad = true, why = "\"log\" takes a text", false;
            // The capture is created together with the Scenario and is not replaced between steps,
            // so a restart step does not start a new one.
            if (!log_->contains(v.get<std::string>())) return why = "no log line contains " + show(v), false;
        } else if (const ScenarioCheck* c = findScenarioCheck(k)) {
            // A registered check follows the same convention and fills why and bad itself. The
            // runner's own names are tested earlier in the chain, so a module cannot replace them.
            if (!(*c)(w, v, why, bad)) return false;
        } else {
            // parse has refused such names already, but check is public and can be handed an
            // object that never went through parse.
            bad = true;
            why = "unknown check \"" + k + "\"";
            return false;
        }
    }
    return true;
}

// Resets the state of the step before and builds an action for registered kinds. The runner's own
// kinds need none and leave action_ null.
bool Scenario::startStep(World& w) {
    const json& s = parsed_->steps[step_];
    std::string unused;
    std::string key = stepKind(s, unused);
    stepElapsed_ = 0;
    stepStarted_ = true;
    action_.reset();
    if (key == "wait" || key == "until" || key == "expect" || key == "restart") return true;
    std::string e;
    action_ = (*findScenarioStep(key))(s[key], s, e);
    if (!action_) {
        // The prefix keeps failure_ from being empty even when the factory gave no reason, and
        // advance relies on that to stay failed.
        failure_ = "step " + std::to_string(step_ + 1) + ": " + e;
        return false;
    }
    return true;
}

// Tests the current step before the coming frame and adds that frame's length only if the step is
// not done. A wait of 0.05 with frames of 0.02 sees 0, 0.02, 0.04 and 0.06, so it ends on the
// fourth call, after three frames.
Scenario::State Scenario::advance(World& w, double frameSeconds) {
    // Several instantaneous steps (expect, a zero wait) can complete before one frame runs.
    for (int guard = 0; guard < 1000; ++guard) {
        if (!failure_.empty()) return State::Failed;
        if (step_ >= parsed_->steps.size()) return State::Passed;
        if (!stepStarted_ && !startStep(w)) return State::Failed;
        const json& s = parsed_->steps[step_];
        // The step's text only for a failure: dumping it every frame of a long step costs for nothing.
        auto where = [&] { return "step " + std::to_string(step_ + 1) + " " + s.dump() + ": "; };
        bool done = false;
        if (s.contains("restart")) {
            // The app closes the game and starts it again before the next step runs.
            restartRequested_ = true;
            // The index moves on before returning, so the first call after the restart begins with
            // the next step. Returning Running also ends this call, since no further step may
            // touch the world that is about to close.
            ++step_;
            stepStarted_ = false;
            return State::Running;
        } else if (s.contains("wait")) {
            // The small allowance absorbs rounding: ten frames of 0.1 add up to slightly less than
            // 1.0, and without it a wait of 1 would take an eleventh frame.
            done = stepElapsed_ + 1e-9 >= s["wait"].get<double>();
        } else if (s.contains("expect")) {
            std::string why;
            bool bad = false;
            if (!check(w, s["expect"], why, bad)) {
                failure_ = where() + why;
                return State::Failed;
            }
            done = true;
        } else if (s.contains("until")) {
            std::string why;
            bool bad = false;
            // The condition is tested before the timeout, so one that comes true just as the time
            // runs out still counts. It may also hold at once, before a frame has run.
            if (check(w, s["until"], why, bad))
                done = true;
            else if (bad) {
                failure_ = where() + why;
                return State::Failed;
            } else if (stepElapsed_ >= s.value("timeout", 30.0)) {
                // why holds the first check that failed in this last attempt.
                failure_ = where() + "timed out: " + why;
                return State::Failed;
            }
        } else if (action_) {
            std::string e;
            done = action_->advance(w, e);
            // An error text outweighs the result: an action that reports done and an error
            // together fails the step.
            if (!e.empty()) {
                failure_ = where() + e;
                return State::Failed;
            }
        }
        if (!done) {
            // Reached by waits, unmet "until" steps and unfinished actions. Time counts from zero
            // for each step.
            stepElapsed_ += frameSeconds;
            return State::Running;
        }
        ++step_;
        stepStarted_ = false;
        // Destroys the finished action before the loop starts the next step.
        action_.reset();
    }
    // Reached after 1000 steps completed in one call. The run is not over: the next call goes on
    // from the current step.
    return State::Running;
}

}  // namespace eng
