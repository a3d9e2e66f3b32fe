// GameObject: a scene object with a name, a tag, a layer, an active flag, a parent with ordered
// children, a transform and an ordered list of components. Objects live in a World and are
// reached through ObjectRef handles.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/value.h"

namespace eng {

class World;

class GameObject {
public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    ObjectRef ref() const { return ObjectRef(worldId_, slot_, gen_); }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active (and not a template, not being destroyed).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Hierarchy.
    GameObject* parent() const { return parent_.get(); }
    const std::vector<ObjectRef>& children() const { return children_; }
    GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    std::size_t childCount() const { return children_.size(); }
    /// Re-parents, keeping the world pose (or the local pose when keepWorldPose is false).
    void setParent(GameObject* parent, bool keepWorldPose = true);
    /// The top-most ancestor, or the nearest one (itself included) marked as a root of its own.
    GameObject& root();
    /// Marks this object as a root of its own: root() of it and of everything below it stops
    /// here, so a self-contained setup (an enemy, a barrel) placed inside a group of the scene
    /// is not mistaken for part of the group. Scene files set it with "root": true.
    void setOwnRoot(bool ownRoot) { ownRoot_ = ownRoot; }
    bool ownRoot() const { return ownRoot_; }
    /// A descendant by path of child names ("Canvas/HealthBar"), inactive ones included.
    GameObject* findChild(std::string_view path) const;
    /// The path of names from the top-most ancestor, for messages ("Canvas/HealthBar").
    std::string path() const;
    bool isDescendantOf(const GameObject* ancestor) const;

    // Components.
    const std::vector<Component*>& components() const { return components_; }
    template <class T, class... Args>
    T* add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        addComponent(std::move(c));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> c);

    template <class T>
    T* get() const {
        for (Component* c : components_)
            if (!c->destroyRequested_)
                if (T* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (!c->destroyRequested_)
                if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    /// First T on this object or a descendant (pre-order). Inactive descendants are skipped
    /// unless asked for.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&](const GameObject& o) {
            if (!found) found = o.get<T>();
            return !found;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](const GameObject& o) {
            for (T* t : o.getAll<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    /// First T on this object or an ancestor.
    template <class T>
    T* getInParent() const {
        for (const GameObject* o = this; o; o = o->parent())
            if (T* t = o->get<T>()) return t;
        return nullptr;
    }
    Component* getByTypeName(std::string_view typeName) const;
    Component* getByType(const std::type_info& type) const;

    /// Calls `method` on every component of this object that has it ("no receiver required").
    /// Returns how many components received it.
    int send(std::string_view method, const Value& arg = Value());

    /// Visits this object and its descendants in pre-order; stop by returning false.
    template <class F>
    bool visit(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!f(*this)) return false;
        for (const ObjectRef& c : children_)
            if (const GameObject* o = c.get())
                if (!o->visit(includeInactive, f)) return false;
        return true;
    }

    bool persistent() const { return persistent_; }
    bool isTemplate() const { return isTemplate_; }
    bool destroyRequested() const { return destroyRequested_; }
    std::uint64_t creationOrder() const { return order_; }

private:
    friend class World;
    World* world_;
    std::uint32_t worldId_ = 0;
    std::uint32_t slot_ = 0;
    std::uint32_t gen_ = 0;
    std::uint64_t order_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    // Where this object sits in the world's name and tag lists, so it leaves them in constant time.
    std::size_t nameIndexPos_ = 0;
    std::size_t tagIndexPos_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool hooksActive_ = false;  // the lifecycle has seen this object as active
    bool persistent_ = false;
    bool ownRoot_ = false;
    bool isTemplate_ = false;
    bool destroyRequested_ = false;
    bool awaitingLoad_ = false;  // built by a loader or a spawn; hooks wait for it to finish
    ObjectRef parent_;
    std::vector<ObjectRef> children_;
    std::vector<Component*> components_;
    Transform transform_{this};
};

template <class T>
T* Component::get() const {
    return object_ ? object_->get<T>() : nullptr;
}

}  // namespace eng
