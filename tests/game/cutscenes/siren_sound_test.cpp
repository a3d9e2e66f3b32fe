// The alarm siren: silent until the first shot, and without sound on; a second after both, its
// source plays; the siren object goes only once it has sounded for twice the clip's length.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/data/prefs.h"
#include "game/flow/mission_state.h"
#include "game/cutscenes/siren_sound.h"

using namespace eng;

namespace {
struct SirenTest : ::testing::Test {
    World world;
    Prefs store;
    GameObject* siren = nullptr;
    AudioSource* source = nullptr;
    float length = 0;
    void SetUp() override {
        setPrefs(&store);
        flow::mission().firstFire = false;
        siren = world.createObject("Siren");
        source = siren->add<AudioSource>();
        source->playOnEnable = true;
        // The source is off at first and set to play when enabled, so the tests can take its
        // enabled state as the sign that the siren has started.
        source->setEnabled(false);
        auto* s = siren->add<SirenSound>();
        s->siren = assets::sound("siren");
        ASSERT_TRUE(s->siren);
        length = s->siren->length();
    }
    void TearDown() override {
        // firstFire lives outside the fixture and would carry over into the next test. The prefs
        // pointer is cleared before the store it points to is destroyed.
        flow::mission().firstFire = false;
        setPrefs(nullptr);
    }
    void run(double seconds) {
        // The 1e-9 absorbs rounding in the summed frame times. Without it, a clock a hair short of
        // 0.9 s after 54 frames would run a 55th.
        double until = world.clock().time + seconds - 1e-9;
        while (world.clock().time < until) world.frame(1.0 / 60);
    }
    bool gone() { return !find("Siren"); }
};
}  // namespace

TEST_F(SirenTest, StartsASecondAfterTheFirstShotAndGoesAfterTwiceItsLength) {
    store.setString("SoundOn", "True");
    run(3);
    EXPECT_FALSE(source->enabled()) << "no shot yet";
    flow::mission().firstFire = true;
    run(0.9);
    EXPECT_FALSE(source->enabled());
    run(0.2);
    EXPECT_TRUE(source->enabled());
    // This ends 2 * length + 0.8 s after the shot, 0.2 s before the siren is due to go. The next
    // 0.5 s passes that point.
    run(2 * length - 0.3);
    EXPECT_FALSE(gone());
    run(0.5);
    EXPECT_TRUE(gone());
}

TEST_F(SirenTest, WithSoundOffItWaitsAndStartsASecondAfterSoundIsSwitchedOn) {
    store.setString("SoundOn", "False");
    flow::mission().firstFire = true;
    // These 5 s with sound off do not count towards the delay, which begins only when sound is
    // switched on.
    run(5);
    EXPECT_FALSE(source->enabled());
    EXPECT_FALSE(gone()) << "removed only once it has started";
    store.setString("SoundOn", "True");
    run(0.9);
    EXPECT_FALSE(source->enabled());
    run(0.2);
    EXPECT_TRUE(source->enabled());
}
