/*
 * Keeps the object tree, finds components by type and passes calls by method name to them. Changes
 * to an object's name, tag, active flag or parent are stored first and then reported to the World,
 * which also takes ownership of added components. Parent and child links are handles, so they are
 * resolved on each walk. A component's delayed calls and sequences live in the World's scheduler
 * and sequence runner, filed under its owner id; these methods therefore need a component that is
 * already attached to an object.
 */
#include "engine/core/object.h"

#include <typeindex>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace eng {

ObjectRef::ObjectRef(const GameObject* obj) {
    if (obj) *this = obj->ref();
}

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

void GameObject::setName(std::string name) {
    if (name == name_) return;
    std::string old = std::move(name_);
    name_ = std::move(name);
    // The World gets the previous name as an argument because name_ already holds the new one.
    world_->nameChanged(this, old);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    world_->tagChanged(this, old);
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    world_->objectActiveChanged(this);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
    if (parent == this->parent()) return;
    // A cycle would make the upward walks in path() and isDescendantOf() run forever.
    // isDescendantOf() counts the object itself, so parenting an object to itself is refused here
    // too.
    if (parent && parent->isDescendantOf(this)) {
        log::error("cannot parent " + path() + " under its own descendant " + parent->path());
        return;
    }
    // The world pose has to be read before the links change, since afterwards it would be worked
    // out under the new parent.
    Vec3 p = transform_.position();
    Quat r = transform_.rotation();
    Vec3 s = transform_.lossyScale();
    if (GameObject* old = this->parent()) {
        auto& ch = old->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), ref()), ch.end());
    }
    parent_ = parent ? parent->ref() : ObjectRef();
    if (parent) parent->children_.push_back(ref());
    transform_.markStale();
    if (keepWorldPose) {
        transform_.setPosition(p);
        transform_.setRotation(r);
        Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3::one();
        // Local scale is world scale divided by the parent's: 2 under a parent of 4 becomes 0.5.
        // An axis where the parent's scale is 0 keeps the world value instead of dividing by zero.
        transform_.setLocalScale({ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                                  ps.z != 0 ? s.z / ps.z : s.z});
    }
    world_->parentChanged(this);
}

// Climbs until it meets an object flagged ownRoot_ or one without a parent, so the result can be a
// nested object, or this one.
GameObject& GameObject::root() {
    GameObject* o = this;
    while (!o->ownRoot_)
        if (GameObject* p = o->parent())
            o = p;
        else
            break;
    return *o;
}

bool GameObject::isDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Walks one name per level through direct children, taking the first match in child order.
// "arm/hand" looks for "arm" here, then "hand" below it. An empty path returns this object, and a
// missing level ends the walk with nullptr.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const ObjectRef& c : cur->children_)
            if (GameObject* o = c.get(); o && o->name_ == part) {
                next = o;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent(); o; o = o->parent()) p = o->name_ + "/" + p;
    return p;
}

Component* GameObject::addComponent(std::unique_ptr<Component> c) {
    // The plain pointer is taken before the move, which leaves c empty. The caller gets it for use
    // only and must not delete it.
    Component* raw = c.get();
    world_->attachComponent(this, std::move(c));
    return raw;
}

Component* GameObject::getByTypeName(std::string_view typeName) const {
    const TypeInfo* t = TypeRegistry::instance().find(typeName);
    if (!t) return nullptr;
    for (Component* c : components_) {
        // Components already marked for destruction are passed over, so a replacement added
        // alongside one can be found.
        if (c->destroyRequested_) continue;
        const TypeInfo* ct = c->typeInfo();
        if (ct && ct->isA(t->type)) return c;
    }
    return nullptr;
}

Component* GameObject::getByType(const std::type_info& type) const {
    std::type_index want(type);
    for (Component* c : components_) {
        if (c->destroyRequested_) continue;
        // The exact match comes first so that a component whose type was never registered can
        // still be found; base types need the registry's isA.
        if (std::type_index(typeid(*c)) == want) return c;
        const TypeInfo* ct = c->typeInfo();
        if (ct && ct->isA(want)) return c;
    }
    return nullptr;
}

// Calls the method on each component that registers it and returns how many were called. The
// enabled flag is not checked, so disabled components are called too.
int GameObject::send(std::string_view method, const Value& arg) {
    ObjectRef self = ref();
    int n = 0;
    // A called method may add or remove components, which would upset a loop over components_
    // itself. Working on a copy means that ones added during the send are not reached.
    std::vector<Component*> comps = components_;
    for (Component* c : comps) {
        // A call may also have destroyed this object, so the handle is tested again before each
        // component.
        if (!self) break;
        if (c->erased_ || c->destroyRequested_) continue;
        const TypeInfo* t = c->typeInfo();
        const MethodInfo* m = t ? t->findMethod(method) : nullptr;
        if (!m) continue;
        m->call(*c, arg);
        ++n;
    }
    return n;
}

// ---- Component ----------------------------------------------------------------------------------

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Before the component is attached there is no World to tell, so only the flag is stored.
    if (object_) object_->world().componentEnabledChanged(this);
}

// typeid on *this yields the most derived type, so base class code sees the real component type.
const TypeInfo* Component::typeInfo() const { return TypeRegistry::instance().find(std::type_index(typeid(*this))); }

std::string Component::typeName() const {
    const TypeInfo* t = typeInfo();
    return t ? t->name : detail::typeNameOf(typeid(*this));
}

void Component::invoke(const std::string& method, float delay) {
    World& w = object_->world();
    // The current clock time is passed with the delay. The call is stored by owner id and method
    // name, the same pair that cancelInvoke and isInvoking use to find it.
    w.scheduler().schedule(ownerId(), method, w.clock().time, delay);
}

void Component::invokeRepeating(const std::string& method, float firstDelay, float period) {
    World& w = object_->world();
    w.scheduler().scheduleRepeating(ownerId(), method, w.clock().time, firstDelay, period);
}

void Component::cancelInvoke(const std::string& method) { object_->world().scheduler().cancel(ownerId(), method); }
void Component::cancelAllInvokes() { object_->world().scheduler().cancelOwner(ownerId()); }
bool Component::isInvoking(const std::string& method) const {
    return object_->world().scheduler().isPending(ownerId(), method);
}

SequenceHandle Component::startSequence(Sequence seq) {
    // A sequence belongs to a live object; on an inactive one it would end at once.
    if (!object_->activeInHierarchy()) {
        log::error("cannot start a timed sequence on inactive object " + object_->path());
        // The sequence is dropped and the caller receives a default handle.
        return {};
    }
    return object_->world().sequences().start(ownerId(), std::move(seq));
}

void Component::stopAllSequences() { object_->world().sequences().stopOwner(ownerId()); }

bool Component::call(std::string_view method, const Value& arg) {
    return object_->world().callMethod(this, method, arg);
}
// Takes the same route as the other overload, with a default-constructed Value as the argument.
bool Component::call(std::string_view method) { return call(method, Value()); }

}  // namespace eng
