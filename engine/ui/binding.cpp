#include "engine/ui/binding.h"

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/log/log.h"

namespace eng::ui {

bool Binding::invoke(const Value& value) const {
    GameObject* obj = target.get();
    const Value& a = arg.isNone() ? value : arg;
    if (!obj) {
        log::warning("Binding " + method + ": its target object is missing");
        return false;
    }
    if (!component.empty()) {
        Component* c = obj->getByTypeName(component);
        if (!c) {
            log::warning("Binding " + method + ": " + obj->path() + " has no " + component);
            return false;
        }
        return c->call(method, a);
    }
    if (obj->send(method, a) == 0) {
        log::warning("Binding " + method + ": nothing on " + obj->path() + " has that method");
        return false;
    }
    return true;
}

bool Binding::calls(std::string_view name) const {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return method == name;
    const std::string_view owner = name.substr(0, dot), m = name.substr(dot + 1);
    if (method != m) return false;
    if (component == owner) return true;
    GameObject* obj = target.get();
    return obj && (obj->name() == owner || obj->getByTypeName(owner) != nullptr);
}

void invokeAll(const std::vector<Binding>& list, const Value& value) {
    // Copy: a call may change the list (a button rebinding itself).
    const std::vector<Binding> calls = list;
    for (const Binding& b : calls) b.invoke(value);
}

}  // namespace eng::ui

namespace eng {

void FieldCodec<ui::Binding>::read(ui::Binding& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.error("a binding is {\"target\": path, \"method\": name}, got " + j.dump());
        return;
    }
    v = ui::Binding{};
    if (j.contains("target")) FieldCodec<ObjectRef>::read(v.target, j["target"], ctx);
    else ctx.error("binding without a target");
    if (!j.contains("method") || !j["method"].is_string() || j["method"].get<std::string>().empty()) {
        ctx.error("binding without a method name");
        return;
    }
    std::string m = j["method"].get<std::string>();
    if (auto dot = m.find('.'); dot != std::string::npos) {
        v.component = m.substr(0, dot);
        m = m.substr(dot + 1);
    }
    if (j.contains("component") && j["component"].is_string()) v.component = j["component"].get<std::string>();
    v.method = m;
    bool knownType = true;
    if (!v.component.empty()) {
        const TypeInfo* t = TypeRegistry::instance().find(v.component);
        if (!t) ctx.error("binding names an unknown component type " + v.component);
        else if (!t->findMethod(v.method)) ctx.error(v.component + " has no method " + v.method);
        knownType = t && t->findMethod(v.method);
    }
    // Once the file's objects exist: something on the target must take the call, or the button
    // (or slider, or toggle) does nothing when used.
    if (knownType && j.contains("target") && j["target"].is_string()) {
        ctx.resolveObject(j["target"].get<std::string>(),
                          [&ctx, method = v.method, component = v.component](ObjectRef target) {
                              GameObject* o = target.get();
                              if (!o) return;  // the missing target is reported already
                              if (!component.empty()) {
                                  if (!o->getByTypeName(component))
                                      ctx.error("binding calls " + component + "." + method + " but " + o->path() +
                                                " has no " + component);
                                  return;
                              }
                              for (Component* c : o->components())
                                  if (const TypeInfo* t = c->typeInfo(); t && t->findMethod(method)) return;
                              ctx.error("binding calls " + method + " but nothing on " + o->path() + " has that method");
                          });
    }
    if (j.contains("arg")) {
        const Json& a = j["arg"];
        if (a.is_boolean()) v.arg = a.get<bool>();
        else if (a.is_number_integer()) v.arg = a.get<int>();
        else if (a.is_number()) v.arg = a.get<float>();
        else if (a.is_string()) v.arg = a.get<std::string>();
        else if (a.is_array() && a.size() == 2 && a[0].is_number() && a[1].is_number())
            v.arg = Vec2{a[0].get<float>(), a[1].get<float>()};
        else if (a.is_array() && a.size() == 3 && a[0].is_number() && a[1].is_number() && a[2].is_number())
            v.arg = Vec3{a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
        else if (a.is_object() && a.contains("object") && a["object"].is_string())
            ctx.resolveObject(a["object"].get<std::string>(), [&v](ObjectRef o) { v.arg = o; });
        else
            ctx.error("binding argument must be a number, text, bool, [x, y], [x, y, z] or {\"object\": path}, got " +
                      a.dump());
    }
}

}  // namespace eng
