/*
 * Writes registered fields by name and spawns effects with a limited life. The int and string
 * setters wrap their value in Json and hand it to the general setter, which has the field's own
 * reader store it under a QuietContext that records failure.
 */
#include "game/combat/combat_util.h"

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

using namespace eng;

namespace combat {
namespace {
struct QuietContext : LoadContext {
    bool failed = false;
    // Object references resolve to empty at once, as there is no scene file to look them up in.
    void resolveObject(const std::string&, std::function<void(ObjectRef)> set) override { set(ObjectRef()); }
    ObjectRef templateByName(const std::string&) override { return ObjectRef(); }
    void error(const std::string& message) override {
        failed = true;
        log::error("combat: " + message);
    }
};
}  // namespace

bool setFieldByName(GameObject& obj, const std::string& field, const Json& value) {
    for (Component* c : obj.components()) {
        const TypeInfo* t = c->typeInfo();
        if (!t) continue;
        if (const FieldInfo* f = t->findField(field)) {
            QuietContext ctx;
            f->read(*c, value, ctx);
            // The first component with the field decides the result; later ones are not tried even
            // when the value is refused.
            return !ctx.failed;
        }
    }
    return false;
}

// The value goes through the field's own reader, as a scene file's value would.
bool setFieldByName(GameObject& obj, const std::string& field, int value) {
    // The Json wrapper selects the general overload; a bare int would call this function again.
    return setFieldByName(obj, field, Json(value));
}
bool setFieldByName(GameObject& obj, const std::string& field, const std::string& value) {
    return setFieldByName(obj, field, Json(value));
}

GameObject* spawnFor(const TemplateRef& templ, Vec3 position, Quat rotation, float lifetime) {
    if (!templ) return nullptr;
    GameObject* o = eng::spawn(templ, position, rotation);
    // A zero or negative lifetime schedules no removal.
    if (o && lifetime > 0) eng::destroy(o, lifetime);
    return o;
}

}  // namespace combat
