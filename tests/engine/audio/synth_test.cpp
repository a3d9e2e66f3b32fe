#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/synth.h"
#include "engine/data/assets.h"
#include "game/art/sounds.h"

using namespace eng;

namespace {

// Largest jump between neighbouring samples inside the sound.
int largestStep(const SoundData& s) {
    int m = 0;
    for (std::size_t i = 1; i < s.samples.size(); ++i) m = std::max(m, std::abs(s.samples[i] - s.samples[i - 1]));
    return m;
}

}  // namespace

TEST(Synth, ToSoundNormalisesWithoutClipping) {
    synth::Buffer b(0.1f);
    synth::addTone(b, {.length = 0.1f, .freq = 300, .amp = 40.0f, .env = synth::Envelope{0, 0, 1, 0}});  // far too loud
    auto s = synth::toSound(b, 0.9f);
    EXPECT_EQ(synth::clippedSamples(*s.get()), 0);
    EXPECT_NEAR(synth::peakOf(*s.get()), 0.9f, 0.01f);
    synth::Buffer silent(0.1f);
    EXPECT_EQ(synth::peakOf(*synth::toSound(silent)), 0.0f);  // silence stays silence, no division by zero
}

TEST(Synth, FoldLoopWrapsTheTailOntoTheStart) {
    synth::Buffer b(1.2f, 100);
    b.s[0] = 0.25f;
    b.s[50] = 0.5f;   // one round past the loop
    b.s[100] = 1.0f;  // two rounds past
    b.s[49] = 2.0f;   // the last sample of the loop stays where it is
    synth::foldLoop(b, 0.5f);
    ASSERT_EQ(b.s.size(), 50u);
    EXPECT_FLOAT_EQ(b.s[0], 1.75f);
    EXPECT_FLOAT_EQ(b.s[49], 2.0f);
}

TEST(GameSounds, EveryRecipeIsAudibleOfItsLengthAndNeverClips) {
    for (const auto& info : game::art::soundCatalogue()) {
        SCOPED_TRACE(info.name);
        SoundRef s = assets::sound(info.name);
        ASSERT_TRUE(s);
        EXPECT_NEAR(s->length(), info.seconds, 0.002f);
        EXPECT_GT(synth::peakOf(*s.get()), 0.3f);
        EXPECT_GT(synth::rmsOf(*s.get()), 0.01f);
        EXPECT_EQ(synth::clippedSamples(*s.get()), 0);
        if (info.loops) {
            // Going round must not jump more than the sound itself does from one sample to the next.
            const int seam = std::abs(s->samples.front() - s->samples.back());
            EXPECT_LE(seam, largestStep(*s.get())) << "a click at the loop point";
        }
    }
}
