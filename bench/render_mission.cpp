// Cost of rendering a mission-sized scene at 1280 x 720: terrain, 40 buildings, 30 soldiers,
// props, vehicles and a HUD, with Mesa's software renderer when there is no GPU.
//   BM_RenderMission          drawing a frame until it is finished (what the screen costs)
//   BM_RenderMissionReadBack  the same plus reading the picture back (what screenshots and tests cost)
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/draw_list.h"
#include "game/art/meshes_showcase.h"

namespace {
struct MissionScene {
    eng::World world;
    MissionScene() {
        world.screen() = {1280, 720};
        game::art::buildShowcase(world, {.buildings = 40, .soldiers = 30});
        world.frame(1.0 / 60);
        eng::render::guiDrawList().clear();
        game::art::fillShowcaseHud(eng::render::guiDrawList(), 1280, 720);
    }
    ~MissionScene() { eng::render::guiDrawList().clear(); }
};

template <class Frame>
void timeFrames(benchmark::State& state, Frame frame) {
    // The first frame uploads meshes, textures and glyphs; it is not timed.
    if (!frame()) {
        state.SkipWithError(eng::render::lastError().c_str());
        return;
    }
    double totalUs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        totalUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
    double perFrame = state.iterations() ? totalUs / double(state.iterations()) : 0;
    state.counters["us_per_frame"] = perFrame;
    state.counters["share_of_16.7ms"] = perFrame / 16667.0;
}
}  // namespace

static void BM_RenderMission(benchmark::State& state) {
    MissionScene scene;
    timeFrames(state, [&] { return eng::render::drawOffscreen(scene.world, 1280, 720); });
}
BENCHMARK(BM_RenderMission)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

static void BM_RenderMissionReadBack(benchmark::State& state) {
    MissionScene scene;
    std::vector<std::uint8_t> rgba;
    timeFrames(state, [&] {
        bool ok = eng::render::renderOffscreen(scene.world, 1280, 720, rgba);
        benchmark::DoNotOptimize(rgba.data());
        return ok;
    });
}
BENCHMARK(BM_RenderMissionReadBack)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
