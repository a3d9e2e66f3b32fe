// The type registry: every component type declares, in one place, its name, the fields a scene
// may set and the methods that may be called by name. The one registry serves scene and template
// loading, button and slider bindings, scheduled calls, messages to objects, the scenario runner
// and the content check.
//
//   ENG_COMPONENT(Door) {
//       t.field("openAngle", &Door::openAngle);
//       t.field("hinge", &Door::hinge);          // ObjectRef, Ref<T>, TemplateRef, vectors...
//       t.method("Open", &Door::Open);           // no argument, or one of int, float, string,
//   }                                            // bool, object, Vec2, Vec3
//
// Field values come from scene JSON through FieldCodec<T>; a module adds a field kind of its own
// (a sound clip, a mesh) by specialising FieldCodec for it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/value.h"

namespace eng {

using Json = nlohmann::json;

/// What a field reader can ask of the file being loaded. References to objects resolve after the
/// whole tree exists; errors carry the file, object path and field they were found at.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// Resolves a path ("Canvas/HealthBar", relative to the scene or template root) once every
    /// object of the file exists, then calls `set` with it (or with a null handle on failure, after
    /// reporting the error).
    virtual void resolveObject(const std::string& path, std::function<void(ObjectRef)> set) = 0;
    /// A template by name; reports an error and returns null when there is none.
    virtual ObjectRef templateByName(const std::string& name) = 0;
    virtual void error(const std::string& message) = 0;
};

/// Maps references inside a copied tree to the copies.
struct Remapper {
    std::function<ObjectRef(ObjectRef)> object;
    std::function<Component*(Component*)> component;
};

/// A reference to a template (an object tree kept outside the scenes and copied on spawn).
/// Templates are live: a field written on the template reaches every later copy.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(ObjectRef root) : root_(root) {}
    GameObject* get() const { return root_.get(); }
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return bool(root_); }
    ObjectRef root() const { return root_; }
    /// The template's name (the copies are named name + "(Clone)").
    std::string name() const;

private:
    ObjectRef root_;
};

template <class T, class Enable = void>
struct FieldCodec;  // read(T&, const Json&, LoadContext&), remap(T&, const Remapper&), kind()

// Non-template JSON access so that headers need not include the whole JSON library.
namespace jsonv {
bool isArray(const Json& j);
std::size_t size(const Json& j);
const Json& at(const Json& j, std::size_t i);
bool isString(const Json& j);
bool isObject(const Json& j);
bool isNumber(const Json& j);
bool isInteger(const Json& j);
bool isBool(const Json& j);
/// The member `key` of an object; null when `j` is no object or has no such member.
const Json* member(const Json& j, const char* key);
/// A string's text, a boolean's value; false (out untouched) for any other kind.
bool readString(const Json& j, std::string& out);
bool readBool(const Json& j, bool& out);
/// A short description of a value for an error line, built from a bounded part of it (never a
/// dump of a whole, possibly huge, value).
std::string describe(const Json& j);
/// The deepest nesting a content file may have. The parser itself does not recurse, but copying,
/// comparing and printing a value do, so anything deeper is refused before it is built.
constexpr int kMaxDepth = 256;
/// Parses a whole JSON text; false with a short error (the byte position, never the bytes) when
/// it is not valid JSON or nests deeper than kMaxDepth.
bool parseText(const std::string& text, Json& out, std::string& error);
/// A number that fits its kind: a whole number within the 32-bit range, a finite float within
/// the float range. False, with what is wrong in `error`, otherwise.
bool readInt(const Json& j, int& out, std::string& error);
bool readFloat(const Json& j, float& out, std::string& error);
}  // namespace jsonv

#define ENG_DECLARE_CODEC(Type)                                        \
    template <>                                                       \
    struct FieldCodec<Type> {                                         \
        static void read(Type& v, const Json& j, LoadContext& ctx);   \
        static void remap(Type&, const Remapper&) {}                  \
        static const char* kind() { return #Type; }                   \
    }
ENG_DECLARE_CODEC(int);
ENG_DECLARE_CODEC(float);
ENG_DECLARE_CODEC(double);
ENG_DECLARE_CODEC(bool);
ENG_DECLARE_CODEC(std::string);
ENG_DECLARE_CODEC(Vec2);
ENG_DECLARE_CODEC(Vec3);
ENG_DECLARE_CODEC(Quat);
ENG_DECLARE_CODEC(Color);
/// Viewport rectangles in scene files: [x, y, width, height] or {"x":..,"y":..,"width":..,"height":..}.
template <>
struct FieldCodec<Rect> {
    static void read(Rect& v, const Json& j, LoadContext& ctx);
    static void remap(Rect&, const Remapper&) {}
    static const char* kind() { return "rect"; }
};

template <>
struct FieldCodec<ObjectRef> {
    static void read(ObjectRef& v, const Json& j, LoadContext& ctx);
    static void remap(ObjectRef& v, const Remapper& m) { v = m.object(v); }
    static const char* kind() { return "object"; }
};

template <>
struct FieldCodec<TemplateRef> {
    static void read(TemplateRef& v, const Json& j, LoadContext& ctx);
    static void remap(TemplateRef&, const Remapper&) {}
    static const char* kind() { return "template"; }
};

namespace detail {
/// Reads an object path and hands over the component of `type` on it.
void readComponentRef(const Json& j, LoadContext& ctx, const std::type_info& type, std::string typeName,
                      std::function<void(Component*)> set);
std::string typeNameOf(const std::type_info& t);
}  // namespace detail

template <class T>
struct FieldCodec<Ref<T>> {
    static void read(Ref<T>& v, const Json& j, LoadContext& ctx) {
        detail::readComponentRef(j, ctx, typeid(T), detail::typeNameOf(typeid(T)),
                                 [&v](Component* c) { v = c ? Ref<T>(dynamic_cast<T*>(c)) : Ref<T>(); });
    }
    static void remap(Ref<T>& v, const Remapper& m) {
        T* c = v.get();
        if (!c) return;
        Component* mapped = m.component(c);
        v = mapped ? Ref<T>(dynamic_cast<T*>(mapped)) : Ref<T>();
    }
    static const char* kind() { return "component"; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(std::vector<T>& v, const Json& j, LoadContext& ctx) {
        if (!jsonv::isArray(j)) {
            ctx.error("expected a list, got " + jsonv::describe(j));
            return;
        }
        v.clear();
        v.resize(jsonv::size(j));
        for (std::size_t i = 0; i < v.size(); ++i) FieldCodec<T>::read(v[i], jsonv::at(j, i), ctx);
    }
    static void remap(std::vector<T>& v, const Remapper& m) {
        for (auto& e : v) FieldCodec<T>::remap(e, m);
    }
    static const char* kind() { return "list"; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void read(T& v, const Json& j, LoadContext& ctx) {
        int i = int(v);
        FieldCodec<int>::read(i, j, ctx);
        v = T(i);
    }
    static void remap(T&, const Remapper&) {}
    static const char* kind() { return "enum"; }
};

struct FieldInfo {
    std::string name;
    std::string kind;
    std::function<void(Component&, const Json&, LoadContext&)> read;
    std::function<void(Component&, const Remapper&)> remap;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Value&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::optional<std::type_index> base;
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    /// The per-frame hooks the type overrides (hook::Frame ...); a type that might override one
    /// in a way the check cannot see counts as having it.
    unsigned hooks = hook::All;

    const FieldInfo* findField(std::string_view name) const;    // this type, then its bases
    const MethodInfo* findMethod(std::string_view name) const;  // this type, then its bases
    const TypeInfo* baseInfo() const;
    bool isA(const std::type_index& t) const;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();
    void add(std::unique_ptr<TypeInfo> info);
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(const std::type_index& type) const;
    const std::vector<std::unique_ptr<TypeInfo>>& all() const { return types_; }

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    // Lookups by name (scene loads) and by type (every scheduled or bound call); the first
    // registration of a name or type wins.
    std::unordered_map<std::string, const TypeInfo*> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

namespace detail {
template <class A>
using Bare = std::remove_cvref_t<A>;

template <class A>
constexpr ArgKind argKindOf() {
    using B = Bare<A>;
    if constexpr (std::is_same_v<B, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<B, float> || std::is_same_v<B, double>) return ArgKind::Float;
    else if constexpr (std::is_same_v<B, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<B, std::string> || std::is_same_v<B, std::string_view>) return ArgKind::String;
    else if constexpr (std::is_same_v<B, Vec2>) return ArgKind::Vec2;
    else if constexpr (std::is_same_v<B, Vec3>) return ArgKind::Vec3;
    else return ArgKind::Object;  // ObjectRef, GameObject*, or a component pointer
}

Component* firstComponentOf(ObjectRef obj, const std::type_info& type);

// Whether T overrides a hook: &T::onFrame names Component's own function unless T or a base
// between them declares one. Where the name cannot be taken (a private override, an overload)
// the type is taken to have the hook.
#define ENG_HOOK_CHECK(fn, bit)                                                                   \
    if constexpr (requires { &T::fn; }) {                                                         \
        if constexpr (!std::is_same_v<decltype(&T::fn), void (Component::*)()>) h |= bit;          \
    } else {                                                                                      \
        h |= bit;                                                                                 \
    }
template <class T>
constexpr unsigned hooksOf() {
    unsigned h = 0;
    ENG_HOOK_CHECK(onPhysicsStep, hook::PhysicsStep)
    ENG_HOOK_CHECK(onFrame, hook::Frame)
    ENG_HOOK_CHECK(onLateFrame, hook::LateFrame)
    ENG_HOOK_CHECK(onGui, hook::Gui)
    return h;
}
#undef ENG_HOOK_CHECK

template <class A>
A convertArg(const Value& v) {
    using B = Bare<A>;
    if constexpr (std::is_same_v<B, int>) return v.asInt();
    else if constexpr (std::is_same_v<B, float>) return v.asFloat();
    else if constexpr (std::is_same_v<B, double>) return double(v.asFloat());
    else if constexpr (std::is_same_v<B, bool>) return v.asBool();
    else if constexpr (std::is_same_v<B, std::string>) return v.asString();
    else if constexpr (std::is_same_v<B, Vec2>) return v.asVec2();
    else if constexpr (std::is_same_v<B, Vec3>) return v.asVec3();
    else if constexpr (std::is_same_v<B, ObjectRef>) return v.asObject();
    else if constexpr (std::is_same_v<B, GameObject*>) return v.asObject().get();
    else if constexpr (std::is_pointer_v<B>) {
        using C = std::remove_pointer_t<B>;
        return dynamic_cast<C*>(firstComponentOf(v.asObject(), typeid(C)));
    } else {
        static_assert(sizeof(B) == 0, "unsupported method argument kind");
    }
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// A field of T or of one of its bases.
    template <class M, class C>
    TypeBuilder& field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base");
        FieldInfo f;
        f.name = name;
        f.kind = FieldCodec<M>::kind();
        f.read = [member](Component& c, const Json& j, LoadContext& ctx) {
            FieldCodec<M>::read(static_cast<T&>(c).*member, j, ctx);
        };
        f.remap = [member](Component& c, const Remapper& m) { FieldCodec<M>::remap(static_cast<T&>(c).*member, m); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class C, class R>
    TypeBuilder& method(const char* name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.methods.push_back({name, ArgKind::None, [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    template <class C, class R, class A>
    TypeBuilder& method(const char* name, R (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        info_.methods.push_back({name, detail::argKindOf<A>(), [fn](Component& c, const Value& v) {
                                     (static_cast<T&>(c).*fn)(detail::convertArg<A>(v));
                                 }});
        return *this;
    }

    /// Declares the registered base type whose fields and methods this type inherits.
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = std::type_index(typeid(B));
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T>
bool registerComponentType(const char* name, void (*describe)(TypeBuilder<T>&)) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    info->hooks = detail::hooksOf<T>();
    if constexpr (!std::is_abstract_v<T>) {
        info->create = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (std::is_copy_constructible_v<T>)
            info->clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
    }
    TypeBuilder<T> b(*info);
    describe(b);
    TypeRegistry::instance().add(std::move(info));
    return true;
}

}  // namespace eng

#define ENG_COMPONENT_NAMED(Type, Name)                                                                \
    static void engDescribe_##Name(::eng::TypeBuilder<Type>& t);                                      \
    [[maybe_unused]] static const bool engRegistered_##Name =                                         \
        ::eng::registerComponentType<Type>(#Name, &engDescribe_##Name);                               \
    static void engDescribe_##Name([[maybe_unused]] ::eng::TypeBuilder<Type>& t)

/// Registers a component type under its own C++ name (which is the name scenes use).
#define ENG_COMPONENT(Type) ENG_COMPONENT_NAMED(Type, Type)
