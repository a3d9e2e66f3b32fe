// 30 agents walking a mission-sized yard (200 x 200 terrain, 40 buildings cut out of it), each
// sent to a new point when it arrives. One frame each; reported per frame and as a share of
// a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics.h"

using namespace eng;

// Lays out a yard centred on the origin, builds the walkable mesh over it and times frames while
// agents walk between random points. Buildings, starts and destinations draw from the world's one
// generator, so adding or moving a draw changes everything placed after it.
static void BM_Agents30(benchmark::State& state) {
    World w;
    GameObject* ground = w.createObject("Terrain");
    ground->transform().setPosition({-100, 0, -100});
    ground->add<TerrainCollider>()->setFlat(200, 200, 65, 65);
    Random& rnd = w.random();
    for (int i = 0; i < 40; ++i) {
        GameObject* b = w.createObject("Building" + std::to_string(i));
        // Half of the height of 8, so the box stands on the ground at y = 0.
        b->transform().setPosition({rnd.range(-90.0f, 90.0f), 4, rnd.range(-90.0f, 90.0f)});
        b->add<BoxCollider>()->size = {rnd.range(4.0f, 12.0f), 8, rnd.range(4.0f, 12.0f)};
    }
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 30; ++i) {
        GameObject* o = w.createObject("Enemy_" + std::to_string(i));
        o->transform().setPosition({rnd.range(-80.0f, 80.0f), 0, rnd.range(-80.0f, 80.0f)});
        auto* a = o->add<NavAgent>();
        a->stoppingDistance = 0.5f;
        agents.push_back(a);
    }
    // Must follow the buildings, which the mesh is cut around, and precede the first destinations,
    // which need a mesh to path on.
    nav::rebuild();
    auto pick = [&] { return Vec3{rnd.range(-90.0f, 90.0f), 0, rnd.range(-90.0f, 90.0f)}; };
    for (NavAgent* a : agents) a->setDestination(pick());
    double totalUs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // Inside the timed span, so the cost of new paths counts. An agent left without a path is
        // sent to another point next frame.
        for (NavAgent* a : agents)
            if (!a->hasPath()) a->setDestination(pick());
        w.frame(1.0 / 60);
        totalUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
    // Divided by the iterations: 1,000 frames totalling 500,000 us give 500 us, and about 3
    // percent below.
    state.counters["us_per_frame"] = benchmark::Counter(totalUs, benchmark::Counter::kAvgIterations);
    state.counters["pct_of_16.7ms"] = benchmark::Counter(totalUs / 16700.0 * 100.0, benchmark::Counter::kAvgIterations);
    // Counted once, after the last frame; 30 means that every agent ended on the mesh.
    state.counters["on_mesh"] = double(std::count_if(agents.begin(), agents.end(), [](NavAgent* a) { return a->onMesh(); }));
}
BENCHMARK(BM_Agents30)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
