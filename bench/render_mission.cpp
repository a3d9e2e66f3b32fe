// Cost of rendering a mission-sized scene at 1280 x 720: terrain, 40 buildings, 30 soldiers,
// props, vehicles and a HUD, with Mesa's software renderer when there is no GPU.
//   BM_RenderMission          drawing a frame until it is finished (what the screen costs)
//   BM_RenderMissionReadBack  the same plus reading the picture back (what screenshots and tests cost)
// Each reports the mean, median and 95th percentile of its frames in milliseconds, and what the
// last frame drew (draw calls, meshes in material batches, of those coarse, triangles), and the
// allocations (operator new) per frame.
//
// What the steps bought (BM_RenderMission; "1 thread" is LP_NUM_THREADS=0, the whole frame's work
// on one core, steadier than the threaded figure on a shared machine; load is the 1-minute average):
//   step                                         median   p95    main thread  1 thread  triangles  load
//   before                                       19.9 ms  24.3   14.3 ms      33.1 ms   58,429     15
//   detail levels by pixel error, fog per
//   vertex, sky dome lit per vertex, no colour
//   clear under a full sky                       17.2 ms  32.2   11.3 ms      22.4 ms   44,714     15
//   still batches kept in buffers per camera,
//   culled by 32 m patch; only moving meshes
//   re-sent                                      17.1 ms  20.2    8.8 ms      20.7 ms   44,714     13
//   finer detail levels (1/32 and 1/16 of a
//   mesh's size), no allocation in a frame       12.6 ms  -       8.4 ms      -         41,450     12
//   batches' vertex shader without the model
//   and normal matrices                          -        -       6.9 ms      -         41,450     18
//   side by side, same load (17), two runs each:
//     before                                     24.3 ms  33.1   12.6 ms      33 ms     58,429
//     now                                        15.2 ms  22.0    6.8 ms      21 ms     41,450
// On this shared machine the threaded figures swing by half with the load (the rasterizer's 15
// threads wait for the busiest 64-pixel tile, where the town's small triangles crowd); the main
// thread's figure and the one-thread figure are the steadier measures of the work.
//
// Second round. The rasterizer sets up and bins every triangle on the calling thread (about
// 110-150 ns each, two thirds of that for a triangle it then culls) and its threads start only
// when work is flushed to them, so the frame was main thread + fill, one after the other. What
// each step bought, each against the one before in interleaved runs (medians of five):
//   windows as one pane instead of a box                        -1.2 ms   41,450 -> 32,464 triangles
//   work handed over in parts of 6000 triangles, nearest
//   mipmap level, the terrain in chunks of 256                  -1.5 ms   -> 30,899
//   detail levels a sqrt(2) step apart                  within the noise   -> 29,707
//   the sky first, filled while the meshes are set up           -0.9 ms
//   batches send only faces turned to the eye inside the view   -0.3 ms   -> 18,296 sent
//   so does the terrain                                         -0.2 ms   -> 14,788 sent
//   the terrain's triangles share corners (a third of the
//   vertices; the face's colour from its last corner)           -0.5 ms
//   so do the batches' meshes (about half the vertices)         -0.3 ms
// Side by side, five interleaved runs each, the same picture (0 pixels differ after the culling):
//   before the second round (55bce35)   median 10.2 ms   p95 12.0 ms   main thread 7.0 ms   41,450
//   after the terrain's culling         median  5.9 ms   p95  7.6 ms   main thread 5.4 ms   14,788
//   before the second round, later      median 12.2 ms   p95 14.6 ms   main thread 8.6 ms   41,450
//   after the terrain shared corners    median  6.5 ms   p95  7.9 ms   main thread 5.7 ms   14,788
//   before the second round, six runs   median 11.9 ms   p95 14.2 ms   main thread 8.3 ms   41,450
//   now, in the same runs               median  6.7 ms   p95  7.8 ms   main thread 6.0 ms   14,788
// (the host's speed drifts by a fifth over an hour; the load of 5-7 is the benchmark's own 15
// rasterizer threads). The terrain, sky and HUD alone (no town at all) took 4.2 ms of the 5.9:
// the full-screen fill and the terrain's set-up on the calling thread.
//
// Third round. Measured stage by stage on the calling thread (after the first frames, which
// upload): the town's batches 3.1 ms for 8,800 triangles, the ground 1.4 ms for 3,800, the sky
// 0.2, the interface 0.3 (13 draws), the wait for the last fill 0.6. Each step against the one
// before, interleaved runs:
//   meshes wholly behind a building's block left out (107 of 268), only the sky's quads in
//   view sent (174 of 1200 triangles), the sky and ground first and handed over, the
//   town in parts of 4000                                      -0.7 ms   14,788 -> 12,562 sent
//   the rasterizer asked for 12 threads on 15 cores, not 15    -0.3 to -1.0 ms (the calling
//                                                              thread ran a third slower beside
//                                                              15 busy ones)
//   the ground (placed as made) without the model matrix       -0.2 ms
//   the interface's small images in one atlas, non-overlapping
//   items of a texture in one draw (13 draws -> 2)             -0.3 ms
// Side by side, eight interleaved runs each:
//   before the second round (55bce35)   median 10.1 ms   p95 13.4 ms   main thread 7.4 ms   41,450
//   after the second round (f4020b9)    median  5.1 ms   p95  7.2 ms   main thread 4.7 ms   14,788
//   after the third                     median  4.2 ms   p95  4.8 ms   main thread 3.8 ms   12,562
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/draw_list.h"
#include "game/art/meshes_showcase.h"

// Every allocation through operator new is counted, so the figures show whether a frame allocates.
static std::atomic<long> gAllocations{0};
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    std::vector<double> ms;
    ms.reserve(1 << 16);
    frame();  // the second frame makes the still batches; from the third on frames are alike
    const long allocationsBefore = gAllocations.load();
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        totalUs += us;
        ms.push_back(us / 1000);
    }
    const long allocations = gAllocations.load() - allocationsBefore - long(ms.size() > (1 << 16));
    double perFrame = state.iterations() ? totalUs / double(state.iterations()) : 0;
    state.counters["allocations_per_frame"] = state.iterations() ? double(allocations) / double(state.iterations()) : 0;
    state.counters["us_per_frame"] = perFrame;
    state.counters["share_of_16.7ms"] = perFrame / 16667.0;
    if (!ms.empty()) {
        std::sort(ms.begin(), ms.end());
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    }
    const eng::render::RenderStats st = eng::render::lastStats();
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["batched"] = st.batchedMeshes;
    state.counters["coarse"] = st.coarseMeshes;
    state.counters["triangles"] = double(st.triangles);
    state.counters["hidden"] = st.meshesHidden;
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
