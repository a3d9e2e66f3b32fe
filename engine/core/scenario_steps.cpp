/*
 * Keeps the scripted steps and checks in two maps by key, filled by the register functions and
 * read by the find functions.
 */
#include "engine/core/scenario_steps.h"

#include <map>

namespace eng {
namespace {
// Built on first use, so registrations from static initialisers find it ready.
std::map<std::string, ScenarioStepFactory>& steps() {
    static std::map<std::string, ScenarioStepFactory> s;
    return s;
}
std::map<std::string, ScenarioCheck>& checks() {
    static std::map<std::string, ScenarioCheck> c;
    return c;
}
}  // namespace

// A key registered twice keeps the later factory.
bool registerScenarioStep(const std::string& key, ScenarioStepFactory f) {
    steps()[key] = std::move(f);
    return true;
}
bool registerScenarioCheck(const std::string& key, ScenarioCheck c) {
    checks()[key] = std::move(c);
    return true;
}
// Null for an unknown key; map entries do not move, so the pointer survives later registrations.
const ScenarioStepFactory* findScenarioStep(const std::string& key) {
    auto it = steps().find(key);
    return it == steps().end() ? nullptr : &it->second;
}
const ScenarioCheck* findScenarioCheck(const std::string& key) {
    auto it = checks().find(key);
    return it == checks().end() ? nullptr : &it->second;
}

}  // namespace eng
