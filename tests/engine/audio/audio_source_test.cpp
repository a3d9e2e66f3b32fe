/*
 * Plays a generated half-second tone through audio sources in a small world and checks the outcome
 * at up to three depths: what the source reports about itself, which voices the audio system
 * counts as audible, and the samples that the mixer produces. Time moves only when a test steps
 * the world, at 60 frames a second, so playing positions can be worked out from frame counts. The
 * listener's pause and the mixer are reached through free functions and not through a source, so
 * pausing affects every source at once. Only the last test opens an audio device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 60;

// A half-second tone at a steady level, so any audible voice shows in the mix.
SoundRef toneClip(float seconds = 0.5f) {
    auto d = std::make_shared<SoundData>();
    // One sample per tick of the clip's own sample rate, so its length in seconds holds whatever
    // that rate is.
    d->samples.resize(std::size_t(seconds * d->sampleRate));
    for (std::size_t i = 0; i < d->samples.size(); ++i)
        d->samples[i] = std::int16_t(12000 * std::sin(2 * 3.14159265 * 440 * double(i) / d->sampleRate));
    return SoundRef("test_tone", d);
}

int peakOfMix(int frames = 2048) {
    // Two values per frame, left and right. The buffer starts at zero, so a mix that adds nothing
    // gives a peak of exactly 0, while the tone's level of 12000 stays far above the 1000 that the
    // tests ask for.
    std::vector<std::int16_t> out(std::size_t(frames) * 2);
    audio::mixer().mix(out.data(), frames);
    int m = 0;
    for (auto s : out) m = std::max(m, std::abs(int(s)));
    return m;
}

struct AudioTest : ::testing::Test {
    AudioTest() { log::setEchoToStderr(false); }
    World w;
    SoundRef clip = toneClip();

    AudioSource* makeSource(GameObject* parent = nullptr, bool playOnEnable = false) {
        GameObject* o = w.createObject("Speaker", parent);
        // The component is filled in before it joins the object, because joining a live object can
        // enable it at once, and play-on-enable then needs its clip. The object takes ownership;
        // the raw pointer is valid as long as the component lives.
        auto s = std::make_unique<AudioSource>();
        s->clip = clip;
        s->playOnEnable = playOnEnable;
        auto* raw = s.get();
        o->addComponent(std::move(s));
        return raw;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w.frame(kFrame);
    }
};

// The game's pause menu plays its click and pauses the listener in the same call.
struct ClickThenPause : Component {
    SoundRef clip;
    bool pause = true;
    bool done = false;
    void onFrame() override {
        if (done) return;
        // Makes the click a single event, so running more frames does not add more voices.
        done = true;
        // The one-shot starts before the pause is set, in the same call. This is the order under
        // test: the voice exists, yet none of it may reach the mix.
        get<AudioSource>()->playOneShot(clip, 2);
        if (pause) audio::setListenerPaused(true);
    }
};

}  // namespace

TEST_F(AudioTest, ListenerPauseSilencesOneShotStartedInTheSameFrame) {
    // The unpaused round is the control. It shows that the same click is heard when nothing pauses
    // it, so the silence in the other round really comes from the pause.
    for (bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "paused" : "not paused");
        audio::setListenerPaused(false);
        AudioSource* src = makeSource();
        auto* c = src->object().add<ClickThenPause>();
        c->clip = clip;
        c->pause = pause;
        frames(1);
        EXPECT_EQ(src->voiceCount(), 1);  // the one-shot exists either way
        EXPECT_EQ(w.system<AudioSystem>()->audibleVoices().empty(), pause);
        if (pause) EXPECT_EQ(peakOfMix(), 0);
        else EXPECT_GT(peakOfMix(), 1000);
        // Removes the speaker with its one-shot, so that it cannot add to the voices or the mix of
        // the next round.
        w.destroy(&src->object());
        frames(1);
    }
}

TEST_F(AudioTest, ListenerPauseFreezesAndResumesEverySource) {
    AudioSource* src = makeSource();
    // Looping keeps the half-second clip from ending during the test. The 6 frames before the
    // pause and the 6 after it make about 0.2 s of playing, short of the wrap at 0.5 s, so a
    // larger time means progress.
    src->loop = true;
    src->play();
    frames(6);
    const float before = src->time();
    audio::setListenerPaused(true);
    frames(30);
    EXPECT_FLOAT_EQ(src->time(), before);
    EXPECT_TRUE(src->isPlaying());  // still playing as far as the game is concerned, only silent
    EXPECT_EQ(peakOfMix(), 0);
    audio::setListenerPaused(false);
    frames(6);
    EXPECT_GT(src->time(), before);
    EXPECT_GT(peakOfMix(), 1000);
}

TEST_F(AudioTest, PlayOnEnableStartsWhenTheObjectOrSourceBecomesLive) {
    struct Case {
        const char* what;
        bool playOnEnable;
        bool viaParent;
        bool expectPlaying;
    };
    const Case cases[] = {
        {"object activated", true, false, true},
        {"parent activated", true, true, true},
        {"play-on-enable off", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = w.createObject("Parent");
        AudioSource* src = makeSource(c.viaParent ? parent : nullptr, c.playOnEnable);
        GameObject* toggled = c.viaParent ? parent : &src->object();
        toggled->setActive(false);
        // Clears any playing left from the creation of the source, so whatever plays after the
        // activation below was started by that activation.
        src->stop();
        frames(1);
        ASSERT_FALSE(src->isPlaying());
        toggled->setActive(true);
        // Checked before the next frame: the start belongs to the activation itself, just as the
        // stop further down belongs to the deactivation.
        EXPECT_EQ(src->isPlaying(), c.expectPlaying);
        frames(1);
        toggled->setActive(false);  // deactivating stops it
        EXPECT_FALSE(src->isPlaying());
        w.destroy(parent);
        w.destroy(&src->object());
        frames(1);
    }
    // Re-enabling the component itself starts it again from the top.
    AudioSource* src = makeSource(nullptr, true);
    // Moves the position to about 0.17 s, so the time of 0 at the end shows a fresh start and not
    // a resumed one.
    frames(10);
    src->setEnabled(false);
    EXPECT_FALSE(src->isPlaying());
    src->setEnabled(true);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0);
}

TEST_F(AudioTest, PlaybackRunsOnRealTimeAndPitch) {
    struct Case {
        float timeScale, pitch;
        int framesToEnd;  // a 0.5 s clip at 60 frames per second
    };
    // Time scale 0 and 0.25 still need 30 frames, as sound follows real time and not game time.
    // Pitch 2 halves that to 15, because the clip is run through twice as fast.
    for (Case c : {Case{1, 1, 30}, Case{0, 1, 30}, Case{0.25f, 1, 30}, Case{1, 2, 15}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " pitch " << c.pitch);
        w.clock().timeScale = c.timeScale;
        AudioSource* src = makeSource();
        src->pitch = c.pitch;
        src->play();
        // Looks two frames before the expected end and two frames after it, at 28 and 32 for the
        // plain case, so that rounding in the frame times cannot decide the result.
        frames(c.framesToEnd - 2);
        EXPECT_TRUE(src->isPlaying());
        frames(4);
        EXPECT_FALSE(src->isPlaying());
        EXPECT_EQ(src->voiceCount(), 0);
        w.destroy(&src->object());
        frames(1);
    }
}

TEST_F(AudioTest, LoopingWrapsAndStopPauseBehave) {
    AudioSource* src = makeSource();
    src->loop = true;
    src->play();
    frames(45);  // 0.73 s: once round
    EXPECT_TRUE(src->isPlaying());
    EXPECT_LT(src->time(), 0.5f);
    src->pause();
    EXPECT_FALSE(src->isPlaying());
    // Pausing one source keeps its position but makes isPlaying false, unlike a pause of the
    // listener, during which a source still counts as playing.
    const float at = src->time();
    frames(10);
    EXPECT_FLOAT_EQ(src->time(), at);
    src->unPause();
    EXPECT_TRUE(src->isPlaying());
    src->playOneShot(clip, 0.5f);
    src->stop();  // stop silences the one-shots too
    EXPECT_EQ(src->voiceCount(), 0);
}

TEST_F(AudioTest, PlayClipAtPointIsSpatialAndCleansUpAfterItself) {
    GameObject* ears = w.createObject("Camera");
    ears->add<AudioListener>();
    AudioSource* right = audio::playClipAtPoint(clip, Vec3{5, 0, 0}, 1);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->object().name(), "One shot audio");
    EXPECT_TRUE(right->isPlaying());
    // Kept to see whether the object still exists. The plain pointer to the source must not be
    // used once the object has cleaned itself up.
    ObjectRef obj = right->object().ref();
    frames(1);
    const auto& v = w.system<AudioSystem>()->audibleVoices();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_GT(v[0].gainRight, v[0].gainLeft);  // heard from the right
    EXPECT_LT(v[0].gainRight, 0.5f);           // and attenuated at 5 m
    // With the frame above that is 41 frames, about 0.68 s, longer than the 0.5 s clip, so the
    // temporary object has had time to remove itself.
    frames(40);
    EXPECT_FALSE(obj);
    // Without a sound there is nothing to play and the result is null, so callers have to check it
    // before use.
    EXPECT_EQ(audio::playClipAtPoint(SoundRef(), Vec3{}, 1), nullptr);
}

TEST_F(AudioTest, DisabledSourceCannotPlay) {
    AudioSource* src = makeSource();
    src->setEnabled(false);
    // Both calls are dropped while the source is disabled, leaving no voice behind that could
    // sound later.
    src->play();
    src->playOneShot(clip, 1);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->voiceCount(), 0);
}

// The window back end's device: opens on SDL's dummy driver (the test environment sets it) and
// plays our stream; closing twice is harmless.
TEST(AudioDevice, OpensAndCloses) {
    log::setEchoToStderr(false);
    ASSERT_TRUE(audio::openDevice());
    EXPECT_TRUE(audio::deviceOpen());
    // Opening a device that is already open succeeds as well, and a single close is enough to undo
    // both calls.
    EXPECT_TRUE(audio::openDevice());
    audio::closeDevice();
    audio::closeDevice();
    EXPECT_FALSE(audio::deviceOpen());
}
