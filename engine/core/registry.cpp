/*
 * Turns JSON values into component fields and keeps the table of component types that those fields
 * belong to. A value reaches a FieldCodec reader, which checks kind and range, mostly through
 * jsonv, and reports a mismatch to the LoadContext. Numbers, texts and vectors are written at
 * once, while references to objects and components are written later by a callback handed to
 * resolveObject. Types enter one process-wide registry, and searches for a field or method climb
 * from a type to its bases by looking each base up there.
 */
#include "engine/core/registry.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace eng {

// A handle that no longer resolves, or was never set, gives an empty name.
std::string TemplateRef::name() const {
    GameObject* o = root_.get();
    return o ? o->name() : std::string();
}

namespace jsonv {
bool isArray(const Json& j) { return j.is_array(); }
std::size_t size(const Json& j) { return j.size(); }
// Bounds-checked: an index past the end or a value that is no list throws, so callers test
// isArray() and size() first.
const Json& at(const Json& j, std::size_t i) { return j.at(i); }
bool isString(const Json& j) { return j.is_string(); }
bool isObject(const Json& j) { return j.is_object(); }
bool isNumber(const Json& j) { return j.is_number(); }
bool isInteger(const Json& j) { return j.is_number_integer(); }
bool isBool(const Json& j) { return j.is_boolean(); }
const Json* member(const Json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    // The pointer leads into j itself and lasts only while j is alive and unchanged.
    return it == j.end() ? nullptr : &*it;
}
bool readString(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get_ref<const std::string&>();
    return true;
}
bool readBool(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}
std::string describe(const Json& j) {
    constexpr std::size_t kMax = 60;
    switch (j.type()) {
        case Json::value_t::object: return "an object of " + std::to_string(j.size()) + " keys";
        case Json::value_t::array: return "a list of " + std::to_string(j.size()) + " values";
        case Json::value_t::string: {
            const std::string& t = j.get_ref<const std::string&>();
            // Dumping the text as JSON adds the quotes and escapes control and non-ASCII
            // characters. The cut at 60 bytes can split a UTF-8 sequence, which the default strict
            // handler would answer with an exception; replace substitutes it instead.
            std::string s = Json(t.size() > kMax ? t.substr(0, kMax) : t).dump(-1, ' ', true, Json::error_handler_t::replace);
            // Goes before the closing quote, so a text of 61 bytes shows its first 60 and then the
            // dots inside the quotes.
            if (t.size() > kMax) s.insert(s.size() - 1, "...");
            return s;
        }
        default: return j.dump();  // a number, true, false or null: short by nature
    }
}

namespace {
// Thrown from the parser callback to abandon the parse; returning false there would only drop the
// value and carry on.
struct TooDeep {};
}  // namespace

bool parseText(const std::string& text, Json& out, std::string& error) {
    try {
        // The callback runs while the text is being read, so nesting that is too deep stops the
        // parse before the rest of the tree is built.
        out = Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
            if (depth > kMaxDepth) throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        // A throwing parse never reaches the assignment, so out would still hold the caller's old
        // value; each failure path resets it to null.
        out = Json();
        error = "nests deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    } catch (const Json::parse_error& e) {
        out = Json();
        // The position only: the library's message quotes what it last read, which may be long.
        error = "is not valid JSON (at byte " + std::to_string(e.byte) + ")";
        return false;
    } catch (const Json::out_of_range&) {
        // Raised for a number such as 1e999, which is well-formed text but overflows a double.
        out = Json();
        error = "holds a number beyond the range of any number kind";
        return false;
    } catch (const std::exception&) {
        out = Json();
        error = "is not valid JSON";
        return false;
    }
    return true;
}

bool readInt(const Json& j, int& out, std::string& error) {
    double d;
    // Unsigned has to be tested first, because is_number_integer() is true for it as well. Read as
    // a signed 64-bit number, 18446744073709551615 would turn into -1 and pass the range check
    // below.
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())) {
            error = "whole number " + j.dump() + " is out of range";
            return false;
        }
        out = int(j.get<std::uint64_t>());
        return true;
    }
    if (j.is_number_integer()) {
        auto n = j.get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            error = "whole number " + j.dump() + " is out of range";
            return false;
        }
        out = int(n);
        return true;
    }
    if (!j.is_number()) {
        error = "expected a whole number, got " + describe(j);
        return false;
    }
    d = j.get<double>();
    // The range is checked before the cast, since converting a double that does not fit an int is
    // undefined. A fraction is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (!std::isfinite(d) || d < double(std::numeric_limits<int>::min()) || d > double(std::numeric_limits<int>::max())) {
        error = "number " + describe(j) + " is out of the whole-number range";
        return false;
    }
    out = int(d);
    return true;
}

bool readFloat(const Json& j, float& out, std::string& error) {
    if (!j.is_number()) {
        error = "expected a number, got " + describe(j);
        return false;
    }
    double d = j.get<double>();
    // Compared as a double, before narrowing: 1e39 is refused here instead of being converted to a
    // float that cannot hold it.
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) {
        error = "number " + describe(j) + " is not finite or too large";
        return false;
    }
    out = float(d);
    return true;
}
}  // namespace jsonv

namespace {
// Only reports; the caller has to test the kind again and return by itself.
void expectNumber(const Json& j, LoadContext& ctx, const char* what) {
    if (!j.is_number()) ctx.error(std::string("expected ") + what + ", got " + jsonv::describe(j));
}
// Fills out element by element, so a failure can leave it half written: [1, "x", 3] stores the 1
// and then returns false. Callers therefore pass a local array and assign the field only on true.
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
        std::string why;
        if (!jsonv::readFloat(j[i], out[i], why)) {
            ctx.error(std::string(what) + ": " + why);
            return false;
        }
    }
    return true;
}
}  // namespace

void FieldCodec<int>::read(int& v, const Json& j, LoadContext& ctx) {
    // JSON booleans are not numbers to readInt(), so they are taken here, with true stored as 1.
    if (j.is_boolean()) {
        v = j.get<bool>() ? 1 : 0;
        return;
    }
    // Out of range or not finite: refused (the field keeps its value), never wrapped.
    std::string why;
    int n;
    if (jsonv::readInt(j, n, why))
        v = n;
    else
        ctx.error(why);
}
void FieldCodec<float>::read(float& v, const Json& j, LoadContext& ctx) {
    std::string why;
    float f;
    if (jsonv::readFloat(j, f, why))
        v = f;
    else
        ctx.error(why);
}
void FieldCodec<double>::read(double& v, const Json& j, LoadContext& ctx) {
    expectNumber(j, ctx, "a number");
    if (!j.is_number()) return;
    // No upper limit beyond being finite: 1e300 is kept here, though a float field refuses it.
    if (std::isfinite(j.get<double>()))
        v = j.get<double>();
    else
        ctx.error("number " + jsonv::describe(j) + " is not finite");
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
            // Two hex digits from position i, scaled to 0..1: "#ff8000" gives 1, 128/255 (about
            // 0.5) and 0, with alpha 1 because there are no eighth and ninth characters.
            auto hex = [&](int i) { return float(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)) / 255.0f; };
            v = {hex(1), hex(3), hex(5), s.size() >= 9 ? hex(7) : 1.0f};
            return;
        }
        ctx.error("expected a colour, got " + jsonv::describe(j));
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Starting from ones leaves alpha at 1 when the list has only three numbers.
        float f[4] = {1, 1, 1, 1};
        if (readFloats(j, ctx, f, j.size(), "a colour")) v = Color{f[0], f[1], f[2], f[3]}.clamped();
        return;
    }
    ctx.error("expected a colour, got " + jsonv::describe(j));
}

void FieldCodec<Rect>::read(Rect& v, const Json& j, LoadContext& ctx) {
    auto num = [](const Json& e) { return e.is_number(); };
    // A list of the wrong length or with a non-number in it falls through to the last error, which
    // spells out the expected layout.
    if (j.is_array() && j.size() == 4 && std::all_of(j.begin(), j.end(), num)) {
        float f[4];
        if (readFloats(j, ctx, f, 4, "a rectangle")) v = {f[0], f[1], f[2], f[3]};
        return;
    }
    if (j.is_object()) {
        // Works on a copy, so a bad member found halfway leaves v untouched. Missing keys keep
        // their present values: {"width": 0.5} on 0, 0, 1, 1 gives 0, 0, 0.5, 1.
        Rect r = v;
        for (auto [key, field] : {std::pair{"x", &r.x}, {"y", &r.y}, {"width", &r.width}, {"height", &r.height}}) {
            auto it = j.find(key);
            if (it == j.end()) continue;
            if (!it->is_number()) {
                ctx.error(std::string("rectangle ") + key + " must be a number, got " + jsonv::describe(*it));
                return;
            }
            std::string why;
            if (!jsonv::readFloat(*it, *field, why)) {
                ctx.error(std::string("rectangle ") + key + ": " + why);
                return;
            }
        }
        v = r;
        return;
    }
    ctx.error("expected a rectangle [x, y, width, height], got " + jsonv::describe(j));
}

// Accepts a plain path or {"ref": path}. After an error the result is empty, and both callers then
// leave the field as it is.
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
    // The callback holds a reference to the field and may run after this function has returned, so
    // the field must not move before then. The vector codec sizes its list before reading the
    // elements, which keeps their addresses fixed.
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
    // Looked up at once, unlike object paths, so the template must already be known to the
    // context; an unknown name leaves the field null.
    v = TemplateRef(ctx.templateByName(name));
}

namespace detail {

// Prefers the registered name, the one scenes use. An unregistered type falls back to its
// demangled C++ name without the namespace, so eng::Door becomes Door.
std::string typeNameOf(const std::type_info& t) {
    if (const TypeInfo* info = TypeRegistry::instance().find(std::type_index(t))) return info->name;
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string s = status == 0 && d ? d : t.name();
    // The demangler allocates its result with malloc, hence free; on failure d is null, which free
    // accepts.
    std::free(d);
    auto colons = s.rfind("::");
    return colons == std::string::npos ? s : s.substr(colons + 2);
}

Component* firstComponentOf(ObjectRef obj, const std::type_info& type) {
    GameObject* o = obj.get();
    return o ? o->getByType(type) : nullptr;
}

// Calls set with null at once for a JSON null, and otherwise from the deferred callback. When the
// path cannot be read, set is never called and the reference keeps its value.
void readComponentRef(const Json& j, LoadContext& ctx, const std::type_info& type, std::string typeName,
                      std::function<void(Component*)> set) {
    if (j.is_null()) {
        set(nullptr);
        return;
    }
    std::string path = refPath(j, ctx);
    if (path.empty()) return;
    // A type_info cannot be copied, but it lives as long as the program, so a pointer to it stays
    // valid in the deferred callback. The name, path and setter are captured by value for the same
    // reason; ctx is held by reference and must outlive the callback.
    const std::type_info* t = &type;
    ctx.resolveObject(path, [&ctx, t, typeName, path, set](ObjectRef r) {
        // resolveObject has already reported the failed path, so the reference is cleared without
        // a second error.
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
    // Starts at the most derived type, so its field hides one of the same name in a base. The walk
    // ends at a type with no base or whose base is not registered.
    for (const TypeInfo* t = this; t; t = t->baseInfo())
        for (const FieldInfo& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view n) const {
    // Bases are looked up at each call instead of being stored as pointers, so a derived type may
    // be registered before its base.
    for (const TypeInfo* t = this; t; t = t->baseInfo())
        for (const MethodInfo& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

bool TypeInfo::isA(const std::type_index& want) const {
    // Counts the type itself as a match. A declared base that was never registered is not found,
    // because baseInfo() returns null for it.
    for (const TypeInfo* t = this; t; t = t->baseInfo())
        if (t->type == want) return true;
    return false;
}

TypeRegistry& TypeRegistry::instance() {
    // Built on first use, so component registrations running as static initialisers in other
    // source files find it ready, whatever their order.
    static TypeRegistry r;
    return r;
}

void TypeRegistry::add(std::unique_ptr<TypeInfo> info) {
    // The first registration stays in force; the rejected info is destroyed on return.
    if (byName_.count(info->name)) {
        log::error("component type " + info->name + " is registered twice");
        return;
    }
    // The maps keep raw pointers to objects owned by types_. They survive growth of the vector,
    // which moves the owners and not the infos, but they must be taken before info is moved away
    // below.
    byName_.emplace(info->name, info.get());
    // emplace keeps an existing entry, so a type registered under two names is found by either
    // name, while a lookup by type gives the first.
    byType_.emplace(info->type, info.get());
    types_.push_back(std::move(info));
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    // The map is keyed by std::string without a transparent hash, so the view has to be copied for
    // the lookup.
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

// Null is an ordinary answer for an unregistered type: typeNameOf() then falls back to the C++
// name, and climbs through the bases stop.
const TypeInfo* TypeRegistry::find(const std::type_index& type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

}  // namespace eng
