// A frame of "Level1" while the built-in player aims, fires and the bullets sweep their path:
// the whole frame (look controller, rifle, input, bullets with their all-hits rays, hit
// receivers, the interface) with the mission's soldiers standing. The mission restarts when it
// is cleared. Reported per frame and as a share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/scenario_steps.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/log/log.h"

using namespace eng;

static void BM_Level1Autoplay(benchmark::State& state) {
    log::setEchoToStderr(false);
    Prefs store;
    setPrefs(&store);
    auto start = [&](std::unique_ptr<World>& w, std::unique_ptr<ScenarioAction>& player) {
        player.reset();
        w.reset();
        store.setInt("LoadLevelNow", 1);
        store.setInt("TotalBullets", 1000);
        store.setString("FirstTime", "Done");
        w = std::make_unique<World>();
        SceneManager::of(*w).setContentRoot(std::string(SNIPER_SOURCE_DIR) + "/content");
        SceneManager::of(*w).loadNow("Level1");
        std::string error;
        player = (*findScenarioStep("autoplay"))(nlohmann::json(true), nlohmann::json::object(), error);
        for (int i = 0; i < 30; ++i) w->frame(1.0 / 60);
    };
    std::unique_ptr<World> world;
    std::unique_ptr<ScenarioAction> player;
    start(world, player);
    double total = 0;
    long frames = 0;
    for (auto _ : state) {
        if (world->countWithTag("EnemyRoot") == 0) {
            state.PauseTiming();
            start(world, player);
            state.ResumeTiming();
        }
        auto t0 = std::chrono::steady_clock::now();
        std::string error;
        player->advance(*world, error);
        world->frame(1.0 / 60);
        total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    const double us = frames ? total / double(frames) : 0;
    state.counters["us_per_frame"] = us;
    state.counters["share_of_16.7ms"] = us / 16667.0;
    player.reset();
    world.reset();
    setPrefs(nullptr);
}
BENCHMARK(BM_Level1Autoplay)->Unit(benchmark::kMicrosecond)->Iterations(1200);

BENCHMARK_MAIN();
