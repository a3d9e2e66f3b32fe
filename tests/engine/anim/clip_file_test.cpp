// Clip files: loaded by name from the content folder, checked, and reported clearly when broken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/animation.h"
#include "engine/anim/clip_library.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "engine/log/log.h"

using namespace eng;
using namespace eng::anim;
namespace fs = std::filesystem;

namespace {
// Gives each test a small content folder of its own under the system's temporary folder. The
// test's name is part of the path, so tests of this fixture do not overwrite each other's clips.
struct ClipFileTest : ::testing::Test {
    World world;
    log::Capture logs;
    fs::path root;
    void SetUp() override {
        log::setEchoToStderr(false);
        root = fs::temp_directory_path() /
               ("clips_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "clips");
        write("build_order.json", R"({"scenes": []})");
        // findClip takes only a name, so this root decides which clips folder it reads. checkClips
        // is given its root explicitly and does not depend on this call.
        SceneManager::of(world).setContentRoot(root.string());
    }
    void TearDown() override {
        log::setEchoToStderr(true);
        fs::remove_all(root);
    }
    // The path is relative to the content root, and its folder must already exist, because a file
    // stream creates no directories. The temporary stream closes at the end of the statement, so
    // the text is on disk before the next call reads it.
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
};
}  // namespace

TEST_F(ClipFileTest, AClipLoadsByNameAndDrivesThePlayer) {
    write("clips/DoorOpening.json", R"({"name": "DoorOpening", "length": 2, "wrap": "clamp",
        "tracks": [{"path": "Hinge", "property": "rotation",
                    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 90, 0]}]}]})");
    auto clip = findClip("DoorOpening");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->wrap, WrapMode::Clamp);
    EXPECT_FLOAT_EQ(clip->length, 2);
    EXPECT_EQ(findClip("DoorOpening"), clip) << "loaded once";

    GameObject* door = world.createObject("Door");
    // The door stays inactive while the component is filled in. Activating it afterwards means
    // that the default clip starts with its clip list complete.
    door->setActive(false);
    // The name and the parent both matter: the clip's track finds its target by the path "Hinge"
    // below the object that holds the player.
    GameObject* hinge = world.createObject("Hinge", door);
    auto* a = door->add<Animation>();
    a->clips = {"DoorOpening"};
    a->defaultClip = "DoorOpening";
    door->setActive(true);
    // 200 frames are about 3.3 s, well past the 2 s clip, so the 90 degrees read below is the held
    // last key and not a value passed on the way.
    for (int i = 0; i < 200; ++i) world.frame(1.0 / 60);
    EXPECT_TRUE(a->isPlaying("DoorOpening")) << "hold-last-frame keeps playing";
    EXPECT_NEAR(hinge->transform().localEulerAngles().y, 90, 1e-2f);
    EXPECT_TRUE(checkClips(root.string()).empty());
}

TEST_F(ClipFileTest, BrokenClipsGiveOneErrorNamingTheFileAndField) {
    // The name is both the file stem and the name asked for. A null text means that no file is
    // written, and expected is the part of the message that gives the file, the field and the
    // reason.
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    } cases[] = {
        {"NoLength", R"({"name": "NoLength"})", "clips/NoLength.json: length: is missing"},
        {"BadWrap", R"({"name": "BadWrap", "length": 1, "wrap": "pingpong"})", "clips/BadWrap.json: wrap: must be"},
        {"BadKey", R"({"name": "BadKey", "length": 1, "tracks": [{"property": "position",
            "keys": [{"time": 0, "value": [0,0,0]}, {"time": "late", "value": [1,0,0]}]}]})",
         "clips/BadKey.json: tracks[0].keys[1].time: expected a number"},
        {"Unordered", R"({"name": "Unordered", "length": 1, "tracks": [{"property": "scale",
            "keys": [{"time": 0.5, "value": [1,1,1]}, {"time": 0.2, "value": [2,2,2]}]}]})",
         "clips/Unordered.json: tracks[0].keys[1].time: keys must come in time order"},
        {"BadProperty", R"({"name": "BadProperty", "length": 1, "tracks": [{"property": "colour", "keys": []}]})",
         "clips/BadProperty.json: tracks[0].property: must be"},
        {"NotJson", "{ \"name\": ", "clips/NotJson.json: is not valid JSON"},
        {"Renamed", R"({"name": "Other", "length": 1})", "clips/Renamed.json: name: \"Other\" does not match"},
        {"Missing", nullptr, "clips/Missing.json: cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Of the eight cases one has no text, which leaves seven files on disk for the content
        // check below, each counted once.
        if (c.text) write(std::string("clips/") + c.name + ".json", c.text);
        // Cleared for each case so that the single line expected below belongs to this clip alone,
        // even though the name is asked for twice.
        logs.clear();
        EXPECT_EQ(findClip(c.name), nullptr);
        EXPECT_EQ(findClip(c.name), nullptr);
        ASSERT_EQ(logs.lines().size(), 1u) << "reported once";
        EXPECT_EQ(logs.lines()[0].level, LogLevel::Error);
        EXPECT_NE(logs.lines()[0].text.find(c.expected), std::string::npos) << logs.lines()[0].text;
    }
    // The content check sees every broken file on disk (all but the missing one).
    EXPECT_EQ(checkClips(root.string()).size(), 7u);

    // A player holding a broken clip lacks it and plays nothing, without failing.
    GameObject* o = world.createObject("Rig");
    auto* a = o->add<Animation>();
    a->clips = {"BadWrap"};
    EXPECT_FALSE(a->hasClip("BadWrap"));
    EXPECT_FALSE(a->play("BadWrap"));
    world.frame(1.0 / 60);
}

TEST_F(ClipFileTest, ClipNamesCannotLeaveTheClipsFolder) {
    // The file exists, has a length, and its name equals the name asked for. A null result
    // therefore has to come from the check on the name, not from a missing file or a mismatch.
    write("secret.json", R"({"name": "../secret", "length": 1})");
    EXPECT_EQ(findClip("../secret"), nullptr);
    EXPECT_TRUE(logs.contains("is not a plain name"));
}

TEST(GameClips, EveryClipFileOfTheGameIsSound) {
    World world;
    // Runs over the game's real content, and each problem becomes a failure of its own, so one run
    // lists them all.
    for (const std::string& problem : checkClips(SNIPER_SOURCE_DIR "/content")) ADD_FAILURE() << problem;
}
