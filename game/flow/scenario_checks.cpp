// Scenario checks of the flow: "storeKeys" holds when the preference store has exactly the listed
// keys, no more and no fewer (a first run writes a fixed set of keys and nothing else);
// "musicObjects" counts the live menu-music objects, active or not (one should ever be alive);
// "mission" is the running mission's outcome: "won", "lost" or "playing" (a mission is never both
// won and lost, and a scene just loaded is never decided by the last one).
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/scenario_steps.h"
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "game/flow/mission_state.h"
#include "game/flow/sound_switches.h"

static const bool storeKeysRegistered = eng::registerScenarioCheck(
    "storeKeys", [](eng::World&, const nlohmann::json& arg, std::string& why, bool& bad) {
        if (!arg.is_array()) {
            bad = true;
            why = "\"storeKeys\" takes a list of key names";
            return false;
        }
        std::vector<std::string> want;
        for (const auto& k : arg) {
            if (!k.is_string()) {
                bad = true;
                why = "\"storeKeys\" takes a list of key names";
                return false;
            }
            want.push_back(k.get<std::string>());
        }
        for (const auto& k : want)
            if (!eng::prefs().has(k)) {
                why = "pref \"" + k + "\" is absent";
                return false;
            }
        for (const auto& [key, value] : eng::prefs().all())
            if (std::find(want.begin(), want.end(), key) == want.end()) {
                why = "pref \"" + key + "\" is present but not expected";
                return false;
            }
        return true;
    });

static const bool musicObjectsRegistered = eng::registerScenarioCheck(
    "musicObjects", [](eng::World& w, const nlohmann::json& arg, std::string& why, bool& bad) {
        if (!arg.is_number_integer()) {
            bad = true;
            why = "\"musicObjects\" takes a whole number";
            return false;
        }
        const int have = int(w.findComponents<BGMusicLevel1n2>(true).size());
        if (have == arg.get<int>()) return true;
        why = std::to_string(have) + " menu music objects are alive, expected " + std::to_string(arg.get<int>());
        return false;
    });

// "heading": {"Player": [min, max]}: the object's compass heading in degrees (0 ahead along the
// world's forward axis, 90 to the right), within the range.
static const bool headingRegistered = eng::registerScenarioCheck(
    "heading", [](eng::World& w, const nlohmann::json& arg, std::string& why, bool& bad) {
        if (!arg.is_object()) {
            bad = true;
            why = "\"heading\" takes {\"Object\": [min, max]}";
            return false;
        }
        for (const auto& [name, range] : arg.items()) {
            if (!range.is_array() || range.size() != 2 || !range[0].is_number() || !range[1].is_number()) {
                bad = true;
                why = "\"heading\" of " + name + " takes [min, max] in degrees";
                return false;
            }
            eng::GameObject* o = w.find(name);
            if (!o) {
                why = "no active object named " + name;
                return false;
            }
            const eng::Vec3 f = o->transform().forward();
            const float heading = std::atan2(f.x, f.z) * 57.2957795f;
            if (heading < range[0].get<float>() || heading > range[1].get<float>()) {
                why = "heading of " + name + " is " + std::to_string(heading) + ", expected " + range.dump();
                return false;
            }
        }
        return true;
    });

static const bool missionOutcomeRegistered = eng::registerScenarioCheck(
    "mission", [](eng::World&, const nlohmann::json& arg, std::string& why, bool& bad) {
        if (!arg.is_string() || (arg != "won" && arg != "lost" && arg != "playing")) {
            bad = true;
            why = "\"mission\" takes \"won\", \"lost\" or \"playing\"";
            return false;
        }
        const flow::MissionState& m = flow::mission();
        const char* is = m.isMissionComplete && m.isGameOver ? "both won and lost"
                         : m.isMissionComplete               ? "won"
                         : m.isGameOver                      ? "lost"
                                                             : "playing";
        if (arg == is) return true;
        why = std::string("the mission is ") + is + ", expected " + arg.get<std::string>();
        return false;
    });
