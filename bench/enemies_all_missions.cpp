// The frame of enemies_frame.h in each of the ten missions, to see which is the heaviest.
#include "enemies_frame.h"

static void BM_MissionAllEnemiesFiring(benchmark::State& state) { benchAllEnemiesFiring(state, int(state.range(0))); }
BENCHMARK(BM_MissionAllEnemiesFiring)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond)->Iterations(600);

BENCHMARK_MAIN();
