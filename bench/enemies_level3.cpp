// One frame of "Level3" with every enemy alert and firing (see enemies_frame.h): all nine soldiers
// fire. It was the dearest of the ten missions' frames when chosen, with "Level4" (where only two
// of nine get a line of fire) close behind; enemies_all_missions.cpp times every mission, since
// the order among them shifts as the engine changes.
#include "enemies_frame.h"

static void BM_Level3AllEnemiesFiring(benchmark::State& state) { benchAllEnemiesFiring(state, 3); }
BENCHMARK(BM_Level3AllEnemiesFiring)->Unit(benchmark::kMicrosecond)->Iterations(1200);

BENCHMARK_MAIN();
