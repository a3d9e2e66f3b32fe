// Cost of the audio work of one frame: 24 sources playing (a busy firefight) advanced and mixed
// for one 60 Hz frame of output.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

// Starts looping sources that share one generated sine clip, then in each iteration steps the
// world and pulls the same span of sound from the global mixer. The two steps must cover equal
// time: 44100 / 60 is 735 stereo frames.
static void BM_AudioFrame(benchmark::State& state) {
    eng::log::setEchoToStderr(false);
    eng::World w;
    auto d = std::make_shared<eng::SoundData>();
    d->samples.resize(44100);
    for (std::size_t i = 0; i < d->samples.size(); ++i) d->samples[i] = std::int16_t(8000 * std::sin(0.05 * double(i)));
    eng::SoundRef clip("bench", d);
    for (int i = 0; i < int(state.range(0)); ++i) {
        auto* src = w.createObject("Source")->add<eng::AudioSource>();
        src->clip = clip;
        src->loop = true;
        // With 24 sources the pitch runs from 0.8 to 1.26, so no two read the clip at the same
        // rate.
        src->pitch = 0.8f + 0.02f * float(i);
        src->spatialBlend = 1;
        src->play();
    }
    std::vector<std::int16_t> out(735 * 2);  // one frame at 44.1 kHz
    for (auto _ : state) {
        w.frame(1.0 / 60);
        eng::audio::mixer().mix(out.data(), 735);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["us_per_frame"] = benchmark::Counter(double(state.iterations()) * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // 0.000167 s is a hundredth of the frame budget, so a frame of 334 us reads 2. kIsRate divides
    // by time alone, hence the iteration count in the value.
    state.counters["pct_of_16.7ms"] = benchmark::Counter(double(state.iterations()) * 0.000167,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AudioFrame)->Arg(24);

BENCHMARK_MAIN();
