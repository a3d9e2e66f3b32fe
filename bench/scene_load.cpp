// Loading each mission scene, as the game does on entering it: the file read and built into
// objects, every create and enable hook, the physics world and the walkable mesh.
//   BM_SceneLoad/<scene>/first    the first load on a fresh install: the scene's generated art
//                                 (meshes, textures, sounds) is made and its walkable mesh built,
//                                 and both are stored in the data folder
//   BM_SceneLoad/<scene>/stored   the first load of a later run: the art and the walkable mesh
//                                 read back from the data folder
//   BM_SceneLoad/<scene>/cached   a later load in the same run: the art made earlier in the run,
//                                 the walkable mesh read back from the data folder
// Every load is into a fresh world, so templates are read again each time as at start-up.
//
// Figures (ms per load, b0ae2ae, release build, load average 19 on the shared 15-core machine):
//   scene            first  stored  cached        scene            first  stored  cached
//   Level1             225      42      20        Level7             292      59      33
//   Level2             285      41      19        Level8             364      46      33
//   Level3             196      43      20        Level9             432      66      36
//   Level4             240      42      19        Level10            384      60      21
//   Level5             288      41      24        MiddleEastScene    363      57      18
//   Level6             232      42      21        mission2           1.3     1.2     0.2
// Before the art was kept and the music made faster, Level1 took 375 ms at every run's first
// load and 23 ms later in the run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/world.h"
#include "engine/data/asset_cache.h"
#include "engine/data/assets.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/log/log.h"
#include "engine/nav/nav_cache.h"
#include "engine/nav/nav_system.h"

using namespace eng;

namespace {
const char* const kMissions[] = {"Level1", "Level2", "Level3", "Level4",  "Level5",         "Level6",
                                 "Level7", "Level8", "Level9", "Level10", "MiddleEastScene", "mission2"};

std::string cacheFolder() {
    static const std::string f = (std::filesystem::temp_directory_path() /
                                  ("sniper-bench-navmesh-" + std::to_string(::getpid()))).string();
    return f;
}

/// One load into a fresh world; the seconds it took.
double loadOnce(const std::string& scene, int& builds) {
    Prefs store;
    setPrefs(&store);
    store.setInt("LoadLevelNow", 1);
    store.setString("FirstTime", "Done");
    auto world = std::make_unique<World>();
    SceneManager& sm = SceneManager::of(*world);
    sm.setContentRoot(std::string(SNIPER_SOURCE_DIR) + "/content");
    auto t0 = std::chrono::steady_clock::now();
    sm.loadNow(scene);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (auto* nav = world->system<NavSystem>()) builds = nav->builds();
    world.reset();
    setPrefs(nullptr);
    return s;
}

enum class Start { Fresh, Stored, Cached };

void BM_SceneLoad(benchmark::State& state, std::string scene, Start start) {
    log::setEchoToStderr(false);
    nav::cache::setFolder(cacheFolder() + "/navmesh");
    assets::cache::setFolder(cacheFolder() + "/art");
    std::error_code ec;
    int builds = 0;
    assets::clearCache();
    if (start != Start::Fresh) loadOnce(scene, builds);  // fills the caches
    double total = 0;
    for (auto _ : state) {
        if (start != Start::Cached) {
            state.PauseTiming();
            if (start == Start::Fresh) std::filesystem::remove_all(cacheFolder(), ec);
            assets::clearCache();
            state.ResumeTiming();
        }
        double s = loadOnce(scene, builds);
        total += s;
        state.SetIterationTime(s);
    }
    state.counters["ms_per_load"] = state.iterations() ? 1000 * total / double(state.iterations()) : 0;
    state.counters["mesh_builds"] = builds;
    nav::cache::setFolder("");
    assets::cache::setFolder("");
}

const bool registered = [] {
    for (const char* m : kMissions) {
        benchmark::RegisterBenchmark((std::string("BM_SceneLoad/") + m + "/first").c_str(), BM_SceneLoad, m, Start::Fresh)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
        benchmark::RegisterBenchmark((std::string("BM_SceneLoad/") + m + "/stored").c_str(), BM_SceneLoad, m, Start::Stored)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
        benchmark::RegisterBenchmark((std::string("BM_SceneLoad/") + m + "/cached").c_str(), BM_SceneLoad, m, Start::Cached)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
    }
    return true;
}();
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(cacheFolder(), ec);
    return 0;
}
