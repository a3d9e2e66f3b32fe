#include "engine/core/registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace eng {

std::string TemplateRef::name() const {
    GameObject* o = root_.get();
    return o ? o->name() : std::string();
}

namespace jsonv {
bool isArray(const Json& j) { return j.is_array(); }
std::size_t size(const Json& j) { return j.size(); }
const Json& at(const Json& j, std::size_t i) { return j.at(i); }
bool isString(const Json& j) { return j.is_string(); }
std::string describe(const Json& j) {
    std::string s = j.dump();
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}
}  // namespace jsonv

namespace {
void expectNumber(const Json& j, LoadContext& ctx, const char* what) {
    if (!j.is_number()) ctx.error(std::string("expected ") + what + ", got " + jsonv::describe(j));
}
bool readFloats(const Json& j, LoadContext& ctx, float* out, std::size_t n, const char* what) {
    if (!j.is_array() || j.size() != n) {
        ctx.error(std::string("expected ") + what + " as a list of " + std::to_string(n) + " numbers, got " +
                  jsonv::describe(j));
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) {
            ctx.error(std::string("expected ") + what + ", got " + jsonv::describe(j));
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace

void FieldCodec<int>::read(int& v, const Json& j, LoadContext& ctx) {
    if (j.is_boolean()) {
        v = j.get<bool>() ? 1 : 0;
        return;
    }
    expectNumber(j, ctx, "a whole number");
    if (j.is_number()) v = j.is_number_integer() ? j.get<int>() : int(j.get<double>());
}
void FieldCodec<float>::read(float& v, const Json& j, LoadContext& ctx) {
    expectNumber(j, ctx, "a number");
    if (j.is_number()) v = j.get<float>();
}
void FieldCodec<double>::read(double& v, const Json& j, LoadContext& ctx) {
    expectNumber(j, ctx, "a number");
    if (j.is_number()) v = j.get<double>();
}
void FieldCodec<bool>::read(bool& v, const Json& j, LoadContext& ctx) {
    if (j.is_boolean())
        v = j.get<bool>();
    else if (j.is_number())
        v = j.get<double>() != 0;
    else
        ctx.error("expected true or false, got " + jsonv::describe(j));
}
void FieldCodec<std::string>::read(std::string& v, const Json& j, LoadContext& ctx) {
    if (j.is_string())
        v = j.get<std::string>();
    else if (j.is_null())
        v.clear();
    else
        ctx.error("expected a text, got " + jsonv::describe(j));
}
void FieldCodec<Vec2>::read(Vec2& v, const Json& j, LoadContext& ctx) {
    float f[2];
    if (readFloats(j, ctx, f, 2, "a 2-vector")) v = {f[0], f[1]};
}
void FieldCodec<Vec3>::read(Vec3& v, const Json& j, LoadContext& ctx) {
    float f[3];
    if (readFloats(j, ctx, f, 3, "a 3-vector")) v = {f[0], f[1], f[2]};
}
void FieldCodec<Quat>::read(Quat& v, const Json& j, LoadContext& ctx) {
    // Rotations are written as Euler degrees.
    float f[3];
    if (readFloats(j, ctx, f, 3, "Euler angles")) v = Quat::euler(f[0], f[1], f[2]);
}
void FieldCodec<Color>::read(Color& v, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = j.get<std::string>();
        if (s.size() >= 7 && s[0] == '#') {
            auto hex = [&](int i) { return float(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)) / 255.0f; };
            v = {hex(1), hex(3), hex(5), s.size() >= 9 ? hex(7) : 1.0f};
            return;
        }
        ctx.error("expected a colour, got " + jsonv::describe(j));
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float f[4] = {1, 1, 1, 1};
        if (readFloats(j, ctx, f, j.size(), "a colour")) v = Color{f[0], f[1], f[2], f[3]}.clamped();
        return;
    }
    ctx.error("expected a colour, got " + jsonv::describe(j));
}

void FieldCodec<Rect>::read(Rect& v, const Json& j, LoadContext& ctx) {
    auto num = [](const Json& e) { return e.is_number(); };
    if (j.is_array() && j.size() == 4 && std::all_of(j.begin(), j.end(), num)) {
        v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
        return;
    }
    if (j.is_object()) {
        Rect r = v;
        for (auto [key, field] : {std::pair{"x", &r.x}, {"y", &r.y}, {"width", &r.width}, {"height", &r.height}}) {
            auto it = j.find(key);
            if (it == j.end()) continue;
            if (!it->is_number()) {
                ctx.error(std::string("rectangle ") + key + " must be a number, got " + jsonv::describe(*it));
                return;
            }
            *field = it->get<float>();
        }
        v = r;
        return;
    }
    ctx.error("expected a rectangle [x, y, width, height], got " + jsonv::describe(j));
}

static std::string refPath(const Json& j, LoadContext& ctx) {
    if (j.is_string()) return j.get<std::string>();
    if (j.is_object() && j.contains("ref") && j["ref"].is_string()) return j["ref"].get<std::string>();
    ctx.error("expected an object path, got " + jsonv::describe(j));
    return {};
}

void FieldCodec<ObjectRef>::read(ObjectRef& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return;
    }
    std::string path = refPath(j, ctx);
    if (path.empty()) return;
    ctx.resolveObject(path, [&v](ObjectRef r) { v = r; });
}

void FieldCodec<TemplateRef>::read(TemplateRef& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return;
    }
    std::string name;
    if (j.is_string())
        name = j.get<std::string>();
    else if (j.is_object() && j.contains("template") && j["template"].is_string())
        name = j["template"].get<std::string>();
    else {
        ctx.error("expected a template name, got " + jsonv::describe(j));
        return;
    }
    v = TemplateRef(ctx.templateByName(name));
}

namespace detail {

std::string typeNameOf(const std::type_info& t) {
    if (const TypeInfo* info = TypeRegistry::instance().find(std::type_index(t))) return info->name;
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string s = status == 0 && d ? d : t.name();
    std::free(d);
    auto colons = s.rfind("::");
    return colons == std::string::npos ? s : s.substr(colons + 2);
}

Component* firstComponentOf(ObjectRef obj, const std::type_info& type) {
    GameObject* o = obj.get();
    return o ? o->getByType(type) : nullptr;
}

void readComponentRef(const Json& j, LoadContext& ctx, const std::type_info& type, std::string typeName,
                      std::function<void(Component*)> set) {
    if (j.is_null()) {
        set(nullptr);
        return;
    }
    std::string path = refPath(j, ctx);
    if (path.empty()) return;
    const std::type_info* t = &type;
    ctx.resolveObject(path, [&ctx, t, typeName, path, set](ObjectRef r) {
        if (!r) {
            set(nullptr);
            return;
        }
        Component* c = r->getByType(*t);
        if (!c) ctx.error("object " + path + " has no " + typeName);
        set(c);
    });
}

}  // namespace detail

// ---- TypeInfo and the registry ------------------------------------------------------------------

const TypeInfo* TypeInfo::baseInfo() const { return base ? TypeRegistry::instance().find(*base) : nullptr; }

const FieldInfo* TypeInfo::findField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->baseInfo())
        for (const FieldInfo& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->baseInfo())
        for (const MethodInfo& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

bool TypeInfo::isA(const std::type_index& want) const {
    for (const TypeInfo* t = this; t; t = t->baseInfo())
        if (t->type == want) return true;
    return false;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}

void TypeRegistry::add(std::unique_ptr<TypeInfo> info) {
    for (auto& t : types_)
        if (t->name == info->name) {
            log::error("component type " + info->name + " is registered twice");
            return;
        }
    types_.push_back(std::move(info));
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    for (auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::find(const std::type_index& type) const {
    for (auto& t : types_)
        if (t->type == type) return t.get();
    return nullptr;
}

}  // namespace eng
