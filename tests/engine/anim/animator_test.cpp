// The parameter animator: transitions on int, float, bool and trigger parameters, any-state and
// exit-time transitions, driving the animation player, restarts, and its scene data.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_library.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "engine/log/log.h"

using namespace eng;
using namespace eng::anim;

namespace {

// Makes a clip without tracks. The tests read only which clip is playing and when it ends, so
// name, length and wrap mode are enough.
AnimationClip still(const std::string& name, float length, WrapMode wrap = WrapMode::Loop) {
    AnimationClip c;
    c.name = name;
    c.length = length;
    c.wrap = wrap;
    return c;
}

// A helicopter: Hover -> Climb on AnimValue == 1, -> Dive on AnimValue == 2, back to Hover on 0;
// from anywhere to Crash on the Hit trigger; Crash -> Wreck when its clip ends.
const char* kHeli = R"([{
  "name": "Heli",
  "components": [
    {"type": "Animation", "fields": {"clips": ["HeliHover"], "defaultClip": "HeliHover"}},
    {"type": "Animator", "fields": {
      "parameters": [{"name": "AnimValue", "type": "int"}, {"name": "Hit", "type": "trigger"},
                     {"name": "Fuel", "type": "float", "default": 1}, {"name": "Gear", "type": "bool"}],
      "states": [{"name": "Hover", "clip": "HeliHover"}, {"name": "Climb", "clip": "HeliClimb", "speed": 2},
                 {"name": "Dive", "clip": "HeliDive"}, {"name": "Crash", "clip": "HeliCrash"},
                 {"name": "Wreck"}, {"name": "Landed"}],
      "transitions": [
        {"from": "Hover", "to": "Climb", "blend": 0.5, "conditions": [{"parameter": "AnimValue", "mode": "equals", "value": 1}]},
        {"from": "Hover", "to": "Dive", "blend": 0, "conditions": [{"parameter": "AnimValue", "mode": "equals", "value": 2}]},
        {"from": "Climb", "to": "Hover", "conditions": [{"parameter": "AnimValue", "mode": "equals", "value": 0}]},
        {"from": "Dive", "to": "Hover", "conditions": [{"parameter": "AnimValue", "mode": "less", "value": 1}]},
        {"from": "any", "to": "Crash", "blend": 0, "conditions": [{"parameter": "Hit", "mode": "true"}]},
        {"from": "any", "to": "Landed", "blend": 0, "conditions": [{"parameter": "Gear", "mode": "true"},
                                                                 {"parameter": "Fuel", "mode": "less", "value": 0.2}]},
        {"from": "Crash", "to": "Wreck"}
      ],
      "defaultState": "Hover"}}
  ]}])";

// Builds the Heli scene afresh for each test through the same scene loading calls that content
// uses, so the parsing of the animator's fields is exercised as well as its stepping. Both
// pointers are borrowed: the world owns the components, and a test that destroyed the object would
// leave them dangling.
struct AnimatorTest : ::testing::Test {
    World world;
    log::Capture logs;
    Animator* animator = nullptr;
    Animation* player = nullptr;
    void SetUp() override {
        log::setEchoToStderr(false);
        // The scene refers to clips by name only, so all four are registered before it is built.
        registerClip(still("HeliHover", 1));
        registerClip(still("HeliClimb", 1));
        registerClip(still("HeliDive", 1));
        // The one clip here that ends. Crash leaves for Wreck without any condition, just on the
        // end of its clip, so a looping clip would give that transition no end to wait for.
        registerClip(still("HeliCrash", 0.5f, WrapMode::Once));
        std::vector<ContentProblem> problems;
        world.beginSceneLoad();
        auto roots = SceneManager::of(world).buildObjects(nlohmann::json::parse(kHeli), "test", problems);
        world.finishSceneLoad(roots);
        // Any problem in the scene text fails the test here with its own message, before a later
        // state check can fail for a less obvious reason.
        for (auto& p : problems) ADD_FAILURE() << p.text();
        // This must stop the test, since the next lines index roots[0]. A fatal failure in SetUp
        // also keeps the test body from running with null pointers.
        ASSERT_EQ(roots.size(), 1u);
        animator = roots[0]->get<Animator>();
        player = roots[0]->get<Animation>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override { log::setEchoToStderr(true); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60);
    }
};

}  // namespace

// Walks Hover, Climb, Hover, Dive by changing one int. Parameter changes take effect when the
// world steps, so each change is followed by at least one frame before the state is read.
TEST_F(AnimatorTest, TransitionsFollowTheParametersAndDriveThePlayer) {
    EXPECT_EQ(animator->currentState(), "Hover");
    frames(5);
    EXPECT_TRUE(player->isPlaying("HeliHover"));

    animator->setInteger("AnimValue", 1);
    EXPECT_EQ(animator->getInteger("AnimValue"), 1);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Climb");
    // The scene lists just HeliHover on the Animation component, so HeliClimb can be played only
    // because entering the state brought its clip along.
    EXPECT_TRUE(player->isPlaying("HeliClimb")) << "the animator added the state's clip to the player";
    EXPECT_TRUE(player->isPlaying("HeliHover")) << "blending out over 0.5 s";
    EXPECT_FLOAT_EQ(player->speed("HeliClimb"), 2);
    // The blend lasts 0.5 s, which is 30 frames at 60 a second. With the frame above this makes
    // 32, about 0.53 s, so the old clip has faded out completely.
    frames(31);
    EXPECT_FALSE(player->isPlaying("HeliHover"));

    // The value 2 matches only the transition that starts in Hover. Climb leaves on 0 alone, so
    // the animator has to stay put however many frames pass.
    animator->setInteger("AnimValue", 2);  // no way from Climb to Dive
    frames(3);
    EXPECT_EQ(animator->currentState(), "Climb");
    animator->setInteger("AnimValue", 0);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Hover");
    animator->setInteger("AnimValue", 2);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Dive");
    EXPECT_TRUE(player->isPlaying("HeliDive"));
    EXPECT_FALSE(player->isPlaying("HeliHover")) << "blend 0 switches at once";
}

TEST_F(AnimatorTest, TriggersAreUsedUpAndExitTimeWaitsForTheClip) {
    // Set before the first frame, while the animator is in Hover. The Crash transition starts from
    // any state, so no particular path has to be walked first.
    animator->setTrigger("Hit");
    EXPECT_TRUE(animator->getBool("Hit"));
    frames(1);
    EXPECT_EQ(animator->currentState(), "Crash");
    EXPECT_FALSE(animator->getBool("Hit")) << "the transition used the trigger up";
    frames(1);
    EXPECT_EQ(animator->currentState(), "Crash") << "any-state never re-enters the state it is in";
    // About 21 frames have passed since Crash was entered, or 0.35 s of a 0.5 s clip. The 12
    // frames further down bring it to about 33, or 0.55 s, just past the end.
    frames(20);
    EXPECT_EQ(animator->currentState(), "Crash") << "waits for its clip to end";
    frames(12);  // the 0.5 s crash clip has ended: its exit transition fires
    EXPECT_EQ(animator->currentState(), "Wreck");
}

TEST_F(AnimatorTest, AllConditionsMustHoldAndFloatDefaultsCount) {
    EXPECT_FLOAT_EQ(animator->getFloat("Fuel"), 1) << "declared default";
    // Landed needs Gear true and Fuel below 0.2. Fuel still has its declared default of 1, so Gear
    // alone must not fire it; were the default dropped and Fuel read as 0, the helicopter would
    // land here.
    animator->setBool("Gear", true);
    frames(2);
    EXPECT_EQ(animator->currentState(), "Hover");
    animator->setFloat("Fuel", 0.1f);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Landed");
}

TEST_F(AnimatorTest, ReenablingRestartsTheDefaultStateAndKeepsParameters) {
    animator->setInteger("AnimValue", 2);
    frames(1);
    ASSERT_EQ(animator->currentState(), "Dive");
    animator->setEnabled(false);
    // In Dive a value below 1 leads back to Hover. Staying in Dive for three frames therefore
    // shows that the animator is not stepping, while the value itself is stored and read back
    // further down.
    animator->setInteger("AnimValue", 0);
    frames(3);
    EXPECT_EQ(animator->currentState(), "Dive") << "a disabled animator does not step";
    // The restart happens inside the call: state and player are both checked before another frame
    // runs.
    animator->setEnabled(true);
    EXPECT_EQ(animator->currentState(), "Hover");
    EXPECT_TRUE(player->isPlaying("HeliHover"));
    EXPECT_EQ(animator->getInteger("AnimValue"), 0);

    animator->setInteger("AnimValue", 2);
    frames(1);
    // Switching the whole object off and on restarts it just as the component's own switch does.
    // The state is read before any frame, because AnimValue is still 2 and the next step could
    // take Hover to Dive again.
    animator->object().setActive(false);
    animator->object().setActive(true);
    EXPECT_EQ(animator->currentState(), "Hover");
}

TEST_F(AnimatorTest, UnknownParametersAreKeptButWarnedOnce) {
    animator->setBool("Multiroling", true);
    // Alternating the value makes sure that a real change does not bring a second warning: three
    // calls, one line in the log.
    animator->setBool("Multiroling", false);
    animator->setBool("Multiroling", true);
    EXPECT_TRUE(animator->getBool("Multiroling"));
    EXPECT_EQ(logs.count("Animator on Heli has no parameter \"Multiroling\""), 1);
    EXPECT_EQ(animator->getInteger("Nothing"), 0);
}

// Uses its own world instead of the fixture, whose SetUp treats every content problem as a
// failure. The text holds three separate mistakes: a state without a name, an unknown condition
// mode and an unknown parameter type.
TEST(AnimatorData, BrokenEntriesAreReportedWithTheField) {
    World world;
    const char* broken = R"([{"name": "Canopy", "components": [{"type": "Animator", "fields": {
        "states": [{"clip": "Open"}],
        "transitions": [{"to": "Open", "conditions": [{"parameter": "CockpitDown", "mode": "bigger"}]}],
        "parameters": [{"name": "CockpitDown", "type": "integer"}]}}]}])";
    std::vector<ContentProblem> problems;
    world.beginSceneLoad();
    // The path is only a label for the messages. The JSON comes from the string above, and the
    // label must turn up in the problem text.
    auto roots = SceneManager::of(world).buildObjects(nlohmann::json::parse(broken), "scenes/mission2.json", problems);
    world.finishSceneLoad(roots);
    std::string all;
    // All texts are joined before searching, so the test does not depend on the order in which the
    // problems are found.
    for (auto& p : problems) all += p.text() + "\n";
    EXPECT_NE(all.find("\"name\" is missing"), std::string::npos) << all;
    EXPECT_NE(all.find("mode must be equals"), std::string::npos) << all;
    EXPECT_NE(all.find("type must be int, float, bool or trigger"), std::string::npos) << all;
    EXPECT_NE(all.find("scenes/mission2.json"), std::string::npos) << all;
}
