// Scenario check of the enemies: "near" holds when an object stands within a distance of another
// on the ground plane, {"near": {"object": "Oil Tanker", "to": "TruckTarget", "within": 1}}; the
// failure names how far it is, which also says where a stuck target has got to.
#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/scenario_steps.h"
#include "engine/core/world.h"

static const bool nearRegistered = eng::registerScenarioCheck(
    "near", [](eng::World& w, const nlohmann::json& arg, std::string& why, bool& bad) {
        if (!arg.is_object() || !arg.value("object", nlohmann::json()).is_string() ||
            !arg.value("to", nlohmann::json()).is_string() || !arg.value("within", nlohmann::json()).is_number()) {
            bad = true;
            why = "\"near\" takes {\"object\": name, \"to\": name, \"within\": distance}";
            return false;
        }
        const std::string a = arg["object"].get<std::string>(), b = arg["to"].get<std::string>();
        eng::GameObject* oa = w.find(a);
        eng::GameObject* ob = w.find(b);
        if (!oa || !ob) {
            why = "no active object named \"" + (oa ? b : a) + "\"";
            return false;
        }
        eng::Vec3 pa = oa->transform().position(), pb = ob->transform().position();
        const float d = eng::distance(eng::Vec3{pa.x, 0, pa.z}, eng::Vec3{pb.x, 0, pb.z});
        if (d <= arg["within"].get<float>()) return true;
        why = "\"" + a + "\" at (" + std::to_string(pa.x) + ", " + std::to_string(pa.z) + ") is " + std::to_string(d) +
              " from \"" + b + "\"";
        return false;
    });
