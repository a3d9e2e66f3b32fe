// Cost of rendering a mission-sized scene at 1280 x 720: terrain, 40 buildings, 30 soldiers,
// props, vehicles and a HUD, with Mesa's software renderer when there is no GPU.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/ui/draw_list.h"
#include "game/art/meshes_showcase.h"

static void BM_RenderMission(benchmark::State& state) {
    eng::World world;
    world.screen() = {1280, 720};
    game::art::buildShowcase(world, {.buildings = 40, .soldiers = 30});
    world.frame(1.0 / 60);
    eng::ui::guiDrawList().clear();
    game::art::fillShowcaseHud(eng::ui::guiDrawList(), 1280, 720);
    std::vector<std::uint8_t> rgba;
    if (!eng::render::renderOffscreen(world, 1280, 720, rgba)) {
        state.SkipWithError(eng::render::lastError().c_str());
        return;
    }
    double totalUs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // Each frame is read back, so the GPU (or llvmpipe) really finishes it.
        eng::render::renderOffscreen(world, 1280, 720, rgba);
        benchmark::DoNotOptimize(rgba.data());
        totalUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
    double perFrame = state.iterations() ? totalUs / double(state.iterations()) : 0;
    state.counters["us_per_frame"] = perFrame;
    state.counters["share_of_16.7ms"] = perFrame / 16667.0;
    eng::ui::guiDrawList().clear();
}
BENCHMARK(BM_RenderMission)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
