/*
 * Carries out method calls described as data and loads them from scene JSON. A call looks its
 * target up at the moment of use and hands the argument either to one named component or to the
 * whole object; a missing target or component is logged and gives false. Loading reads the plain
 * fields at once, while object paths go through the load context, whose callback can then check
 * that the target really has the method. Faulty data is reported through the context's error list,
 * and a binding without a method name is left at that point.
 */
#include "engine/ui/binding.h"

#include "engine/core/object.h"
#include "engine/log/log.h"

namespace eng::ui {

bool Binding::invoke(const Value& value) const {
    GameObject* obj = target.get();
    // The binding's own argument wins; the caller's value, such as a slider's new position, is
    // used only when none was set.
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
        // The component's own result is passed back, and no warning is added here when it is
        // false.
        return c->call(method, a);
    }
    // A count of zero means that no component took the call, which is the failure case when no
    // type was named.
    if (obj->send(method, a) == 0) {
        log::warning("Binding " + method + ": nothing on " + obj->path() + " has that method");
        return false;
    }
    return true;
}

// The name is split at its last dot: "Hud.TogglePause" gives owner "Hud" and method "TogglePause".
// Without a dot only the method is compared, whatever the target.
bool Binding::calls(std::string_view name) const {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return method == name;
    const std::string_view owner = name.substr(0, dot), m = name.substr(dot + 1);
    if (method != m) return false;
    if (component == owner) return true;
    GameObject* obj = target.get();
    // The owner may also be the target object's name or a component type found on it, so a binding
    // stored without a type still matches. With the target gone, only the stored type can match.
    return obj && (obj->name() == owner || obj->getByTypeName(owner) != nullptr);
}

void invokeAll(const std::vector<Binding>& list, const Value& value) {
    // Copy: a call may change the list (a button rebinding itself).
    const std::vector<Binding> calls = list;
    // Results are ignored, so a binding that fails does not keep the later ones from running.
    for (const Binding& b : calls) b.invoke(value);
}

}  // namespace eng::ui

namespace eng {

namespace {
// A binding's argument: a number, text, bool, [x, y], [x, y, z] or {"object": path}.
bool readFloatList(const Json& a, float* out, std::size_t n) {
    // The exact length is required, which lets the caller try two numbers and then three on the
    // same array without mistaking one for the other.
    if (!jsonv::isArray(a) || jsonv::size(a) != n) return false;
    std::string why;
    for (std::size_t i = 0; i < n; ++i)
        if (!jsonv::readFloat(jsonv::at(a, i), out[i], why)) return false;
    return true;
}

// Tries one JSON form after another and stores the first that fits. Integers are tested before
// general numbers, so 3 is stored as an int and 2.5 as a float. An object path is written later
// through a reference to the binding, which must therefore stay in place until the context has
// resolved it.
void readArg(ui::Binding& v, const Json& a, LoadContext& ctx) {
    bool b = false;
    std::string text, why;
    float f[3];
    if (jsonv::readBool(a, b)) v.arg = b;
    else if (jsonv::isInteger(a)) {
        int n = 0;
        if (jsonv::readInt(a, n, why)) v.arg = n;
        else ctx.error("binding argument: " + why);
    } else if (jsonv::isNumber(a)) {
        if (jsonv::readFloat(a, f[0], why)) v.arg = f[0];
        else ctx.error("binding argument: " + why);
    } else if (jsonv::readString(a, text)) v.arg = text;
    else if (readFloatList(a, f, 2)) v.arg = Vec2{f[0], f[1]};
    else if (readFloatList(a, f, 3)) v.arg = Vec3{f[0], f[1], f[2]};
    else if (const Json* o = jsonv::member(a, "object"); o && jsonv::readString(*o, text))
        ctx.resolveObject(text, [&v](ObjectRef obj) { v.arg = obj; });
    else
        ctx.error("binding argument must be a number, text, bool, [x, y], [x, y, z] or {\"object\": path}, got " +
                  jsonv::describe(a));
}
}  // namespace

void FieldCodec<ui::Binding>::read(ui::Binding& v, const Json& j, LoadContext& ctx) {
    if (!jsonv::isObject(j)) {
        ctx.error("a binding is {\"target\": path, \"method\": name}, got " + jsonv::describe(j));
        return;
    }
    // Starts from an empty binding, so nothing from an earlier value survives when a key is
    // absent.
    v = ui::Binding{};
    const Json* target = jsonv::member(j, "target");
    if (target) FieldCodec<ObjectRef>::read(v.target, *target, ctx);
    else ctx.error("binding without a target");
    std::string m;
    const Json* method = jsonv::member(j, "method");
    if (!method || !jsonv::readString(*method, m) || m.empty()) {
        ctx.error("binding without a method name");
        return;
    }
    // A method such as "ShopCounter.AddItems" is split at its first dot into the type
    // "ShopCounter" and the method "AddItems".
    if (auto dot = m.find('.'); dot != std::string::npos) {
        v.component = m.substr(0, dot);
        m = m.substr(dot + 1);
    }
    // Read after the prefix, so an explicit "component" key takes the place of a type given in the
    // method name.
    if (const Json* component = jsonv::member(j, "component")) jsonv::readString(*component, v.component);
    v.method = m;
    bool knownType = true;
    if (!v.component.empty()) {
        const TypeInfo* t = TypeRegistry::instance().find(v.component);
        if (!t) ctx.error("binding names an unknown component type " + v.component);
        else if (!t->findMethod(v.method)) ctx.error(v.component + " has no method " + v.method);
        // A type or method already reported as unknown turns off the later check on the target, so
        // one mistake does not give two errors.
        knownType = t && t->findMethod(v.method);
    }
    // Once the file's objects exist: something on the target must take the call, or the button
    // (or slider, or toggle) does nothing when used.
    std::string targetPath;
    if (knownType && target && jsonv::readString(*target, targetPath)) {
        // The callback takes copies of the two names, since it may run after this function has
        // returned.
        ctx.resolveObject(targetPath,
                          [&ctx, method = v.method, component = v.component](ObjectRef target) {
                              GameObject* o = target.get();
                              if (!o) return;  // the missing target is reported already
                              // With a type named, its method was already checked in the registry,
                              // so only its presence on the target is left to test.
                              if (!component.empty()) {
                                  if (!o->getByTypeName(component))
                                      ctx.error("binding calls " + component + "." + method + " but " + o->path() +
                                                " has no " + component);
                                  return;
                              }
                              // Without a type, one component that has the method is enough.
                              for (Component* c : o->components())
                                  if (const TypeInfo* t = c->typeInfo(); t && t->findMethod(method)) return;
                              ctx.error("binding calls " + method + " but nothing on " + o->path() + " has that method");
                          });
    }
    if (const Json* a = jsonv::member(j, "arg")) readArg(v, *a, ctx);
}

}  // namespace eng
