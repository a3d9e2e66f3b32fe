// Component: a behaviour on a scene object. A component overrides only the hooks it needs.
//
// Lifecycle (see World for the frame order):
//   constructor -> scene field values -> onCreate -> onEnable -> (at the next start pass) onStart
//   -> onPhysicsStep / onFrame / onLateFrame / onGui ... -> onDisable -> onDestroy
//
// - onCreate runs once, when the object is first active in the hierarchy, even if the component
//   itself is disabled.
// - onEnable / onDisable run on every real change of "enabled and active in the hierarchy".
// - onStart runs once, before the first physics step or frame, when first enabled and active.
// - A component disabled earlier in a pass gets no hook; one not yet started waits for the next
//   start pass before it gets any frame or physics hook.
// - Scheduled calls (invoke) and timed sequences (startSequence) belong to the component:
//   calls survive disabling and deactivation, sequences end on deactivation; destruction ends both.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/time/scheduler.h"
#include "engine/time/sequence.h"

namespace eng {

class GameObject;
class Transform;
class World;
class Value;
struct TypeInfo;

/// The per-frame hooks a component type may leave out. Each frame pass runs only over the
/// components whose type has the hook (see TypeInfo::hooks).
namespace hook {
enum : unsigned { PhysicsStep = 1u, Frame = 2u, LateFrame = 4u, Gui = 8u, All = 15u };
constexpr int kPasses = 4;
}  // namespace hook

/// What a collision hands to onContact.
struct Contact {
    ObjectRef other;          ///< the other collider's object
    Component* otherCollider = nullptr;
    Vec3 point;               ///< the first contact point
    Vec3 normal;
    Vec3 relativeVelocity;
};

class Component {
public:
    Component() = default;
    virtual ~Component() = default;

    // Hooks.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onGui() {}
    virtual void onContact(const Contact&) {}
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    virtual void onAppPause(bool paused) {}
    virtual void onAppQuit() {}
    virtual void onDestroy() {}

    GameObject& object() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }
    bool started() const { return started_; }
    /// The registered type (name, fields, methods); nullptr for an unregistered type.
    const TypeInfo* typeInfo() const;
    std::string typeName() const;

    /// Components on the same object.
    template <class T>
    T* get() const;

    // Scheduled calls by method name, in scaled seconds.
    void invoke(const std::string& method, float delay);
    void invokeRepeating(const std::string& method, float firstDelay, float period);
    void cancelInvoke(const std::string& method);
    void cancelAllInvokes();
    bool isInvoking(const std::string& method) const;

    // Timed sequences.
    SequenceHandle startSequence(Sequence seq);
    void stopAllSequences();

    /// Calls one of this component's registered methods by name; false if it has none of that name.
    bool call(std::string_view method, const Value& arg);
    bool call(std::string_view method);

    OwnerId ownerId() const { return (OwnerId(slot_) << 32) | gen_; }
    std::uint32_t worldId() const { return world_; }
    std::uint32_t slotIndex() const { return slot_; }
    std::uint32_t slotGeneration() const { return gen_; }
    bool destroyed() const { return destroyRequested_; }

protected:
    // A copy (for template spawns) takes the field values and the enabled flag, never the identity.
    Component(const Component& o) : enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;

private:
    friend class World;
    friend class GameObject;
    GameObject* object_ = nullptr;
    std::uint32_t world_ = 0;
    std::uint32_t slot_ = 0;
    std::uint32_t gen_ = 0;
    std::uint64_t order_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyRequested_ = false;
    bool erased_ = false;
};

template <class T>
Ref<T>::Ref(const T* c)
    : world_(c ? c->worldId() : 0), index_(c ? c->slotIndex() : 0), gen_(c ? c->slotGeneration() : 0) {}

}  // namespace eng
