// One frame of "Level3", the heaviest mission, with every enemy alert and firing (see
// enemies_frame.h; enemies_all_missions.cpp times the same frame in every mission): all nine
// soldiers fire. Its frame is the dearest of the ten, with "Level4" (where only two of nine get a
// line of fire) close behind.
#include "enemies_frame.h"

static void BM_Level3AllEnemiesFiring(benchmark::State& state) { benchAllEnemiesFiring(state, 3); }
BENCHMARK(BM_Level3AllEnemiesFiring)->Unit(benchmark::kMicrosecond)->Iterations(1200);

BENCHMARK_MAIN();
