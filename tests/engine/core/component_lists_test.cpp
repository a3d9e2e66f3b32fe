// The indexes the frame runs on: hook passes over only the components whose type has the hook,
// per-type component lists kept up to date as components come and go, and world poses cached
// until the object or an ancestor moves or the object changes parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

using namespace eng;

namespace {
std::vector<std::string> g_calls;

struct Labelled : Component {
    std::string label;
};
struct FrameOnly : Labelled {
    void onFrame() override { g_calls.push_back(label + ".frame"); }
};
struct GuiOnly : Labelled {
    void onGui() override { g_calls.push_back(label + ".gui"); }
};
struct LateAndPhysics : Labelled {
    void onPhysicsStep() override { g_calls.push_back(label + ".step"); }
    void onLateFrame() override { g_calls.push_back(label + ".late"); }
};
// Inherits its parent type's hook without declaring it again.
struct DerivedFrame : FrameOnly {};
// Switches another component off from inside the frame pass.
struct Switcher : Labelled {
    Component* target = nullptr;
    void onFrame() override {
        g_calls.push_back(label + ".frame");
        if (target) target->setEnabled(false);
    }
};
// Never registered: the frame cannot know its hooks, so it runs every pass for it.
struct Unregistered : Labelled {
    void onLateFrame() override { g_calls.push_back(label + ".late"); }
};
ENG_COMPONENT(FrameOnly) {}
ENG_COMPONENT(GuiOnly) {}
ENG_COMPONENT(LateAndPhysics) {}
ENG_COMPONENT(DerivedFrame) { t.base<FrameOnly>(); }
ENG_COMPONENT(Switcher) {}

template <class T>
T* addLabelled(GameObject* o, const std::string& label) {
    T* c = o->add<T>();
    c->label = label;
    return c;
}

struct ComponentListsTest : ::testing::Test {
    World world;
    void SetUp() override { g_calls.clear(); }
    void frame() { world.frame(1.0 / 60); }
};

const char* kHookNames[] = {"step", "frame", "late", "gui"};
std::vector<std::string> hookNames(unsigned mask) {
    std::vector<std::string> out;
    for (int i = 0; i < hook::kPasses; ++i)
        if (mask & (1u << i)) out.push_back(kHookNames[i]);
    return out;
}
}  // namespace

TEST_F(ComponentListsTest, ATypeKnowsTheHooksItOverrides) {
    struct Case {
        const char* type;
        std::vector<std::string> hooks;
    };
    const Case cases[] = {
        {"FrameOnly", {"frame"}},
        {"GuiOnly", {"gui"}},
        {"LateAndPhysics", {"step", "late"}},
        {"DerivedFrame", {"frame"}},
        {"Switcher", {"frame"}},
    };
    for (const Case& c : cases) {
        const TypeInfo* t = TypeRegistry::instance().find(c.type);
        ASSERT_TRUE(t) << c.type;
        EXPECT_EQ(hookNames(t->hooks), c.hooks) << c.type;
    }
}

TEST_F(ComponentListsTest, PassesKeepCreationOrderAcrossTypesAndSkipComponentsSwitchedOffOnTheWay) {
    GameObject* a = world.createObject("A");
    GameObject* b = world.createObject("B");
    auto* sw = addLabelled<Switcher>(a, "sw");
    addLabelled<GuiOnly>(b, "g1");
    addLabelled<LateAndPhysics>(b, "lp");
    auto* victim = addLabelled<DerivedFrame>(b, "d");
    addLabelled<FrameOnly>(a, "f");
    addLabelled<Unregistered>(a, "u");
    frame();  // starts everyone; no hook before the first start pass
    g_calls.clear();
    frame();
    // Physics steps depend on accumulated time; compare the frame passes, which run once.
    std::vector<std::string> passes;
    for (auto& c : g_calls)
        if (c.find(".step") == std::string::npos) passes.push_back(c);
    EXPECT_EQ(passes, (std::vector<std::string>{"sw.frame", "d.frame", "f.frame", "lp.late", "u.late", "g1.gui"}));

    // Switched off during the frame pass, before its turn: it gets no frame hook.
    sw->target = victim;
    victim->setEnabled(true);
    g_calls.clear();
    frame();
    passes.clear();
    for (auto& c : g_calls)
        if (c.find(".frame") != std::string::npos) passes.push_back(c);
    EXPECT_EQ(passes, (std::vector<std::string>{"sw.frame", "f.frame"}));

    // Destroyed components leave the passes; a component added later joins at the end.
    sw->target = nullptr;
    world.destroy(b);
    frame();
    GameObject* c = world.createObject("C");
    addLabelled<FrameOnly>(c, "new");
    frame();
    g_calls.clear();
    frame();
    passes.clear();
    for (auto& x : g_calls)
        if (x.find(".frame") != std::string::npos) passes.push_back(x);
    EXPECT_EQ(passes, (std::vector<std::string>{"sw.frame", "f.frame", "new.frame"}));
}

TEST_F(ComponentListsTest, TypeListsFollowComponentsThatComeAndGo) {
    GameObject* a = world.createObject("A");
    GameObject* off = world.createObject("Off");
    addLabelled<FrameOnly>(a, "f1");
    EXPECT_EQ(world.findComponents<FrameOnly>().size(), 1u);  // the list exists from here on
    auto* d = addLabelled<DerivedFrame>(off, "d1");
    off->setActive(false);
    auto* f2 = addLabelled<FrameOnly>(a, "f2");
    addLabelled<GuiOnly>(a, "g");
    GameObject* templ = world.createTemplateObject("Templ");
    addLabelled<DerivedFrame>(templ, "t");

    auto labels = [](const std::vector<FrameOnly*>& v) {
        std::vector<std::string> out;
        for (auto* c : v) out.push_back(c->label);
        return out;
    };
    EXPECT_EQ(labels(world.findComponents<FrameOnly>()), (std::vector<std::string>{"f1", "f2"}));
    EXPECT_EQ(labels(world.findComponents<FrameOnly>(true)), (std::vector<std::string>{"f1", "d1", "f2"}))
        << "derived types count, inactive ones only when asked, templates never";
    EXPECT_EQ(world.findComponents<DerivedFrame>(true).size(), 1u);
    EXPECT_EQ(world.findComponent<DerivedFrame>(), nullptr);

    off->setActive(true);
    EXPECT_EQ(world.findComponent<DerivedFrame>(), d);
    f2->setEnabled(false);
    EXPECT_EQ(labels(world.findComponents<FrameOnly>()), (std::vector<std::string>{"f1", "d1", "f2"}))
        << "a disabled component on an active object is still found";
    world.destroy(f2);
    EXPECT_EQ(labels(world.findComponents<FrameOnly>()), (std::vector<std::string>{"f1", "d1"}))
        << "gone from lookups as soon as its destruction is asked for";
    frame();
    world.destroy(off);
    frame();
    EXPECT_EQ(labels(world.findComponents<FrameOnly>(true)), (std::vector<std::string>{"f1"}));
    GameObject* copy = world.spawn(*templ);
    EXPECT_EQ(labels(world.findComponents<FrameOnly>()), (std::vector<std::string>{"f1", "t"}));
    EXPECT_EQ(world.findComponent<DerivedFrame>(), copy->get<DerivedFrame>());
}

namespace {
void expectNear(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}
}  // namespace

TEST_F(ComponentListsTest, CachedWorldPosesFollowEveryMoveAndEveryNewParent) {
    GameObject* base = world.createObject("Base");
    GameObject* arm = world.createObject("Arm", base);
    GameObject* hand = world.createObject("Hand", arm);
    GameObject* other = world.createObject("Other");
    base->transform().setLocalPosition({10, 0, 0});
    arm->transform().setLocalPosition({0, 2, 0});
    hand->transform().setLocalPosition({0, 0, 1});
    expectNear(hand->transform().position(), {10, 2, 1}, "through two parents");

    // Moving, turning and scaling an ancestor after the pose was read moves the descendants.
    base->transform().setLocalPosition({20, 0, 0});
    expectNear(hand->transform().position(), {20, 2, 1}, "grandparent moved");
    base->transform().setLocalEulerAngles({0, 90, 0});
    expectNear(hand->transform().position(), Vec3{20, 0, 0} + Quat::euler({0, 90, 0}) * Vec3{0, 2, 1}, "grandparent turned");
    arm->transform().setLocalScale({2, 2, 2});
    expectNear(hand->transform().position(), Vec3{20, 0, 0} + Quat::euler({0, 90, 0}) * Vec3{0, 2, 2}, "parent scaled");
    expectNear(hand->transform().lossyScale(), {2, 2, 2}, "scale through the parent");

    // A new parent: the world pose is kept, and from then on the new parent carries it.
    other->transform().setPosition({-5, 0, 0});
    const Vec3 before = hand->transform().position();
    hand->setParent(other);
    expectNear(hand->transform().position(), before, "kept across the move");
    base->transform().setLocalPosition({100, 0, 0});
    expectNear(hand->transform().position(), before, "the old parent no longer moves it");
    other->transform().translate({0, 3, 0}, true);
    expectNear(hand->transform().position(), before + Vec3{0, 3, 0}, "the new parent does");

    // Without keeping the world pose, the local pose is taken under the new parent.
    hand->setParent(arm, false);
    expectNear(hand->transform().position(), arm->transform().transformPoint(hand->transform().localPosition()),
               "local pose under the new parent");
    hand->setParent(nullptr, false);
    expectNear(hand->transform().position(), hand->transform().localPosition(), "a root's pose is its local pose");

    // A copy placed under a parent follows it.
    GameObject* copy = world.spawn(*arm, {1, 1, 1}, Quat(), other);
    expectNear(copy->transform().position(), {1, 1, 1}, "spawned at the asked pose");
    other->transform().translate({0, 0, 5}, true);
    expectNear(copy->transform().position(), {1, 1, 6}, "and moves with its parent");
}
