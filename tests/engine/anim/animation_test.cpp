// The animation player: play and cross-fade, normalized time per wrap mode, speed, keyframes on
// child transforms by path, restarts on enable, clip events, and template copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/clip_library.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

using namespace eng;
using namespace eng::anim;

namespace {

// A clip moving the object itself along x from `from` to `to` over `length` seconds.
AnimationClip slide(const std::string& name, float length, WrapMode wrap, float from = 0, float to = 10) {
    // The empty path makes the track drive the object that holds the player. Equal from and to
    // give a clip that holds one fixed position; the cross-fade test uses this so that x shows the
    // blend weight directly.
    AnimationClip c;
    c.name = name;
    c.length = length;
    c.wrap = wrap;
    c.tracks.push_back({"", TrackProperty::Position, {{0, {from, 0, 0}}, {length, {to, 0, 0}}}});
    return c;
}

// Counts how often a clip event calls Footstep; registering the method by name below is what lets
// the event find it.
struct EventCounter : Component {
    int steps = 0;
    void Footstep() { ++steps; }
};
ENG_COMPONENT(EventCounter) { t.method("Footstep", &EventCounter::Footstep); }

struct AnimationTest : ::testing::Test {
    World world;
    log::Capture logs;
    void SetUp() override { log::setEchoToStderr(false); }
    void TearDown() override { log::setEchoToStderr(true); }
    void frames(int n) {
        // Each frame is a fixed 1/60 second, so frames(30) is half a second and expected times can
        // be worked out by hand.
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60);
    }
    // Built inactive and then switched on, the way a scene load hands over its objects.
    Animation* player(const std::vector<std::string>& clips, const std::string& def, bool autoPlay = true) {
        // The fields are filled while the object is inactive, because activation is what starts
        // the default clip; it has to find the clip names already in place.
        GameObject* o = world.createObject("Rig");
        o->setActive(false);
        auto* a = o->add<Animation>();
        a->clips = clips;
        a->defaultClip = def;
        a->playAutomatically = autoPlay;
        o->setActive(true);
        return a;
    }
};

}  // namespace

TEST_F(AnimationTest, CrossFadeBlendsInThenStopsTheOthers) {
    registerClip(slide("Idle", 1, WrapMode::Loop, 0, 0));
    registerClip(slide("Run", 1, WrapMode::Loop, 10, 10));
    Animation* a = player({"Idle", "Run"}, "Idle");
    frames(10);
    ASSERT_TRUE(a->isPlaying("Idle"));
    EXPECT_FLOAT_EQ(a->object().transform().localPosition().x, 0);

    ASSERT_TRUE(a->crossFade("Run", 0.5f));
    // 15 frames are 0.25 of the 0.5 seconds, so Run weighs about 0.5 and x is near 5. The x
    // tolerance of 0.2 is the weight tolerance of 0.02 times 10.
    frames(15);  // half way through the fade both play, weighted
    EXPECT_TRUE(a->isPlaying("Idle"));
    EXPECT_TRUE(a->isPlaying("Run"));
    EXPECT_NEAR(a->weight("Run"), 0.5f, 0.02f);
    EXPECT_NEAR(a->object().transform().localPosition().x, 5, 0.2f);

    // Makes 31 frames in total, one more than the 30 the fade lasts, so rounding in the summed
    // time cannot leave it just short of its end.
    frames(16);
    EXPECT_FALSE(a->isPlaying("Idle")) << "a cross-fade stops the other clips";
    EXPECT_TRUE(a->isPlaying("Run"));
    EXPECT_FLOAT_EQ(a->weight("Run"), 1);
    EXPECT_FLOAT_EQ(a->object().transform().localPosition().x, 10);

    // play() stops the others at once; a missing clip is refused and says so.
    EXPECT_TRUE(a->play("Idle"));
    EXPECT_FALSE(a->isPlaying("Run"));
    EXPECT_FALSE(a->play("Fly"));
    EXPECT_TRUE(logs.contains("no clip \"Fly\""));
    EXPECT_TRUE(a->isPlaying("Idle"));
    a->stop();
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimationTest, LoopingNormalizedTimeCountsPastOneAndCanBeSetBackToZero) {
    registerClip(slide("Smoke", 2, WrapMode::Loop));
    Animation* a = player({"Smoke"}, "Smoke");
    frames(150);  // 2.5 s of a 2 s clip
    // 2.5 / 2 is 1.25; the pose uses the fraction alone, 0.25 of the way to 10, which is 2.5.
    EXPECT_NEAR(a->normalizedTime("Smoke"), 1.25f, 1e-3f);
    EXPECT_TRUE(a->isPlaying("Smoke"));
    EXPECT_NEAR(a->object().transform().localPosition().x, 2.5f, 1e-3f) << "the pose wraps, the time does not";

    a->setNormalizedTime("Smoke", 0);
    EXPECT_FLOAT_EQ(a->normalizedTime("Smoke"), 0);
    frames(30);
    EXPECT_NEAR(a->normalizedTime("Smoke"), 0.25f, 1e-3f);

    // At double speed 30 frames advance one clip second, half of the length: 0.25 + 0.5 = 0.75.
    a->setSpeed("Smoke", 2);  // speed scales progress
    frames(30);
    EXPECT_NEAR(a->normalizedTime("Smoke"), 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(a->speed("Smoke"), 2);
    EXPECT_FLOAT_EQ(a->clipLength("Smoke"), 2);

    world.clock().timeScale = 0;  // scaled frame time: frozen
    frames(30);
    EXPECT_NEAR(a->normalizedTime("Smoke"), 0.75f, 1e-3f);
}

TEST_F(AnimationTest, WrapModesAtTheEnd) {
    // Each case runs 90 frames, 1.5 seconds of a 1-second clip. Once and Clamp keep the end
    // position 10; Loop is half way through its second pass, at 5.
    struct Case {
        WrapMode wrap;
        bool playingAfter;
        float poseAfter;  // x long after the end
    } cases[] = {{WrapMode::Once, false, 10}, {WrapMode::Clamp, true, 10}, {WrapMode::Loop, true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(wrapModeName(c.wrap));
        registerClip(slide("Clip", 1, c.wrap));
        Animation* a = player({"Clip"}, "Clip");
        // Watch it frame by frame, as a game component reading it in its frame hook would.
        float lastWhilePlaying = 0;
        int framesPlayingAtEnd = 0;
        for (int i = 0; i < 90; ++i) {
            frames(1);
            // Counts the frames in which the clip still plays with its time at or past 1. For Once
            // there must be exactly one, so that a component polling each frame can see the end
            // before isPlaying turns false and the time returns to 0.
            if (a->isPlaying("Clip")) {
                lastWhilePlaying = a->normalizedTime("Clip");
                if (lastWhilePlaying >= 1) ++framesPlayingAtEnd;
            }
        }
        EXPECT_EQ(a->isPlaying("Clip"), c.playingAfter);
        EXPECT_NEAR(a->object().transform().localPosition().x, c.poseAfter, 1e-3f);
        if (c.wrap == WrapMode::Once) {
            EXPECT_GE(lastWhilePlaying, 0.9f) << "reports its end before it stops";
            EXPECT_EQ(framesPlayingAtEnd, 1);
            EXPECT_FLOAT_EQ(a->normalizedTime("Clip"), 0);
            EXPECT_TRUE(a->play("Clip")) << "a stopped clip plays again from its start";
            frames(1);
            EXPECT_LT(a->normalizedTime("Clip"), 0.1f);
        }
        if (c.wrap == WrapMode::Clamp) {
            EXPECT_GE(a->normalizedTime("Clip"), 1);
        }
        // The player goes before "Clip" is registered again with the next wrap mode; the extra
        // frame lets the destruction take effect.
        world.destroy(&a->object());
        frames(1);
    }
}

TEST_F(AnimationTest, KeyframesMoveAChildTransformByPath) {
    AnimationClip wave;
    wave.name = "Wave";
    wave.length = 2;
    wave.wrap = WrapMode::Clamp;
    wave.tracks = {
        {"Hips/Spine/LeftArm", TrackProperty::Position, {{0, {0, 1, 0}}, {2, {0, 3, 0}}}},
        {"Hips/Spine/LeftArm", TrackProperty::Rotation, {{0, {0, 0, 0}}, {1, {0, 0, 90}}, {2, {0, 0, 90}}}},
        {"Hips/Spine/LeftArm", TrackProperty::Scale, {{0, {1, 1, 1}}, {2, {2, 2, 2}}}},
        {"Hips/Tail", TrackProperty::Position, {{0, {0, 0, 0}}}},  // no such child: warned once
    };
    registerClip(wave);
    GameObject* root = world.createObject("Soldier");
    root->setActive(false);
    GameObject* hips = world.createObject("Hips", root);
    GameObject* spine = world.createObject("Spine", hips);
    GameObject* arm = world.createObject("LeftArm", spine);
    GameObject* other = world.createObject("LeftArm", hips);  // same name elsewhere: untouched
    auto* a = root->add<Animation>();
    a->clips = {"Wave"};
    a->defaultClip = "Wave";
    root->setActive(true);

    // A quarter of the 2 seconds: y is 1 + 0.25 * 2 = 1.5 and the scale 1.25. The rotation reaches
    // 90 at its middle key after 1 second, so half of that time gives 45.
    frames(30);  // 0.5 s
    Transform& t = arm->transform();
    EXPECT_NEAR(t.localPosition().y, 1.5f, 1e-3f);
    EXPECT_NEAR(t.localEulerAngles().z, 45, 1e-2f);
    EXPECT_NEAR(t.localScale().x, 1.25f, 1e-3f);
    EXPECT_EQ(root->transform().localPosition(), Vec3{});
    EXPECT_EQ(other->transform().localPosition(), Vec3{});
    // Now at 2.5 seconds, past the end, where Clamp holds the last keys. By then 150 frames have
    // run, and the missing child may be logged only once.
    frames(120);
    EXPECT_NEAR(t.localPosition().y, 3, 1e-4f);
    EXPECT_NEAR(t.localEulerAngles().z, 90, 1e-2f);
    EXPECT_EQ(logs.count("Animation on Soldier: no child \"Hips/Tail\" to animate"), 1);
}

TEST_F(AnimationTest, EnablingOrReactivatingRestartsTheDefaultClip) {
    registerClip(slide("Blink", 1, WrapMode::Loop));
    registerClip(slide("Other", 1, WrapMode::Loop));
    Animation* a = player({"Blink", "Other"}, "Blink");
    frames(30);
    a->play("Other");
    frames(10);
    // Other has run 10 frames; the 10 more while disabled must add nothing. Enabling then starts
    // the default Blink from 0, not the clip that was interrupted.
    a->setEnabled(false);
    frames(10);
    EXPECT_NEAR(a->normalizedTime("Other"), 10 / 60.0f, 1e-3f) << "a disabled player does not advance";
    a->setEnabled(true);
    EXPECT_TRUE(a->isPlaying("Blink"));
    EXPECT_FALSE(a->isPlaying("Other"));
    EXPECT_FLOAT_EQ(a->normalizedTime("Blink"), 0);

    frames(20);
    // No frame runs between the two calls, so turning the object off and on must be enough by
    // itself to restart the clip.
    a->object().setActive(false);
    a->object().setActive(true);
    EXPECT_FLOAT_EQ(a->normalizedTime("Blink"), 0);

    // With automatic play off, activation must start nothing. Other is registered too, so hasClip
    // has to look at the player's own list and not at the library.
    Animation* manual = player({"Blink"}, "Blink", false);
    frames(5);
    EXPECT_FALSE(manual->isPlaying());
    EXPECT_TRUE(manual->hasClip("Blink"));
    EXPECT_FALSE(manual->hasClip("Other")) << "only the clips it holds";
}

TEST_F(AnimationTest, ClipEventsCallMethodsByNameOnEveryPass) {
    AnimationClip walk = slide("Walk", 1, WrapMode::Loop);
    walk.events = {{0.25f, "Footstep"}, {0.75f, "Footstep"}};
    registerClip(walk);
    Animation* a = player({"Walk"}, "Walk");
    auto* counter = a->object().add<EventCounter>();
    frames(150);  // 2.5 loops: events at 0.25, 0.75, 1.25, 1.75, 2.25
    EXPECT_EQ(counter->steps, 5);
    a->setSpeed("Walk", 10);  // several loops in one step still count each pass
    // 6 frames at speed 10 cover one clip second, from 2.5 to 3.5, which passes the events at 2.75
    // and 3.25: 5 + 2 = 7.
    frames(6);                // one more second
    EXPECT_EQ(counter->steps, 7);
}

TEST_F(AnimationTest, TemplateCopiesAnimateTheirOwnChildren) {
    registerClip(AnimationClip{"Spin", 1, WrapMode::Clamp, {{"Rotor", TrackProperty::Rotation, {{0, {0, 0, 0}}, {1, {0, 90, 0}}}}}, {}});
    GameObject* heli = world.createObject("Heli");
    heli->setActive(false);
    GameObject* rotor = world.createObject("Rotor", heli);
    auto* a = heli->add<Animation>();
    a->clips = {"Spin"};
    a->defaultClip = "Spin";
    heli->setActive(true);
    frames(1);  // the original has found its rotor: a copy must find its own
    const Quat before = rotor->transform().localRotation();
    world.makeTemplate(heli);
    GameObject* copy = world.spawn(*heli);
    ASSERT_NE(copy, nullptr);
    // 90 frames are 1.5 seconds, past the 1-second clip, so Clamp holds the copy at 90. A copy
    // still driving the original's rotor would fail both final checks.
    frames(90);
    GameObject* copyRotor = copy->findChild("Rotor");
    ASSERT_NE(copyRotor, nullptr);
    EXPECT_NEAR(copyRotor->transform().localEulerAngles().y, 90, 1e-2f);
    EXPECT_EQ(rotor->transform().localRotation(), before) << "the template itself stays as it was";
}
