// Bindings: what a button click or a slider change calls, as data. A binding names a target
// object, a method and an optional argument; the call goes through the type registry, either to
// one component type on the target or, without a type, to every component that has the method
// (GameObject::send). In scene JSON:
//   "onClick": [ {"target": "Hud", "method": "TogglePause"},
//                {"target": "Shop", "method": "ShopCounter.AddItems", "arg": 3} ]
// "component": "ShopCounter" names the type as well. A value-changed binding without "arg"
// passes the new value (the slider's float, the toggle's bool).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/registry.h"
#include "engine/core/value.h"

namespace eng::ui {

struct Binding {
    ObjectRef target;
    std::string component;  ///< type name on the target; empty: every component with the method
    std::string method;
    Value arg;              ///< none: the caller's value (if any)

    /// Calls it; `value` is used when the binding has no argument of its own. Logs and returns
    /// false when the target is gone or nothing took the call.
    bool invoke(const Value& value = Value()) const;
    /// Whether it calls `name` ("TogglePause", or "Hud.TogglePause" to name the type
    /// or the target object as well).
    bool calls(std::string_view name) const;
};

/// Calls every binding of a list in order.
void invokeAll(const std::vector<Binding>& list, const Value& value = Value());

}  // namespace eng::ui

namespace eng {
template <>
struct FieldCodec<ui::Binding> {
    static void read(ui::Binding& v, const Json& j, LoadContext& ctx);
    static void remap(ui::Binding& v, const Remapper& m) { v.target = m.object(v.target); }
    static const char* kind() { return "binding"; }
};
}  // namespace eng
