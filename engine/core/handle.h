// Handles: small values (world id, slot index and generation) that reach an object or component
// of the World that made them. A handle to something destroyed, or whose world is gone, tests
// false and get() gives nullptr, so "a missing optional reference is skipped" is just `if (ref)`.
// A handle never resolves in another world, even one that reuses the same slot (a scratch world
// next to the game's). Nothing keeps a raw pointer across frames.
#pragma once

#include <cstdint>
#include <type_traits>

namespace eng {

class GameObject;
class Component;

namespace detail {
GameObject* resolveObject(std::uint32_t world, std::uint32_t index, std::uint32_t gen);
Component* resolveComponent(std::uint32_t world, std::uint32_t index, std::uint32_t gen);
}  // namespace detail

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(const GameObject* obj);
    ObjectRef(std::uint32_t world, std::uint32_t index, std::uint32_t gen) : world_(world), index_(index), gen_(gen) {}

    GameObject* get() const { return gen_ ? detail::resolveObject(world_, index_, gen_) : nullptr; }
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return world_ == o.world_ && index_ == o.index_ && gen_ == o.gen_; }
    bool isNull() const { return gen_ == 0; }
    std::uint32_t world() const { return world_; }
    std::uint32_t index() const { return index_; }
    std::uint32_t generation() const { return gen_; }

private:
    std::uint32_t world_ = 0;
    std::uint32_t index_ = 0;
    std::uint32_t gen_ = 0;
};

/// A handle to a component of type T (or of a type derived from it).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* c);  // defined in component.h
    Ref(std::uint32_t world, std::uint32_t index, std::uint32_t gen) : world_(world), index_(index), gen_(gen) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : world_(o.world()), index_(o.index()), gen_(o.generation()) {}

    T* get() const { return gen_ ? static_cast<T*>(detail::resolveComponent(world_, index_, gen_)) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return world_ == o.world_ && index_ == o.index_ && gen_ == o.gen_; }
    std::uint32_t world() const { return world_; }
    std::uint32_t index() const { return index_; }
    std::uint32_t generation() const { return gen_; }

private:
    std::uint32_t world_ = 0;
    std::uint32_t index_ = 0;
    std::uint32_t gen_ = 0;
};

}  // namespace eng
