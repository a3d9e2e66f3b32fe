/*
 * Owns the objects and components of a scene in numbered slots and drives their hooks from
 * creation to destruction. A handle carries world id, slot and generation, so one that outlived
 * its target resolves to null. frame() fixes the order in which starts, physics, frame hooks,
 * scheduled calls, systems and rendering run. Destruction has two halves: a request only marks and
 * queues, and flushDestroyed later runs the last hooks and frees the memory, so passes can walk
 * their lists while hooks add or destroy. During a scene load or a copy, awaitingLoad_ holds the
 * hooks back until the objects are complete.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/registry.h"
#include "engine/log/log.h"

namespace eng {

// ---- process-wide registrations -----------------------------------------------------------------

namespace {
// Pairs a factory with the type under which each new world files the system in systemsByType_.
struct SystemEntry {
    std::type_index type;
    SystemFactory factory;
};
// A function-local static, like the lists below: registrations may run during static
// initialisation, before a namespace-level vector would be sure to exist.
std::vector<SystemEntry>& systemFactories() {
    static std::vector<SystemEntry> f;
    return f;
}
std::vector<std::function<void()>>& staticResets() {
    static std::vector<std::function<void()>> r;
    return r;
}
// Hands out the pointer by reference, so that makeCurrent, the constructor and the destructor can
// assign through it.
World*& currentWorld() {
    static World* w = nullptr;
    return w;
}
// Every live world, oldest first: when the current one goes, the newest remaining one takes over.
std::vector<World*>& liveWorlds() {
    static std::vector<World*> v;
    return v;
}
}  // namespace

// Worlds read this list once, in their constructor; a system registered later appears only in
// worlds built after that.
bool registerSystem(std::type_index type, SystemFactory factory) {
    systemFactories().push_back({type, std::move(factory)});
    return true;
}

// Resets run in the order they were registered and stay registered, so runStaticResets can be
// called again.
bool registerStaticReset(std::function<void()> reset) {
    staticResets().push_back(std::move(reset));
    return true;
}

void runStaticResets() {
    for (auto& r : staticResets()) r();
}

namespace {
/// The live world with this id: nearly always the current one, so that is asked first.
World* liveWorld(std::uint32_t id) {
    World* w = currentWorld();
    if (w && w->id() == id) return w;
    for (World* l : liveWorlds())
        if (l->id() == id) return l;
    return nullptr;
}
}  // namespace

GameObject* detail::resolveObject(std::uint32_t world, std::uint32_t index, std::uint32_t gen) {
    World* w = liveWorld(world);
    return w ? w->resolve(index, gen) : nullptr;
}

Component* detail::resolveComponent(std::uint32_t world, std::uint32_t index, std::uint32_t gen) {
    World* w = liveWorld(world);
    return w ? w->resolveComponent(index, gen) : nullptr;
}

// ---- construction -------------------------------------------------------------------------------

World::World() {
    // Ids are never reused within a process, so a handle outliving its world resolves to nothing.
    static std::uint32_t lastId = 0;
    id_ = ++lastId;
    liveWorlds().push_back(this);
    // Current before the factories run, so a system under construction already reaches this world
    // through world().
    currentWorld() = this;
    objects_.emplace_back();     // slot 0 is never used, so a zeroed handle is always null
    // Component slot 0 is kept empty for the same reason.
    components_.emplace_back();
    for (auto& f : systemFactories()) {
        auto s = f.factory();
        systemsByType_[f.type] = s.get();
        systems_.push_back(std::move(s));
    }
    // Systems of equal order keep the order in which they were registered.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

World::~World() {
    // Tear the scene down with its hooks so that components can let go of what they hold.
    World* wasCurrent = currentWorld();
    // Hooks that call world() or the free functions during teardown must reach this world, even if
    // another was current.
    currentWorld() = this;
    // unloadScene spares persistent roots, so the mark has to go first. It spares template roots
    // as well; those are freed without hooks when objects_ is cleared.
    for (auto& slot : objects_)
        if (slot.obj) slot.obj->persistent_ = false;
    unloadScene();
    scheduler_.clear();
    sequences_.clear();
    systems_.clear();
    systemsByType_.clear();
    objects_.clear();
    components_.clear();
    auto& live = liveWorlds();
    // This world must be off the list before live.back() is read, or it could be named its own
    // successor. With worlds 1, 2 and 3 alive and 3 current, destroying 3 makes 2 current, while
    // destroying 1 leaves 3 in place.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Hand "current" on only if this world held it; another world keeps it otherwise.
    currentWorld() = wasCurrent != this ? wasCurrent : (live.empty() ? nullptr : live.back());
}

World* World::current() { return currentWorld(); }
void World::makeCurrent() { currentWorld() = this; }
// Needs a live world: the pointer is null before the first is built and after the last is gone.
World& world() { return *currentWorld(); }

// Erasing an object raises its slot's generation. A handle to slot 5, generation 3 gives null once
// the slot stands at 4, even when a new object has moved in.
GameObject* World::resolve(std::uint32_t index, std::uint32_t gen) const {
    if (index >= objects_.size()) return nullptr;
    const ObjectSlot& s = objects_[index];
    return (s.gen == gen && s.obj) ? s.obj.get() : nullptr;
}

// Gives null as soon as eraseComponent has emptied the slot, although the component itself lives
// in the graveyard until the flush ends.
Component* World::resolveComponent(std::uint32_t index, std::uint32_t gen) const {
    if (index >= components_.size()) return nullptr;
    const ComponentSlot& s = components_[index];
    return (s.gen == gen && s.comp) ? s.comp.get() : nullptr;
}

// ---- objects ------------------------------------------------------------------------------------

GameObject* World::createObject(std::string name, GameObject* parent) {
    std::uint32_t index;
    // Slots of erased objects are reused, the last freed first, so a slot number says nothing
    // about age.
    if (!freeObjects_.empty()) {
        index = freeObjects_.back();
        freeObjects_.pop_back();
    } else {
        index = std::uint32_t(objects_.size());
        objects_.emplace_back();
    }
    // Taken only after the list has grown, since growing may move the slots.
    ObjectSlot& slot = objects_[index];
    slot.obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* o = slot.obj.get();
    o->worldId_ = id_;
    o->slot_ = index;
    o->gen_ = slot.gen;
    // Objects and components draw from one counter; it gives the creation order by which lookups,
    // roots and startPass sort.
    o->order_ = nextOrder_++;
    ++liveObjects_;
    // Objects made during a load are listed so that finishSceneLoad can release them together.
    if (loadingDepth_ > 0) {
        o->awaitingLoad_ = true;
        loadingObjects_.push_back(o);
    }
    indexAdd(byName_, o->name_, o, &GameObject::nameIndexPos_);
    indexAdd(byTag_, o->tag_, o, &GameObject::tagIndexPos_);
    if (parent) {
        o->parent_ = parent->ref();
        parent->children_.push_back(o->ref());
    }
    // The flag below depends on this result, and the result depends on the parent link set just
    // above.
    refreshActive(o);
    // Nothing is attached yet, so there are no hooks to run and the flag is set directly.
    // attachComponent reads it to decide whether a new component wakes at once.
    if (o->activeInHierarchy_ && !o->awaitingLoad_) o->hooksActive_ = true;
    return o;
}

void World::attachComponent(GameObject* obj, std::unique_ptr<Component> c) {
    std::uint32_t index;
    if (!freeComponents_.empty()) {
        index = freeComponents_.back();
        freeComponents_.pop_back();
    } else {
        index = std::uint32_t(components_.size());
        components_.emplace_back();
    }
    ComponentSlot& slot = components_[index];
    Component* raw = c.get();
    // The slot becomes the owner; the object, order_ and the pass and type lists hold plain
    // pointers, which flushDestroyed removes before the component is freed.
    slot.comp = std::move(c);
    raw->world_ = id_;
    raw->slot_ = index;
    raw->gen_ = slot.gen;
    raw->object_ = obj;
    raw->order_ = nextOrder_++;
    obj->components_.push_back(raw);
    order_.push_back(raw);
    indexComponent(raw);
    // Added to a live object: it wakes at once (create, then enable).
    if (obj->hooksActive_ && obj->activeInHierarchy_ && !obj->awaitingLoad_ && !obj->destroyRequested_) {
        // Set before the hook runs, so that switching the object off and on inside onCreate cannot
        // create the component twice.
        raw->created_ = true;
        raw->onCreate();
        // Everything is asked again because onCreate may have disabled the component, switched the
        // object off or requested destruction. If it toggled enabled, componentEnabledChanged may
        // already have made the component live, and onEnable must not run twice.
        if (raw->enabled_ && !raw->live_ && obj->activeInHierarchy_ && !raw->destroyRequested_ && !obj->destroyRequested_)
            enableComponent(raw);
    }
}

// Recomputes the flags down the tree without running hooks; callers follow with activateHooks or
// deactivateHooks where needed. A child with activeSelf_ set is still inactive below an inactive
// parent, and a template is inactive whatever its own switch says.
void World::refreshActive(GameObject* o) {
    bool parentActive = true;
    if (GameObject* p = o->parent()) parentActive = p->activeInHierarchy_;
    o->activeInHierarchy_ = o->activeSelf_ && parentActive && !o->isTemplate_;
    for (const ObjectRef& c : o->children_)
        if (GameObject* ch = c.get()) refreshActive(ch);
}

void World::enableComponent(Component* c) {
    c->live_ = true;
    // Queued at most once: a component disabled and enabled again before its start keeps its one
    // entry. It is queued before onEnable, so a disable inside that hook leaves the entry for
    // startPass to judge.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(c);
    }
    c->onEnable();
}

void World::disableComponent(Component* c) {
    c->live_ = false;
    c->onDisable();
}

void World::activateHooks(GameObject* obj) {
    if (!obj->activeInHierarchy_ || obj->awaitingLoad_ || obj->destroyRequested_) return;
    // Raised before the loop, so a component attached by one of the hooks below is created and
    // enabled by attachComponent; the loop then meets it with both flags set and passes over it.
    obj->hooksActive_ = true;
    // Walks by index because hooks may attach components and so move the vector's storage.
    for (std::size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i];
        if (c->destroyRequested_) continue;
        if (!c->created_) {
            c->created_ = true;
            c->onCreate();
        }
        // onCreate may have switched the object off or destroyed it.
        if (!obj->activeInHierarchy_ || obj->destroyRequested_) return;
        if (c->enabled_ && !c->live_ && !c->destroyRequested_) enableComponent(c);
        // onEnable may have done the same.
        if (!obj->activeInHierarchy_ || obj->destroyRequested_) return;
    }
    // A copy, because the hooks may add, remove or move children during the walk; handles are
    // resolved again at each step.
    std::vector<ObjectRef> kids = obj->children_;
    for (const ObjectRef& k : kids)
        if (GameObject* ch = k.get(); ch && ch->activeInHierarchy_) activateHooks(ch);
}

void World::deactivateHooks(GameObject* obj) {
    // Hooks that are not active have nothing to undo, so a second call changes nothing.
    if (!obj->hooksActive_) return;
    obj->hooksActive_ = false;
    for (std::size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i];
        if (c->live_) disableComponent(c);
        // Switching the object off stops the sequences of its components, also of those already
        // disabled. Disabling a single component does not, and scheduled calls are cancelled only
        // in eraseComponent.
        sequences_.stopOwner(c->ownerId());
    }
    std::vector<ObjectRef> kids = obj->children_;
    for (const ObjectRef& k : kids)
        if (GameObject* ch = k.get())
            if (!ch->activeInHierarchy_) deactivateHooks(ch);
}

// The flags of the whole tree are settled before the first hook runs, so a hook sees the final
// state of its neighbours. Setting activeSelf_ below an inactive parent leaves the result false
// before and after, and no hook runs.
void World::objectActiveChanged(GameObject* obj) {
    bool was = obj->activeInHierarchy_;
    refreshActive(obj);
    bool now = obj->activeInHierarchy_;
    if (was == now) return;
    if (now)
        activateHooks(obj);
    else
        deactivateHooks(obj);
}

void World::componentEnabledChanged(Component* c) {
    GameObject* obj = c->object_;
    // Before the component is created, or while its object is off, the switch only stays in
    // enabled_; activateHooks reads it when the object wakes.
    if (!obj || !obj->hooksActive_ || !obj->activeInHierarchy_ || !c->created_ || c->destroyRequested_) return;
    if (c->enabled_ && !c->live_)
        enableComponent(c);
    else if (!c->enabled_ && c->live_)
        disableComponent(c);
}

// The object remembers its position in the list, which lets indexRemove find it without a search.
// The member pointer chooses the name or the tag position, so one function serves both indexes.
void World::indexAdd(ObjectIndex& idx, const std::string& key, GameObject* o, std::size_t GameObject::*pos) {
    auto& v = idx[key];
    o->*pos = v.size();
    v.push_back(o);
}

void World::indexRemove(ObjectIndex& idx, const std::string& key, GameObject* o, std::size_t GameObject::*pos) {
    auto it = idx.find(key);
    if (it == idx.end()) return;
    auto& v = it->second;
    const std::size_t i = o->*pos;
    if (i >= v.size() || v[i] != o) return;  // not listed under this key
    // The last entry fills the gap, so removal costs the same at any length: taking A out of [A,
    // B, C] gives [C, B] and C's position becomes 0. The list loses its creation order, which is
    // why lookups compare creationOrder.
    v[i] = v.back();
    v[i]->*pos = i;
    v.pop_back();
    // Keys without objects are dropped, or names used once would pile up in the map.
    if (v.empty()) idx.erase(it);
}

// Called after name_ has changed: the old name is needed to find the list the object still stands
// in.
void World::nameChanged(GameObject* obj, const std::string& oldName) {
    indexRemove(byName_, oldName, obj, &GameObject::nameIndexPos_);
    indexAdd(byName_, obj->name_, obj, &GameObject::nameIndexPos_);
}

void World::tagChanged(GameObject* obj, const std::string& oldTag) {
    indexRemove(byTag_, oldTag, obj, &GameObject::tagIndexPos_);
    indexAdd(byTag_, obj->tag_, obj, &GameObject::tagIndexPos_);
}

// A new parent can change whether the object is active, and nothing else is kept here by parent.
void World::parentChanged(GameObject* obj) { objectActiveChanged(obj); }

void World::keepAcrossLoads(GameObject* obj) {
    if (!obj) return;
    // The whole tree survives the load, whatever roots of their own it holds.
    while (GameObject* p = obj->parent()) obj = p;
    // Marking the top is enough, since unloadScene looks only at objects without a parent.
    obj->persistent_ = true;
}

// ---- component lists ----------------------------------------------------------------------------

namespace {
// The pass of each hook bit, in hook:: order.
constexpr unsigned kPassBits[hook::kPasses] = {hook::PhysicsStep, hook::Frame, hook::LateFrame, hook::Gui};
}  // namespace

void World::indexComponent(Component* c) {
    // Everything about a component's lists follows from its dynamic type, learnt once per type.
    auto [it, fresh] = dynamicTypes_.try_emplace(std::type_index(typeid(*c)));
    DynamicType& d = it->second;
    if (fresh) {
        const TypeInfo* info = c->typeInfo();
        // A component without type information is put in all the passes, as there is no record of
        // which hooks it has.
        d.hooks = info ? info->hooks : hook::All;
    }
    // checked counts the type lists this type has been tested against. If it stands at 3 and a
    // fourth list has been added since, the next component of the type tests only index 3 and
    // remembers the outcome for those that follow.
    for (; d.checked < typeLists_.size(); ++d.checked)
        if (typeLists_[d.checked].matches(c)) d.lists.push_back(std::uint32_t(d.checked));
    for (std::uint32_t l : d.lists) typeLists_[l].members.push_back(c);
    for (int p = 0; p < hook::kPasses; ++p)
        if (d.hooks & kPassBits[p]) hookLists_[p].push_back(c);
}

// Gathers the components that already exist, in creation order; later ones are added by
// indexComponent. Erased ones are skipped because order_ still holds them until the running flush
// cleans it.
const std::vector<Component*>& World::addTypeList(std::type_index type, bool (*matches)(const Component*)) const {
    TypeList list{matches, {}};
    for (Component* c : order_)
        if (!c->erased_ && matches(c)) list.members.push_back(c);
    typeListIndex_.emplace(type, typeLists_.size());
    typeLists_.push_back(std::move(list));
    return typeLists_.back().members;
}

// ---- lookups ------------------------------------------------------------------------------------

static GameObject* firstActive(const std::unordered_map<std::string, std::vector<GameObject*>>& idx,
                               std::string_view key) {
    auto it = idx.find(std::string(key));
    if (it == idx.end()) return nullptr;
    // The oldest active object wins. The whole list is read because swap removal leaves it
    // unsorted.
    GameObject* best = nullptr;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy() && (!best || o->creationOrder() < best->creationOrder())) best = o;
    return best;
}

GameObject* World::find(std::string_view name) const {
    // A path ("Canvas/HealthBar") finds by the names along the way.
    auto slash = name.find('/');
    if (slash != std::string_view::npos) {
        // The part before the first slash holds no slash itself, so this call goes one level deep.
        // For "Canvas/HealthBar/Fill" it finds "Canvas", and findChild gets "HealthBar/Fill". Only
        // the oldest active "Canvas" is tried, even if another one holds the child.
        GameObject* root = find(name.substr(0, slash));
        if (!root) return nullptr;
        GameObject* o = root->findChild(name.substr(slash + 1));
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    return firstActive(byName_, name);
}

GameObject* World::findWithTag(std::string_view tag) const { return firstActive(byTag_, tag); }

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return out;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy()) out.push_back(o);
    // Sorted by creation so that the result does not depend on earlier removals from the index.
    std::sort(out.begin(), out.end(),
              [](GameObject* a, GameObject* b) { return a->creationOrder() < b->creationOrder(); });
    return out;
}

// Counts directly, sparing callers the list and the sort of findAllWithTag.
int World::countWithTag(std::string_view tag) const {
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return 0;
    int n = 0;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy()) ++n;
    return n;
}

// Inactive roots are included, templates are not. Slots are reused, so the slot order has to be
// sorted into creation order.
std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (const auto& s : objects_)
        if (s.obj && !s.obj->parent() && !s.obj->isTemplate_) out.push_back(s.obj.get());
    std::sort(out.begin(), out.end(),
              [](GameObject* a, GameObject* b) { return a->creationOrder() < b->creationOrder(); });
    return out;
}

// ---- templates and spawning ---------------------------------------------------------------------

void World::makeTemplate(GameObject* root) {
    if (!root) return;
    bool wasActive = root->activeInHierarchy_;
    if (wasActive) deactivateHooks(root);
    // The mark goes on each object of the tree, because refreshActive reads it from the object
    // itself.
    root->visit(true, [](const GameObject& o) {
        const_cast<GameObject&>(o).isTemplate_ = true;
        return true;
    });
    // With the mark set the tree counts as inactive, so find and the tag lookups pass it by.
    refreshActive(root);
}

GameObject* World::createTemplateObject(std::string name, GameObject* parent) {
    GameObject* o = createObject(std::move(name), parent);
    o->isTemplate_ = true;
    // createObject may have raised this for an active object; lowered again, it keeps components
    // attached later from waking.
    o->hooksActive_ = false;
    refreshActive(o);
    return o;
}

GameObject* World::cloneTree(const GameObject& src, GameObject* parent,
                             std::unordered_map<const GameObject*, GameObject*>& objMap,
                             std::unordered_map<const Component*, Component*>& compMap) {
    GameObject* o = createObject(src.name_, parent);
    // Holds attachComponent back from running onCreate while the copy is half built and its
    // references still point into the source.
    o->awaitingLoad_ = true;
    o->tag_ = src.tag_;
    // createObject listed the copy under its initial tag; it has to move to the list of the copied
    // one.
    tagChanged(o, "Untagged");
    o->layer_ = src.layer_;
    // Written directly, without hooks, since spawn works out the active state once the tree is
    // complete. isTemplate_ is left out on purpose of the result: copies of a template are
    // ordinary objects.
    o->activeSelf_ = src.activeSelf_;
    o->ownRoot_ = src.ownRoot_;
    o->transform_.setLocalPosition(src.transform_.localPosition());
    o->transform_.setLocalRotation(src.transform_.localRotation());
    o->transform_.setLocalScale(src.transform_.localScale());
    objMap[&src] = o;
    for (Component* c : src.components_) {
        if (c->destroyRequested_) continue;
        const TypeInfo* info = c->typeInfo();
        // One component that cannot be copied is logged and left out; the rest of the tree is
        // still copied.
        if (!info || !info->clone) {
            log::error("cannot copy component " + c->typeName() + " of " + src.path() +
                       ": its type is not registered as copyable");
            continue;
        }
        auto copy = info->clone(*c);
        Component* raw = copy.get();
        attachComponent(o, std::move(copy));
        // Both maps lead from source to copy, and spawn uses them to redirect references.
        compMap[c] = raw;
    }
    for (const ObjectRef& k : src.children_)
        if (const GameObject* ch = k.get()) cloneTree(*ch, o, objMap, compMap);
    return o;
}

GameObject* World::spawn(const GameObject& source, Vec3 position, Quat rotation, GameObject* parent) {
    std::unordered_map<const GameObject*, GameObject*> objMap;
    std::unordered_map<const Component*, Component*> compMap;
    // Copied without a parent; the root is attached below, once its references have been
    // redirected.
    GameObject* root = cloneTree(source, nullptr, objMap, compMap);
    // A copy of "Coin" is called "Coin(Clone)", so looking up "Coin" does not return it.
    root->setName(source.name_ + "(Clone)");
    // References into the copied tree point at the copies; others stay as they are.
    Remapper remap;
    remap.object = [&](ObjectRef r) -> ObjectRef {
        auto it = objMap.find(r.get());
        return it != objMap.end() ? it->second->ref() : r;
    };
    remap.component = [&](Component* c) -> Component* {
        auto it = compMap.find(c);
        return it != compMap.end() ? it->second : c;
    };
    // Each type lists only its own fields here, so the walk goes on through the base types to
    // reach inherited references.
    for (auto& [from, to] : compMap)
        for (const TypeInfo* t = to->typeInfo(); t; t = t->baseInfo())
            for (const FieldInfo& f : t->fields) f.remap(*to, remap);
    if (parent) {
        root->parent_ = parent->ref();
        parent->children_.push_back(root->ref());
        // The parent link was written directly, so the cached world pose has to be dropped by
        // hand.
        root->transform_.markStale();
    }
    // The pose is given in world space and stored relative to the parent, so the parent must be
    // linked before this.
    root->transform_.setPosition(position);
    root->transform_.setRotation(rotation);
    for (auto& [from, to] : objMap) to->awaitingLoad_ = false;
    refreshActive(root);
    // Within a load the copies go back to waiting and no hook runs yet.
    if (loadingDepth_ > 0) {
        for (auto& [from, to] : objMap) {
            to->awaitingLoad_ = true;
            loadingObjects_.push_back(to);
        }
        return root;
    }
    // Hooks come last: onCreate finds references, parent, pose and active state already in place.
    if (root->activeInHierarchy_) activateHooks(root);
    return root;
}

// Keeps the source's world pose, also under a parent: with the source at x = 1 and an unrotated,
// unscaled parent at x = 5, the copy's local x is 1 - 5 = -4.
GameObject* World::spawn(const GameObject& source, GameObject* parent) {
    return spawn(source, source.transform().position(), source.transform().rotation(), parent);
}

// ---- scene loading ------------------------------------------------------------------------------

void World::beginSceneLoad() { ++loadingDepth_; }

void World::finishSceneLoad(const std::vector<GameObject*>& roots) {
    if (loadingDepth_ > 0) --loadingDepth_;
    if (loadingDepth_ > 0) return;
    std::vector<GameObject*> loaded = std::move(loadingObjects_);
    loadingObjects_.clear();
    // Released all together before the first hook, so a hook that switches on another loaded
    // object finds it ready to wake.
    for (GameObject* o : loaded) o->awaitingLoad_ = false;
    for (GameObject* r : roots) {
        ObjectRef h = r->ref();
        if (GameObject* o = h.get()) {
            refreshActive(o);
            if (o->activeInHierarchy_) activateHooks(o);
        }
    }
    // Systems are told after the hooks of the loaded roots have run.
    for (auto& s : systems_) s->sceneLoaded(*this);
}

void World::unloadScene() {
    // Objects spawned by teardown hooks go with the old scene too.
    for (int pass = 0; pass < 16; ++pass) {
        // The limit of 16 passes ends the loop even if teardown hooks keep spawning new roots.
        bool any = false;
        for (auto& s : objects_)
            if (s.obj && !s.obj->parent() && !s.obj->persistent_ && !s.obj->isTemplate_) {
                // Only marks and queues, so the slots do not change under this loop; the flush,
                // whose hooks may create objects, comes after it.
                requestDestroy(s.obj.get());
                any = true;
            }
        if (!any) break;
        flushDestroyed();
    }
    for (auto& s : systems_) s->sceneUnloaded(*this);
}

// ---- destruction --------------------------------------------------------------------------------

void World::destroy(GameObject* obj, float delay) {
    if (!obj) return;
    if (delay > 0) {
        // Stores a handle, so an object destroyed earlier by other means is simply not found when
        // the time comes. At time 10 with a delay of 2.5 it goes in the first flush at 12.5 or
        // later. The zero generation marks the entry as an object.
        timedDestroys_.push_back({clock_.time + delay, obj->ref(), 0, 0});
        return;
    }
    requestDestroy(obj);
}

void World::destroy(Component* c, float delay) {
    if (!c) return;
    if (delay > 0) {
        // A component's generation is never 0, which is how flushDestroyed tells this entry from
        // an object's.
        timedDestroys_.push_back({clock_.time + delay, c->object_->ref(), c->slot_, c->gen_});
        return;
    }
    requestDestroy(c);
}

void World::requestDestroy(GameObject* obj) {
    if (obj->destroyRequested_) return;
    // The whole tree is marked so that the passes skip the children at once, but only the top is
    // queued, since the flush collects the tree itself.
    obj->visit(true, [](const GameObject& o) {
        const_cast<GameObject&>(o).destroyRequested_ = true;
        return true;
    });
    destroyQueue_.push_back(obj);
}

void World::requestDestroy(Component* c) {
    if (c->destroyRequested_) return;
    c->destroyRequested_ = true;
    destroyComponentQueue_.push_back(c);
}

void World::flushDestroyed() {
    // Delayed destructions that came due.
    if (!timedDestroys_.empty()) {
        std::vector<TimedDestroy> keep;
        std::vector<TimedDestroy> due;
        // Split first and acted on afterwards, leaving the entries not yet due in timedDestroys_.
        for (auto& t : timedDestroys_) (t.due <= clock_.time ? due : keep).push_back(t);
        timedDestroys_ = std::move(keep);
        for (auto& t : due) {
            if (t.compGen == 0) {
                if (GameObject* o = t.obj.get()) requestDestroy(o);
            } else if (Component* c = resolveComponent(t.compIndex, t.compGen)) {
                requestDestroy(c);
            }
        }
    }
    // onDisable / onDestroy may ask for more destruction; keep going until the queues are empty.
    for (int round = 0; round < 64 && (!destroyQueue_.empty() || !destroyComponentQueue_.empty()); ++round) {
        // Moved out because the hooks below may queue more; that waits for the next round.
        // Whatever is left after 64 rounds stays queued for the next flush.
        std::vector<Component*> comps = std::move(destroyComponentQueue_);
        destroyComponentQueue_.clear();
        for (Component* c : comps) {
            // Its object may have been erased in an earlier round, taking the component along.
            if (c->erased_) continue;
            // The hooks keep their pairs: onDisable only for a live component, onDestroy only for
            // one that was created.
            if (c->live_) disableComponent(c);
            if (c->created_) c->onDestroy();
            eraseComponent(c);
        }
        std::vector<GameObject*> objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* o : objs) {
            // Already gone together with an ancestor queued before it. The pointer can still be
            // read because the graveyard holds the object until the end.
            if (!resolve(o->slot_, o->gen_)) continue;
            // Hooks first, for the whole tree: disable, then destroy.
            std::vector<GameObject*> tree;
            o->visit(true, [&](const GameObject& x) {
                tree.push_back(const_cast<GameObject*>(&x));
                return true;
            });
            for (GameObject* x : tree)
                for (std::size_t i = 0; i < x->components_.size(); ++i)
                    if (x->components_[i]->live_) disableComponent(x->components_[i]);
            for (GameObject* x : tree)
                for (std::size_t i = 0; i < x->components_.size(); ++i)
                    if (x->components_[i]->created_ && !x->components_[i]->erased_) {
                        // Cleared before the hook, so onDestroy cannot run a second time for this
                        // component.
                        x->components_[i]->created_ = false;
                        x->components_[i]->onDestroy();
                    }
            // A parent that goes too lets go of all its children at once.
            if (GameObject* p = o->parent(); p && !p->destroyRequested_) {
                auto& ch = p->children_;
                ch.erase(std::remove(ch.begin(), ch.end(), o->ref()), ch.end());
            }
            // Backwards, so that objects visited later are erased first.
            for (auto it = tree.rbegin(); it != tree.rend(); ++it) eraseObject(*it);
        }
    }
    if (!componentGraveyard_.empty() || !objectGraveyard_.empty()) {
        // The lists are cleaned once for the whole flush rather than once per component. This must
        // come before the graveyards are cleared, because the test reads erased_ from the
        // components kept there.
        auto erased = [](Component* c) { return c->erased_; };
        order_.erase(std::remove_if(order_.begin(), order_.end(), erased), order_.end());
        for (auto& list : hookLists_) list.erase(std::remove_if(list.begin(), list.end(), erased), list.end());
        for (auto& list : typeLists_)
            list.members.erase(std::remove_if(list.members.begin(), list.members.end(), erased), list.members.end());
        startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), erased), startQueue_.end());
        componentGraveyard_.clear();
        objectGraveyard_.clear();
    }
}

void World::eraseComponent(Component* c) {
    c->erased_ = true;
    c->live_ = false;
    // Scheduled calls and sequences are filed under the owner id and have to end with it.
    scheduler_.cancelOwner(c->ownerId());
    sequences_.stopOwner(c->ownerId());
    if (GameObject* o = c->object_) {
        auto& v = o->components_;
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
    }
    ComponentSlot& slot = components_[c->slot_];
    // Kept rather than freed: the pass, type and start lists still point at it, and the lines
    // below still read c->slot_.
    componentGraveyard_.push_back(std::move(slot.comp));
    ++slot.gen;
    // Generation 0 is skipped when the counter wraps, as it is reserved for null handles and for
    // object entries in timedDestroys_.
    if (slot.gen == 0) slot.gen = 1;
    freeComponents_.push_back(c->slot_);
}

void World::eraseObject(GameObject* o) {
    // A copy, because eraseComponent removes each component from the object's own list.
    std::vector<Component*> comps = o->components_;
    for (Component* c : comps) eraseComponent(c);
    indexRemove(byName_, o->name_, o, &GameObject::nameIndexPos_);
    indexRemove(byTag_, o->tag_, o, &GameObject::tagIndexPos_);
    // Only objects of a load still in progress are listed there.
    if (o->awaitingLoad_)
        loadingObjects_.erase(std::remove(loadingObjects_.begin(), loadingObjects_.end(), o), loadingObjects_.end());
    ObjectSlot& slot = objects_[o->slot_];
    // Like a component, the object stays readable until the flush clears the graveyard.
    objectGraveyard_.push_back(std::move(slot.obj));
    ++slot.gen;
    if (slot.gen == 0) slot.gen = 1;
    freeObjects_.push_back(o->slot_);
    --liveObjects_;
}

// ---- the frame ----------------------------------------------------------------------------------

void World::runPass(int pass, void (Component::*hook)()) {
    // Components added during the pass wait for the next one.
    const std::vector<Component*>& list = hookLists_[pass];
    // The bound holds because hooks can only lengthen the list. flushDestroyed shortens it, so it
    // must not run inside a pass.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // A component enabled after this frame's startPass is live but not started, and gets its
        // first pass hook in the next frame.
        if (c->live_ && c->started_ && !c->destroyRequested_ && !c->object_->destroyRequested_) (c->*hook)();
    }
}

void World::startPass() {
    if (startQueue_.empty()) return;
    // Components enabled by an onStart land in the emptied queue and start in the next frame.
    std::vector<Component*> queue = std::move(startQueue_);
    startQueue_.clear();
    // The queue is in order of enabling; starts run in order of creation.
    std::stable_sort(queue.begin(), queue.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Component* c = queue[i];
        if (c->erased_) continue;
        // Lowered even if the component is not live now, so that its next enable can queue it
        // again.
        c->startQueued_ = false;
        if (c->destroyRequested_ || c->object_->destroyRequested_) continue;
        if (c->live_ && !c->started_) {
            // Raised before the hook, so disabling and enabling inside onStart does not queue
            // another start.
            c->started_ = true;
            c->onStart();
        }
    }
}

// An unknown method is logged and gives false; the argument is handed on as it is, in whatever
// kind it was given.
bool World::callMethod(Component* c, std::string_view method, const Value& arg) {
    const TypeInfo* info = c->typeInfo();
    const MethodInfo* m = info ? info->findMethod(method) : nullptr;
    if (!m) {
        log::error(c->typeName() + " on " + c->object().path() + " has no method " + std::string(method));
        return false;
    }
    m->call(*c, arg);
    return true;
}

void World::frame(double realSeconds) {
    // Hooks reach their world through the free functions, which act on the current one.
    makeCurrent();
    // The clock decides how many physics steps this frame gets; with 0 the physics loop is
    // skipped.
    const int steps = clock_.beginFrame(realSeconds);
    sequences_.tick(clock_.time, clock_.realTime, clock_.frameCount);
    for (auto& s : systems_) s->sampleInput(*this);

    // Before the passes, so onStart comes ahead of a component's first physics or frame hook.
    startPass();

    for (int i = 0; i < steps; ++i) {
        clock_.enterPhysicsStep();
        runPass(0, &Component::onPhysicsStep);
        for (auto& s : systems_) s->simulate(*this, clock_.fixedDeltaTime);
        clock_.leavePhysicsStep();
    }

    runPass(1, &Component::onFrame);

    scheduler_.runDue(clock_.time, [this](OwnerId owner, const std::string& name) {
        // The owner id holds the slot in the upper 32 bits and the generation in the lower:
        // 21474836482 is 5 * 4294967296 + 2, slot 5 and generation 2. live_ is not asked, so a
        // disabled component still gets its scheduled calls.
        Component* c = resolveComponent(std::uint32_t(owner >> 32), std::uint32_t(owner & 0xffffffffu));
        if (!c || c->destroyRequested_ || c->object_->destroyRequested_) return false;
        return callMethod(c, name, Value());
    });
    sequences_.resumeDue();

    // Systems advance between the frame and late-frame hooks, so onLateFrame sees their results
    // for this frame.
    for (auto& s : systems_) s->advance(*this, clock_.deltaTime);

    runPass(2, &Component::onLateFrame);

    for (auto& s : systems_) s->interface(*this);
    {
        // Written out instead of calling runPass, because guiReset_, when set, has to run before
        // each onGui. The conditions and the fixed bound are the same.
        const std::vector<Component*>& gui = hookLists_[3];
        const std::size_t n = gui.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = gui[i];
            if (!c->live_ || !c->started_ || c->destroyRequested_ || c->object_->destroyRequested_) continue;
            if (guiReset_) guiReset_();
            c->onGui();
        }
    }

    for (auto& s : systems_) s->render(*this);

    sequences_.resumeEndOfFrame();
    // After rendering and the end-of-frame sequences, so objects destroyed during the frame stay
    // in memory until all its hooks are done. Systems get endOfFrame with the lists already
    // cleaned.
    flushDestroyed();
    for (auto& s : systems_) s->endOfFrame(*this);
}

void World::appPause(bool paused) {
    // Goes through all components in creation order, also those not started yet; the fixed bound
    // leaves out any added by the hooks.
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (order_[i]->live_ && !order_[i]->destroyRequested_) order_[i]->onAppPause(paused);
}

void World::appQuit() {
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (order_[i]->live_ && !order_[i]->destroyRequested_) order_[i]->onAppQuit();
}

void World::pointerDown(GameObject* obj) {
    if (!obj) return;
    // The handle is asked before each step, ahead of any use of obj, since a handler may have
    // ended the object. pointerUp and contact do the same.
    ObjectRef h = obj->ref();
    for (std::size_t i = 0; h && i < obj->components_.size(); ++i)
        if (obj->components_[i]->live_) obj->components_[i]->onPointerDown();
}

void World::pointerUp(GameObject* obj) {
    if (!obj) return;
    ObjectRef h = obj->ref();
    for (std::size_t i = 0; h && i < obj->components_.size(); ++i)
        if (obj->components_[i]->live_) obj->components_[i]->onPointerUp();
}

void World::contact(GameObject* obj, const Contact& ct) {
    // Contacts reported for an object already marked for destruction are dropped.
    if (!obj || obj->destroyRequested_) return;
    ObjectRef h = obj->ref();
    for (std::size_t i = 0; h && i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i];
        if (c->live_ && !c->destroyRequested_) c->onContact(ct);
    }
}

// ---- free functions -----------------------------------------------------------------------------

GameObject* find(std::string_view name) { return world().find(name); }
// Like the other free functions here, acts on the current world, which frame() sets to its own at
// the start.
GameObject* findWithTag(std::string_view tag) { return world().findWithTag(tag); }
std::vector<GameObject*> findAllWithTag(std::string_view tag) { return world().findAllWithTag(tag); }
void destroy(GameObject* obj, float delay) { world().destroy(obj, delay); }
void destroy(Component* c, float delay) { world().destroy(c, delay); }
Clock& time() { return world().clock(); }
Random& random() { return world().random(); }

GameObject* spawn(const TemplateRef& templ, Vec3 position, Quat rotation, GameObject* parent) {
    GameObject* t = templ.get();
    // A missing template is logged and gives null, so callers have to test the result.
    if (!t) {
        log::error("spawn: the template is missing");
        return nullptr;
    }
    return world().spawn(*t, position, rotation, parent);
}

GameObject* spawn(const TemplateRef& templ, GameObject* parent) {
    GameObject* t = templ.get();
    if (!t) {
        log::error("spawn: the template is missing");
        return nullptr;
    }
    // Without a pose the copy takes the template's own world position and rotation.
    return world().spawn(*t, parent);
}

}  // namespace eng
