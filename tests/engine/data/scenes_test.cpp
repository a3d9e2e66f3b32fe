// Scene files, loads at the end of the frame (first request wins), asynchronous loads with
// held activation, and the content check naming file, object path and field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/data/scenes.h"
#include "engine/log/log.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
// Most of these tests write a small content folder into a temporary directory, point the world's
// SceneManager at it, and look at what loading or checking does to the objects in the world.
// Marker gives scene JSON something to fill: a number, an object reference, a component reference,
// a template and a list. Requests made with load and loadAsync need frame() before they take
// effect, while loadNow has switched the scene when it returns. A test may rewrite files after
// SetUp, but a changed build_order.json counts only after setContentRoot is called again. The
// GameContent tests run the same check on folders of the source tree.
struct Marker : Component {
    int value = 0;
    ObjectRef target;
    Ref<Marker> peer;
    TemplateRef spawnThis;
    std::vector<int> list;
};
// These strings are the keys that scene files use under "fields", and the content check reports
// them behind the type's name, as in "Marker.value". A key that is not registered here is reported
// as "no field".
ENG_COMPONENT(Marker) {
    t.field("value", &Marker::value);
    t.field("target", &Marker::target);
    t.field("peer", &Marker::peer);
    t.field("spawnThis", &Marker::spawnThis);
    t.field("list", &Marker::list);
}

struct Content : ::testing::Test {
    fs::path root;
    World world;
    SceneManager* sm = nullptr;
    void SetUp() override {
        // The process id and the test's name keep the folder apart from those of other tests, so
        // test processes running side by side do not delete each other's files.
        root = fs::temp_directory_path() / ("content_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that broke off before TearDown can leave a folder under the same name, and its
        // files would count as content here.
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "templates");
        // The order in this list gives the scenes their indexes, counted from 0: A is 0, B is 1, C
        // is 2.
        write("build_order.json", R"({"scenes": ["A", "B", "C"]})");
        write("scenes/A.json", R"({"name": "A", "objects": [{"name": "InA"}]})");
        write("scenes/B.json", R"({"name": "B", "objects": [{"name": "InB"}]})");
        write("scenes/C.json", R"({"name": "C", "objects": [{"name": "InC"}]})");
        write("templates/Crate.json", R"({"name": "Crate", "components": [{"type": "Marker", "fields": {"value": 4}}]})");
        sm = &SceneManager::of(world);
        std::string err;
        // This has to follow the writes, because it reads build_order.json. A fatal failure here
        // makes gtest skip the test's body, so no test runs on content that was refused.
        ASSERT_TRUE(sm->setContentRoot(root.string(), &err)) << err;
        log::setEchoToStderr(false);
    }
    void TearDown() override {
        log::setEchoToStderr(true);
        fs::remove_all(root);
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and the
    // next call can read it whole. A stream creates no folders: the parent folder must exist
    // first.
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    void frame() { world.frame(1.0 / 60); }
};
}  // namespace

TEST_F(Content, TheFirstSceneRequestOfAFrameWinsAndTheSwitchWaitsForTheFrameEnd) {
    ASSERT_TRUE(sm->loadNow("A"));
    // Both requests fall into the same frame, before the switch that the first one asked for has
    // happened.
    sm->load("B");
    sm->load("C");
    EXPECT_NE(world.find("InA"), nullptr) << "the current scene stays until the frame ends";
    frame();
    EXPECT_EQ(sm->currentName(), "B");
    EXPECT_EQ(world.find("InA"), nullptr);
    EXPECT_NE(world.find("InB"), nullptr);
    // B has index 1, so this asks for index 2, which is C. The earlier switch is finished, so a
    // new request is accepted.
    sm->load(sm->currentIndex() + 1);
    frame();
    EXPECT_EQ(sm->currentName(), "C");
}

TEST_F(Content, AMissingSceneKeepsTheCurrentOne) {
    ASSERT_TRUE(sm->loadNow("A"));
    sm->load("Nowhere");
    // The failed request shows its effect only here: if the old scene were cleared before the new
    // one was found, InA would be gone after this frame.
    frame();
    EXPECT_EQ(sm->currentName(), "A");
    EXPECT_NE(world.find("InA"), nullptr);
}

TEST_F(Content, AsyncLoadsReportProgressAndCanHoldActivationAtNinetyPercent) {
    ASSERT_TRUE(sm->loadNow("A"));
    auto op = sm->loadAsync("B");
    // The hold is set before the first frame runs, so no frame can activate B before the test
    // allows it.
    op->allowActivation = false;
    std::vector<float> seen;
    for (int i = 0; i < 10; ++i) {
        frame();
        seen.push_back(op->progress());
    }
    EXPECT_LT(seen.front(), 0.9f) << "progress is reported over several frames";
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(sm->currentName(), "A");
    // Lifting the hold is enough, with no second request. One frame then takes progress from 0.9
    // to 1.0 and makes B the current scene.
    op->allowActivation = true;
    frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(sm->currentName(), "B");
}

TEST_F(Content, FieldsResolveReferencesByPathTemplatesAndLists) {
    // This replaces the file that SetUp wrote, and loadNow picks up the new text without another
    // setContentRoot. HealthBar carries a Marker with no fields so that "peer" has a component to
    // point at.
    write("scenes/A.json", R"({"name": "A", "objects": [
        {"name": "Canvas", "children": [{"name": "HealthBar", "components": [{"type": "Marker"}]}]},
        {"name": "User", "components": [{"type": "Marker", "fields": {
            "value": 7, "target": "Canvas/HealthBar", "peer": "Canvas/HealthBar", "spawnThis": "Crate",
            "list": [1, 2, 3]}}]},
        {"template": "Crate", "name": "PlacedCrate", "position": [1, 2, 3],
         "override": [{"component": "Marker", "fields": {"value": 9}}]}
    ]})");
    ASSERT_TRUE(sm->loadNow("A"));
    Marker* m = world.find("User")->get<Marker>();
    EXPECT_EQ(m->value, 7);
    // The same path text resolves by the type of the field: an ObjectRef gets the object at
    // Canvas/HealthBar, and a Ref<Marker> gets the Marker on that object.
    EXPECT_EQ(m->target.get(), world.find("HealthBar"));
    EXPECT_EQ(m->peer.get(), world.find("HealthBar")->get<Marker>());
    ASSERT_TRUE(m->spawnThis);
    EXPECT_EQ(m->spawnThis.name(), "Crate");
    EXPECT_EQ(m->list, (std::vector<int>{1, 2, 3}));
    GameObject* placed = world.find("PlacedCrate");
    ASSERT_NE(placed, nullptr);
    // The template's value of 4 is applied first and the override's 9 replaces it on this
    // instance.
    EXPECT_EQ(placed->get<Marker>()->value, 9);
    EXPECT_EQ(m->spawnThis->get<Marker>()->value, 4) << "an override changes the instance, not the template";
    GameObject* copy = spawn(m->spawnThis, Vec3{}, Quat::identity());
    // A spawned copy takes the template's name with a suffix, while the placed instance above took
    // the name from its scene entry.
    EXPECT_EQ(copy->name(), "Crate(Clone)");
}

TEST_F(Content, TheContentCheckNamesFileObjectPathAndField) {
    write("scenes/B.json", R"({"name": "B", "objects": [
        {"name": "Root", "children": [{"name": "Child", "components": [
            {"type": "Marker", "fields": {"value": "seven", "target": "No/Such", "nofield": 1}},
            {"type": "Unknown"}]}]},
        {"template": "Missing"}
    ]})");
    write("scenes/C.json", "{broken");
    auto problems = sm->checkAll();
    // File, path and field must match in full, but the message only in part, so its wording can
    // change around the words looked for.
    auto has = [&](const std::string& file, const std::string& path, const std::string& field, const std::string& msg) {
        for (auto& p : problems)
            if (p.file == file && p.objectPath == path && p.field == field && p.message.find(msg) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has("scenes/B.json", "Root/Child", "Marker.value", "whole number"));
    EXPECT_TRUE(has("scenes/B.json", "Root/Child", "Marker.target", "No/Such"));
    EXPECT_TRUE(has("scenes/B.json", "Root/Child", "Marker.nofield", "no field"));
    EXPECT_TRUE(has("scenes/B.json", "Root/Child", "", "unknown component type \"Unknown\""));
    // The entry has no name of its own, so the problem is reported under the name of the template
    // it asks for.
    EXPECT_TRUE(has("scenes/B.json", "Missing", "", "no template"));
    EXPECT_TRUE(has("scenes/C.json", "", "", "not valid JSON"));
    // Four faults on Child, one missing template and one unreadable file make six. The exact count
    // also shows that none is reported twice and that A, which has no fault, adds nothing.
    EXPECT_EQ(problems.size(), 6u);
    for (auto& p : problems) EXPECT_FALSE(p.text().empty());
}

int gMissionValue = 0;
// The variable exists so that the registration runs during static initialisation, before any test
// starts. Its value is never read, hence the attribute.
[[maybe_unused]] const bool gMissionValueReset = registerStaticReset([] { gMissionValue = 0; });

TEST_F(Content, TheContentCheckLeavesTheRunningSceneAndItsStaticsAlone) {
    write("scenes/A.json", R"({"name": "A", "objects": [{"name": "Keeper", "components": [{"type": "Marker"}]}]})");
    ASSERT_TRUE(sm->loadNow("A"));
    GameObject* keeper = world.find("Keeper");
    ASSERT_NE(keeper, nullptr);
    // Both handles are taken before the check. Had the check destroyed the scene and built it
    // anew, they would no longer lead to the same object and component.
    const ObjectRef handle = keeper->ref();
    const Ref<Marker> marker(keeper->get<Marker>());
    // The registered reset writes 0, so a value other than 0 reveals whether the check ran the
    // static resets.
    gMissionValue = 3;
    for (auto& p : sm->checkAll()) ADD_FAILURE() << p.text();
    EXPECT_EQ(World::current(), &world);
    EXPECT_EQ(handle.get(), keeper);
    EXPECT_EQ(marker.get(), keeper->get<Marker>());
    EXPECT_EQ(gMissionValue, 3);
    EXPECT_EQ(sm->currentName(), "A");
}

TEST(GameContent, EverySceneAndTemplateOfTheGamePassesTheCheck) {
    World w;
    SceneManager& sm = SceneManager::of(w);
    std::string err;
    ASSERT_TRUE(sm.setContentRoot(SNIPER_SOURCE_DIR "/content", &err)) << err;
    // ADD_FAILURE does not stop the test, so one run lists all the problems instead of the first
    // alone.
    for (auto& p : sm.checkAll()) ADD_FAILURE() << p.text();
}

TEST(GameContent, TheCheckFlagsEveryBindingThatReachesNoMethod) {
    World w;
    SceneManager& sm = SceneManager::of(w);
    std::string err;
    ASSERT_TRUE(sm.setContentRoot(SNIPER_SOURCE_DIR "/tests/content/unbound_binding", &err)) << err;
    std::vector<std::string> seen;
    for (auto& p : sm.checkAll()) seen.push_back(p.text());
    // Sorting keeps the expectation independent of the order in which the check walks the content.
    std::sort(seen.begin(), seen.end());
    // The slider's binding names a type the target lacks; the close button's method is on nothing
    // there. The working button beside them is not flagged.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "scenes/Menu.json: Canvas/CloseButton: Button.onClick: binding calls ClosePanel but nothing on "
                        "Canvas/Panel has that method",
                        "scenes/Menu.json: Canvas/Volume: Slider.onValueChanged: binding calls Toggle.SetIsOn but "
                        "Canvas/Panel has no Toggle"}));
}

TEST_F(Content, ASceneMayLiveInAFileOfAnotherNameAndFilesMustDifferBeyondCase) {
    // A plain string names a scene stored under that name, and an object names its file
    // separately. Scene "a" needs this, since a.json and A.json would be one file where case does
    // not count.
    write("build_order.json", R"({"scenes": ["A", {"name": "a", "file": "LowerA.json"}, "B", "C"]})");
    write("scenes/LowerA.json", R"({"name": "a", "objects": [{"name": "InLowerA"}]})");
    std::string err;
    ASSERT_TRUE(sm->setContentRoot(root.string(), &err)) << err;
    ASSERT_TRUE(sm->loadNow("a"));
    EXPECT_NE(world.find("InLowerA"), nullptr);
    // Scene names do distinguish case: "a" is the second entry, index 1, and not "A" at index 0.
    EXPECT_EQ(sm->currentIndex(), 1);
    for (auto& p : sm->checkAll()) ADD_FAILURE() << p.text();

    write("scenes/b.json", R"({"name": "b"})");    // collides with B.json where case does not count
    write("scenes/Stray.json", R"({"name": "Stray"})");  // a scene file of no listed scene
    std::vector<std::string> seen;
    for (auto& p : sm->checkAll()) seen.push_back(p.text());
    std::sort(seen.begin(), seen.end());
    // b.json is reported twice, for the clash with B.json and for being unlisted. Capital S sorts
    // before small b, so Stray comes first.
    EXPECT_EQ(seen, (std::vector<std::string>{"scenes/Stray.json: is no scene of build_order.json",
                                              "scenes/b.json: differs only in case from scenes/B.json",
                                              "scenes/b.json: is no scene of build_order.json"}));

    // Three entries that must be refused: one without a file, one whose path leaves the scenes
    // folder, and one that is not a .json file.
    for (const char* bad : {R"({"scenes": [{"name": "a"}]})", R"({"scenes": [{"name": "a", "file": "../x.json"}]})",
                            R"({"scenes": [{"name": "a", "file": "x.txt"}]})"}) {
        write("build_order.json", bad);
        EXPECT_FALSE(sm->setContentRoot(root.string(), &err)) << bad;
    }
}

TEST_F(Content, ScenesOfAFurtherFolderAreFoundByNameOnly) {
    fs::create_directories(root / "extra");
    write("extra/Practice.json", R"({"name": "Practice", "objects": [{"name": "Target"}]})");
    // This scene shares its name with a listed one but holds a different object, so the object
    // found after loading tells which file was used.
    write("extra/A.json", R"({"name": "A", "objects": [{"name": "NotTheGamesA"}]})");
    EXPECT_FALSE(sm->loadNow("Practice"));
    sm->addSceneFolder((root / "extra").string());
    ASSERT_TRUE(sm->loadNow("Practice"));
    EXPECT_NE(world.find("Target"), nullptr);
    ASSERT_TRUE(sm->loadNow("A"));
    EXPECT_NE(world.find("InA"), nullptr) << "the content's own scene wins";
}

TEST_F(Content, AnObjectMarkedAsItsOwnRootStopsTheRootInsideAGroupAndKeepsTheMarkInCopies) {
    // The mark stands in the template only. GuardA's scene entry does not repeat it, so GuardA
    // must inherit it.
    write("templates/Guard.json", R"({"name": "Guard", "root": true, "children": [{"name": "Head"}]})");
    write("scenes/A.json", R"({"name": "A", "objects": [
        {"name": "Group", "children": [
            {"template": "Guard", "name": "GuardA"},
            {"name": "Barrel", "root": true, "children": [{"name": "Drum"}]},
            {"name": "Loose", "children": [{"name": "Leaf"}]}]}
    ]})");
    ASSERT_TRUE(sm->loadNow("A"));
    GameObject* group = world.find("Group");
    EXPECT_EQ(&world.find("Drum")->root(), world.find("Barrel"));
    EXPECT_EQ(&world.find("GuardA")->findChild("Head")->root(), world.find("GuardA")) << "the template's mark";
    // Leaf climbs through Loose to Group, as neither Leaf nor Loose is marked, whereas Drum stops
    // at Barrel.
    EXPECT_EQ(&world.find("Leaf")->root(), group) << "unmarked objects still reach the top";
    EXPECT_EQ(&group->root(), group);
    GameObject* copy = spawn(sm->templ("Guard"), Vec3{}, Quat::identity());
    // An object at the top is its own root even without the mark, as Group shows, so the copy is
    // asked for the mark itself.
    EXPECT_TRUE(copy->ownRoot());

    // Kept across a load, an object inside a group keeps the whole tree, its own root or not.
    world.keepAcrossLoads(world.find("Drum"));
    // Drum's root() is Barrel, yet keeping Drum passes over Barrel and sets the flag on Group at
    // the top.
    EXPECT_TRUE(group->persistent());
    EXPECT_FALSE(world.find("Barrel")->persistent());
}
