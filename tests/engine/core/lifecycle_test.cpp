// The lifecycle the game depends on: hook order on load, spawn and late activation; enable hooks
// only on real changes; passes that check flags as they go; deferred destruction; lookups.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"

using namespace eng;

namespace {
// Runs a World by hand, one frame at a time, and judges it by what its components report. Hooks
// append "label.hook" strings to g_log, and a test compares the whole list or counts entries in
// it. The log is shared by all tests here, so a test that has already caused hooks clears it just
// before the step it wants to judge. The fixture tests start with an empty log; the WorldLifetime
// tests build their own worlds and check handles, the current world and statics instead.
std::vector<std::string> g_log;

// Logs each hook under the label held at the moment the hook runs, so a label changed between two
// hooks shows which of them ran before the change.
struct Recorder : Component {
    std::string label = "r";
    ObjectRef disableOnFrame;  // switches this object's Recorder off when its own frame runs
    int frames = 0;
    void onCreate() override { g_log.push_back(label + ".create"); }
    void onEnable() override { g_log.push_back(label + ".enable"); }
    void onStart() override { g_log.push_back(label + ".start"); }
    // Logs its own entry before switching the target off, so that entry is there even when the
    // target is its own object. An empty or dead handle gives null, and then the frame is only
    // counted and logged.
    void onFrame() override {
        ++frames;
        g_log.push_back(label + ".frame");
        if (GameObject* o = disableOnFrame.get())
            if (auto* r = o->get<Recorder>()) r->setEnabled(false);
    }
    void onDisable() override { g_log.push_back(label + ".disable"); }
    void onDestroy() override { g_log.push_back(label + ".destroy"); }
};
// The scene JSON in the load test finds the type and its label by these strings, so renaming one
// here means renaming it there.
ENG_COMPONENT(Recorder) {
    t.field("label", &Recorder::label);
    t.field("disableOnFrame", &Recorder::disableOnFrame);
}

// The label is set only after add returns, so any hook that runs inside add logs under the default
// "r".
Recorder* addRecorder(GameObject* o, const std::string& label) {
    auto* r = o->add<Recorder>();
    r->label = label;
    return r;
}

// Builds the objects between beginSceneLoad and finishSceneLoad, which is handed the roots. Each
// content problem becomes a test failure, but not a fatal one, so the roots are still returned and
// the test goes on.
std::vector<GameObject*> loadObjects(World& w, const char* json) {
    std::vector<ContentProblem> problems;
    w.beginSceneLoad();
    auto roots = SceneManager::of(w).buildObjects(nlohmann::json::parse(json), "test", problems);
    w.finishSceneLoad(roots);
    for (auto& p : problems) ADD_FAILURE() << p.text();
    return roots;
}

// Each test gets a fresh World, but g_log outlives the fixture and has to be emptied by hand.
struct LifecycleTest : ::testing::Test {
    World world;
    void SetUp() override { g_log.clear(); }
    // The step is fixed, so delays can be counted in frames: 30 frames are half a second at time
    // scale 1.
    void frame() { world.frame(1.0 / 60); }
};
}  // namespace

TEST_F(LifecycleTest, SceneLoadCreatesAndEnablesEveryObjectBeforeAnyStart) {
    loadObjects(world, R"([
        {"name": "A", "components": [{"type": "Recorder", "fields": {"label": "a"}}],
         "children": [{"name": "B", "components": [{"type": "Recorder", "fields": {"label": "b"}}]}]},
        {"name": "C", "components": [{"type": "Recorder", "enabled": false, "fields": {"label": "c"}}]}
    ])");
    // Create runs even for the disabled component; start waits for the first frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable", "c.create"}));
    g_log.clear();
    frame();
    // Both starts come before the first frame hook. The disabled "c" gets neither.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.start", "b.start", "a.frame", "b.frame"}));
}

TEST_F(LifecycleTest, SpawnRunsCreateAndEnableInsideTheCallAndStartNextFrame) {
    GameObject* t = world.createTemplateObject("Bullet");
    addRecorder(t, "t");
    EXPECT_TRUE(g_log.empty()) << "a template gets no hooks";
    GameObject* copy = world.spawn(*t, Vec3{1, 2, 3}, Quat::identity());
    EXPECT_EQ(copy->name(), "Bullet(Clone)");
    EXPECT_EQ(copy->transform().position(), (Vec3{1, 2, 3}));
    // The entries read "t" and not the default "r": the template's fields were already on the copy
    // when its create ran.
    EXPECT_EQ(g_log, (std::vector<std::string>{"t.create", "t.enable"}));
    // The caller can still set fields before the copy's start.
    copy->get<Recorder>()->label = "copy";
    g_log.clear();
    frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"copy.start", "copy.frame"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnLateActivationWithCreateEnableThenStart) {
    GameObject* o = world.createObject("Late");
    // Switched off before the component is added, so that create has to wait for the activation.
    o->setActive(false);
    addRecorder(o, "late");
    frame();
    EXPECT_TRUE(g_log.empty());
    o->setActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.create", "late.enable"}));
    g_log.clear();
    frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.start", "late.frame"}));
    // Create is once; a second activation only enables.
    o->setActive(false);
    o->setActive(true);
    // The log was last cleared before the first start, so this covers both that frame and the
    // second activation.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "late.create"), 0);
}

TEST_F(LifecycleTest, EnableAndDisableHooksRunOnlyOnRealChanges) {
    GameObject* o = world.createObject("O");
    Recorder* r = addRecorder(o, "r");
    g_log.clear();
    r->setEnabled(true);  // already enabled
    EXPECT_TRUE(g_log.empty());
    r->setEnabled(false);
    r->setEnabled(false);
    // Two calls to switch off leave one entry: the second changes nothing.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.disable"}));
    g_log.clear();
    // Disabled component on an object switched off and on: no hooks at all.
    o->setActive(false);
    o->setActive(true);
    EXPECT_TRUE(g_log.empty());
    r->setEnabled(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.enable"}));
}

TEST_F(LifecycleTest, ComponentDisabledEarlierInAPassGetsNoHook) {
    GameObject* a = world.createObject("A");
    GameObject* b = world.createObject("B");
    Recorder* ra = addRecorder(a, "a");
    addRecorder(b, "b");
    // "A" was created first and its frame hook runs first, so "b" is switched off in the same pass
    // before its turn comes.
    ra->disableOnFrame = b->ref();
    frame();
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "b.frame"), 0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a.frame"), 1);
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndHandlesTestFalseAfter) {
    GameObject* o = world.createObject("Doomed");
    Recorder* r = addRecorder(o, "d");
    frame();
    ObjectRef handle = o->ref();
    Ref<Recorder> compHandle(r);
    world.destroy(o);
    // Still readable until the frame ends, but its hooks stop at once.
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->name(), "Doomed");
    g_log.clear();
    frame();
    // No "d.frame" here: the component had been running, yet the frame that removes it gives it
    // only the two closing hooks.
    EXPECT_EQ(g_log, (std::vector<std::string>{"d.disable", "d.destroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(compHandle);
    EXPECT_EQ(world.find("Doomed"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestructionRunsOnScaledTime) {
    GameObject* o = world.createObject("Later");
    ObjectRef h = o->ref();
    world.destroy(o, 0.5f);
    // 29 frames are about 0.483 s, just short of the 0.5 s delay.
    for (int i = 0; i < 29; ++i) frame();
    EXPECT_TRUE(h);
    world.clock().timeScale = 0;
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_TRUE(h) << "no scaled time passes at scale 0";
    world.clock().timeScale = 1;
    // Two frames, not one: the 30th lands right on 0.5 s, where rounding could tip either way,
    // while the 31st is clearly past it at about 0.517 s.
    frame();
    frame();
    EXPECT_FALSE(h);
}

// The component asks for its object's destruction from inside its own create, through the current
// world, which here is the fixture's.
TEST_F(LifecycleTest, DestroyDuringCreateStopsTheObjectBeforeItsStart) {
    struct SelfDestruct : Component {
        void onCreate() override { eng::world().destroy(&object()); }
        void onStart() override { g_log.push_back("started"); }
    };
    GameObject* o = world.createObject("Singleton");
    o->add<SelfDestruct>();
    frame();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(LifecycleTest, LookupsSeeOnlyActiveObjectsButAllCamerasIncludesDisabled) {
    GameObject* parent = world.createObject("Group");
    GameObject* child = world.createObject("Soldier", parent);
    child->setTag("EnemyRoot");
    GameObject* other = world.createObject("Soldier2");
    other->setTag("EnemyRoot");
    Recorder* r = addRecorder(other, "x");
    EXPECT_EQ(world.countWithTag("EnemyRoot"), 2);
    // Only the parent is switched off, yet the child drops out of the name and tag lookups with
    // it, and the count goes from 2 to 1.
    parent->setActive(false);
    EXPECT_EQ(world.find("Soldier"), nullptr);
    EXPECT_EQ(world.countWithTag("EnemyRoot"), 1);
    EXPECT_EQ(world.findWithTag("EnemyRoot"), other);
    EXPECT_EQ(world.findComponents<Recorder>().size(), 1u);
    other->setActive(false);
    EXPECT_EQ(world.findComponent<Recorder>(), nullptr);
    r->setEnabled(false);
    // The "all of a type, enabled or not" lookup still lists it, in a stable order.
    EXPECT_EQ(world.findComponents<Recorder>(true).size(), 1u);
    // Renamed and retagged objects are found under their new names.
    parent->setActive(true);
    child->setName("Commander");
    child->setTag("Player");
    EXPECT_EQ(world.find("Commander"), child);
    EXPECT_EQ(world.findWithTag("Player"), child);
    // A path names the parent first. It resolves only because "Group" was switched on again above.
    EXPECT_EQ(world.find("Group/Commander"), child);
}

TEST_F(LifecycleTest, TemplatesAreLiveAndCopiesRemapInnerReferences) {
    GameObject* t = world.createObject("Body");
    GameObject* inner = world.createObject("Bone", t);
    Recorder* r = addRecorder(t, "tmpl");
    r->disableOnFrame = ObjectRef();  // set below
    world.makeTemplate(t);
    EXPECT_EQ(world.find("Body"), nullptr) << "templates are not in the scene";
    // A field written on the template before spawning reaches the copy.
    r->label = "anim3";
    // Points at the template's own child, so a plain copy of the handle would leave the spawned
    // object referring into the template.
    r->disableOnFrame = inner->ref();
    GameObject* copy = world.spawn(*t);
    Recorder* cr = copy->get<Recorder>();
    EXPECT_EQ(cr->label, "anim3");
    // A reference inside the copied tree points at the copy's own child.
    ASSERT_TRUE(cr->disableOnFrame);
    EXPECT_EQ(cr->disableOnFrame.get(), copy->child(0));
    EXPECT_NE(cr->disableOnFrame.get(), inner);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneUnload) {
    GameObject* keep = world.createObject("Music");
    world.keepAcrossLoads(keep);
    GameObject* gone = world.createObject("Level");
    addRecorder(gone, "lvl");
    ObjectRef k = keep->ref(), g = gone->ref();
    g_log.clear();
    // No frame is run after this: the hooks have been logged and the handle is dead by the time
    // the call returns.
    world.unloadScene();
    EXPECT_TRUE(k);
    EXPECT_FALSE(g);
    EXPECT_EQ(g_log, (std::vector<std::string>{"lvl.disable", "lvl.destroy"}));
}

TEST_F(LifecycleTest, SendCallsEveryReceiverAndNeedsNone) {
    struct Receiver : Component {
        int hits = 0;
        float last = 0;
        void ApplyDamage(float d) {
            ++hits;
            last = d;
        }
    };
    // A function-local static registers the type once per process, even when the test is repeated
    // in one run.
    static bool registered = registerComponentType<Receiver>(
        "TestReceiver", [](TypeBuilder<Receiver>& t) { t.method("ApplyDamage", &Receiver::ApplyDamage); });
    (void)registered;
    GameObject* o = world.createObject("Prisoner");
    auto* a = o->add<Receiver>();
    auto* b = o->add<Receiver>();
    // send returns how many receivers it called, so a name nobody has gives 0 and is no error.
    EXPECT_EQ(o->send("ApplyDamage", Value(2.5f)), 2);
    EXPECT_EQ(a->hits + b->hits, 2);
    // The sum of hits does not tell who was hit; this shows that the second component was reached
    // too.
    EXPECT_FLOAT_EQ(b->last, 2.5f);
    EXPECT_EQ(o->send("NobodyHasThis"), 0);
}

TEST(WorldLifetime, DestroyingAWorldThatIsNotCurrentLeavesTheCurrentOne) {
    auto first = std::make_unique<World>();
    auto second = std::make_unique<World>();  // now current
    first.reset();
    ASSERT_EQ(World::current(), second.get());
    GameObject* o = second->createObject("Still here");
    // The free find goes through the current world, so it also shows that "second" still serves
    // lookups.
    EXPECT_EQ(find("Still here"), o);
    second.reset();
    EXPECT_EQ(World::current(), nullptr);
}

TEST(WorldLifetime, AHandleResolvesOnlyInTheWorldThatMadeIt) {
    auto game = std::make_unique<World>();
    GameObject* mine = game->createObject("Mine");
    Recorder* rec = mine->add<Recorder>();
    const ObjectRef object = mine->ref();
    const Ref<Recorder> component(rec);
    {
        World scratch;  // current now, with its own objects in the very same slots
        GameObject* other = scratch.createObject("Other");
        Recorder* otherRec = other->add<Recorder>();
        // These asserts set up the hard case: index and generation match in both worlds, so only
        // the world itself can tell the handles apart.
        ASSERT_EQ(other->ref().index(), object.index());
        ASSERT_EQ(other->ref().generation(), object.generation());
        ASSERT_EQ(Ref<Recorder>(otherRec).index(), component.index());
        EXPECT_EQ(object.get(), mine);
        EXPECT_EQ(component.get(), rec);
        EXPECT_FALSE(object == other->ref());
        EXPECT_FALSE(component == Ref<Recorder>(otherRec));
    }
    // With the scratch world gone, the world that was current before it is current again.
    EXPECT_EQ(World::current(), game.get());
    EXPECT_EQ(object.get(), mine);
    game.reset();
    World next;  // a later world reuses the slots, never the id
    GameObject* reused = next.createObject("Reused");
    reused->add<Recorder>();
    // The slot is occupied again at the same index, so the old handles must read false because of
    // their world, not because the slot is empty.
    ASSERT_EQ(reused->ref().index(), object.index());
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
}

int gRunValue = 0;
// Registered during static initialisation, before any test runs. The bool exists only to give the
// call a place at namespace scope.
[[maybe_unused]] const bool gRunValueReset = registerStaticReset([] { gRunValue = 0; });

TEST(WorldLifetime, StaticsResetOnAFreshRunNotWithEveryWorld) {
    World game;
    // Any value but 0 will do, since 0 is what the reset writes.
    gRunValue = 7;
    { World scratch; }
    auto another = std::make_unique<World>();
    another.reset();
    EXPECT_EQ(gRunValue, 7) << "constructing a world must leave the running game's statics alone";
    runStaticResets();
    EXPECT_EQ(gRunValue, 0);
}
