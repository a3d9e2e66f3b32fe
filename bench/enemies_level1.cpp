// One frame of "Level1" with every enemy alert and firing (see enemies_frame.h).
#include "enemies_frame.h"

static void BM_Level1AllEnemiesFiring(benchmark::State& state) { benchAllEnemiesFiring(state, 1); }
BENCHMARK(BM_Level1AllEnemiesFiring)->Unit(benchmark::kMicrosecond)->Iterations(1200);

BENCHMARK_MAIN();
