// World: every object and component of a running game, the clocks, scheduled calls, timed
// sequences and the random generator, and the frame that drives them all.
//
// One frame, in this order:
//   1. sample input                      (systems: sampleInput)
//   2. start pass                        (onStart of components enabled since the last pass)
//   3. physics, once per step of scaled time accumulated:
//        onPhysicsStep of all, then the simulation, then contacts   (systems: simulate)
//   4. onFrame of all
//   5. due scheduled calls, then timed sequences resume
//   6. animation, tweens and navigation agents advance                (systems: advance)
//   7. onLateFrame of all
//   8. the interface: canvas pointer events (systems: interface), then onGui once
//   9. render                            (systems: render; window back end only)
//  10. end of frame: end-of-frame sequences, deferred destruction, then a requested scene switch
//      (systems: endOfFrame)
//
// Inside each hook pass the order is scene order, then creation order, and each pass checks the
// enabled and active flags as it reaches a component.
//
// Exactly one World is "current" at a time; handles, lookups and the free functions below go
// through it. A test makes its own World, which becomes current for its lifetime.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/time/clock.h"
#include "engine/core/random.h"
#include "engine/time/scheduler.h"
#include "engine/time/sequence.h"

namespace eng {

class TemplateRef;

/// The screen the game sees, in pixels (landscape). Set from the window or, headless, from the
/// command line; the canvas scales its 1280 x 720 reference to it.
struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 160;
};

/// An engine service that takes part in the frame (physics, navigation, input, interface,
/// audio, rendering, scene loading). Modules register a factory; every World makes one of each.
class System {
public:
    virtual ~System() = default;
    virtual void sampleInput(World&) {}
    /// Runs once per physics step, after every component's onPhysicsStep.
    virtual void simulate(World&, float step) {}
    virtual void advance(World&, float dt) {}
    /// Canvas pointer events; runs just before the onGui pass.
    virtual void interface(World&) {}
    virtual void render(World&) {}
    virtual void endOfFrame(World&) {}
    /// Called after every non-persistent object of the old scene was destroyed.
    virtual void sceneUnloaded(World&) {}
    /// Called once the objects of a newly loaded scene exist and got their create and enable hooks.
    virtual void sceneLoaded(World&) {}
    /// Lower runs first within each phase.
    virtual int order() const { return 0; }
};

using SystemFactory = std::function<std::unique_ptr<System>()>;
/// Registers a system type for every World made afterwards. Returns true (for static registration).
bool registerSystem(std::type_index type, SystemFactory factory);
template <class T>
bool registerSystem() {
    return registerSystem(typeid(T), [] { return std::unique_ptr<System>(new T()); });
}

/// A process-wide reset for classes with statics (input state, the platform's records, the game's
/// own run state), so that a fresh run of the game starts clean inside one process. The app runs
/// them all once at the start of every run (runApp), and a test that plays a fresh run calls
/// runStaticResets() itself; constructing a World runs none, so a scratch world (the content
/// check's) never wipes the game's state.
bool registerStaticReset(std::function<void()> reset);
void runStaticResets();

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();
    void makeCurrent();
    /// This world's id, carried by every handle it makes; unique within the process.
    std::uint32_t id() const { return id_; }

    // ---- objects ----------------------------------------------------------------------------
    /// A new empty object at the root of the scene (or under `parent`). Its hooks run when it
    /// gets components and is active.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    GameObject* resolve(std::uint32_t index, std::uint32_t gen) const;
    Component* resolveComponent(std::uint32_t index, std::uint32_t gen) const;

    /// Destroys at the end of this frame (delay 0) or after `delay` scaled seconds. The object
    /// stays readable until then; its hooks stop at once.
    void destroy(GameObject* obj, float delay = 0);
    void destroy(Component* c, float delay = 0);
    /// Marks a root object to survive scene loads.
    void keepAcrossLoads(GameObject* obj);

    // ---- lookups: only objects active in the hierarchy ----------------------------------------
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    int countWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent() const {
        for (Component* c : componentsOf<T>())
            if (!c->destroyRequested_ && c->object_->activeInHierarchy()) return static_cast<T*>(c);
        return nullptr;
    }
    /// Every T of the scene; with includeInactive also disabled components and those on inactive
    /// objects (this is how "all cameras" is asked), in a stable order.
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : componentsOf<T>()) {
            if (c->destroyRequested_ || c->object_->isTemplate()) continue;
            if (!includeInactive && !c->object_->activeInHierarchy()) continue;
            out.push_back(static_cast<T*>(c));
        }
        return out;
    }
    /// Every component that is a T (templates and inactive ones included), in creation order.
    /// The list is gathered once, on the first question about T, and kept up to date as
    /// components come and go, so asking costs nothing like a scan of every component.
    template <class T>
    const std::vector<Component*>& componentsOf() const {
        auto it = typeListIndex_.find(typeid(T));
        if (it != typeListIndex_.end()) return typeLists_[it->second].members;
        return addTypeList(typeid(T), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    }
    /// Every root object of the running scenes (active or not, templates excluded).
    std::vector<GameObject*> roots() const;
    std::size_t objectCount() const { return liveObjects_; }
    std::size_t componentCount() const { return order_.size(); }

    // ---- templates ----------------------------------------------------------------------------
    /// Makes an object tree a template: kept outside the scenes, never active, no hooks.
    void makeTemplate(GameObject* root);
    /// A new empty template object (or a child of one), for templates built in code: components
    /// added to it get no hooks, as on a template loaded from a file.
    GameObject* createTemplateObject(std::string name, GameObject* parent = nullptr);
    /// A copy of a template (or of any object) named name + "(Clone)", at the root of the
    /// scene or under `parent`. Its create and enable hooks run inside this call; start later.
    GameObject* spawn(const GameObject& source, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    /// A copy at the source's own pose.
    GameObject* spawn(const GameObject& source, GameObject* parent = nullptr);

    // ---- time ---------------------------------------------------------------------------------
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    SequenceRunner& sequences() { return sequences_; }
    Random& random() { return random_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    /// True when no window exists (tests, --headless); rendering and audio devices are absent.
    bool headless() const { return headless_; }
    void setHeadless(bool h) { headless_ = h; }

    // ---- the frame ----------------------------------------------------------------------------
    /// Runs one whole frame of `realSeconds`.
    void frame(double realSeconds);
    /// Destroys every object that does not persist (and its calls and sequences), now.
    void unloadScene();
    /// Objects created from here on belong to a newly loaded scene: their hooks wait for
    /// finishSceneLoad, which activates them all in scene order.
    void beginSceneLoad();
    void finishSceneLoad(const std::vector<GameObject*>& roots);

    /// Sends app pause or resume, and quit, to every live component.
    void appPause(bool paused);
    void appQuit();
    /// Calls onPointerDown / onPointerUp on every live component of an object.
    void pointerDown(GameObject* obj);
    void pointerUp(GameObject* obj);
    /// Delivers a collision to the live components of `obj`.
    void contact(GameObject* obj, const Contact& c);

    // ---- systems ------------------------------------------------------------------------------
    template <class T>
    T* system() const {
        auto it = systemsByType_.find(typeid(T));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }
    const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }
    /// Adds a system made for this world only (the window back end adds the renderer this way).
    template <class T>
    T* addSystem(std::unique_ptr<T> s) {
        T* raw = s.get();
        systemsByType_[typeid(T)] = raw;
        systems_.push_back(std::move(s));
        std::stable_sort(systems_.begin(), systems_.end(),
                         [](const auto& a, const auto& b) { return a->order() < b->order(); });
        return raw;
    }

    /// Called before each component's onGui, so one component's drawing state (colour, depth,
    /// matrix) never leaks into the next; the interface module installs it.
    void setGuiResetHook(std::function<void()> hook) { guiReset_ = std::move(hook); }

    /// Calls a registered method by name on a component. Logs and returns false when its type has
    /// no such method.
    bool callMethod(Component* c, std::string_view method, const Value& arg);

    // Used by GameObject and Component.
    void attachComponent(GameObject* obj, std::unique_ptr<Component> c);
    void componentEnabledChanged(Component* c);
    void objectActiveChanged(GameObject* obj);
    void nameChanged(GameObject* obj, const std::string& oldName);
    void tagChanged(GameObject* obj, const std::string& oldTag);
    void parentChanged(GameObject* obj);

private:
    struct ObjectSlot {
        std::unique_ptr<GameObject> obj;
        std::uint32_t gen = 1;
    };
    struct ComponentSlot {
        std::unique_ptr<Component> comp;
        std::uint32_t gen = 1;
    };
    struct TimedDestroy {
        double due;
        ObjectRef obj;
        std::uint32_t compIndex, compGen;  // 0 generation: the whole object
    };

    // Components by type, for findComponents: one list per type asked about.
    struct TypeList {
        bool (*matches)(const Component*);
        std::vector<Component*> members;
    };
    // What is known of one dynamic type: its hooks, and which type lists it belongs to.
    struct DynamicType {
        unsigned hooks = hook::All;
        std::size_t checked = 0;          // how many of typeLists_ it was tested against
        std::vector<std::uint32_t> lists;  // indices into typeLists_
    };
    const std::vector<Component*>& addTypeList(std::type_index type, bool (*matches)(const Component*)) const;
    void indexComponent(Component* c);

    void runPass(int pass, void (Component::*hook)());
    void startPass();
    void refreshActive(GameObject* obj);
    void activateHooks(GameObject* obj);
    void deactivateHooks(GameObject* obj);
    void enableComponent(Component* c);
    void disableComponent(Component* c);
    void requestDestroy(GameObject* obj);
    void requestDestroy(Component* c);
    void flushDestroyed();
    void eraseObject(GameObject* obj);
    void eraseComponent(Component* c);
    GameObject* cloneTree(const GameObject& src, GameObject* parent,
                          std::unordered_map<const GameObject*, GameObject*>& objMap,
                          std::unordered_map<const Component*, Component*>& compMap);
    // The name and tag lists: one unordered list per key (lookups order by creation themselves);
    // each object keeps its position in its list (`pos`), so removal swaps in the last entry.
    using ObjectIndex = std::unordered_map<std::string, std::vector<GameObject*>>;
    static void indexAdd(ObjectIndex& idx, const std::string& key, GameObject* o, std::size_t GameObject::*pos);
    static void indexRemove(ObjectIndex& idx, const std::string& key, GameObject* o, std::size_t GameObject::*pos);

    std::vector<ObjectSlot> objects_;
    std::uint32_t id_ = 0;
    std::vector<std::uint32_t> freeObjects_;
    std::vector<ComponentSlot> components_;
    std::vector<std::uint32_t> freeComponents_;
    std::vector<Component*> order_;        // every component, scene order then creation order
    std::vector<Component*> hookLists_[hook::kPasses];  // those of order_ whose type has each hook
    mutable std::deque<TypeList> typeLists_;  // a deque: a list handed out stays put as more are added
    mutable std::unordered_map<std::type_index, std::size_t> typeListIndex_;
    std::unordered_map<std::type_index, DynamicType> dynamicTypes_;
    std::vector<Component*> startQueue_;   // live components waiting for their onStart
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> destroyComponentQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<std::unique_ptr<GameObject>> objectGraveyard_;
    std::vector<GameObject*> loadingObjects_;
    ObjectIndex byName_;
    ObjectIndex byTag_;
    std::uint64_t nextOrder_ = 1;
    std::size_t liveObjects_ = 0;
    int loadingDepth_ = 0;

    Clock clock_;
    Scheduler scheduler_;
    SequenceRunner sequences_;
    Random random_;
    Screen screen_;
    bool headless_ = true;
    std::function<void()> guiReset_;

    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, System*> systemsByType_;
};

/// The current world.
World& world();

// Free functions the game uses, all through the current world.
GameObject* find(std::string_view name);
GameObject* findWithTag(std::string_view tag);
std::vector<GameObject*> findAllWithTag(std::string_view tag);
void destroy(GameObject* obj, float delay = 0);
void destroy(Component* c, float delay = 0);
GameObject* spawn(const TemplateRef& templ, Vec3 position, Quat rotation, GameObject* parent = nullptr);
GameObject* spawn(const TemplateRef& templ, GameObject* parent = nullptr);
Clock& time();
Random& random();

}  // namespace eng
