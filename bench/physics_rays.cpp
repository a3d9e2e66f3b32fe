// 500 all-hits rays per frame in a mission-sized world: a 500 x 500 height-grid terrain, 40
// buildings as boxes and 30 soldiers with 3 colliders each (body, head, weapon), with the frame's
// physics step included. Rays of two lengths: one bullet step, and the whole map. Reported per frame and as a share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

using namespace eng;

namespace {
constexpr int kShotMask = ~((1 << 2) | (1 << 4) | (1 << 26) | (1 << 27) | (1 << 29));

void buildMission(World& w) {
    GameObject* ground = w.createObject("Terrain");
    ground->transform().setPosition({-250, 0, -250});
    auto* t = ground->add<TerrainCollider>();
    t->width = t->depth = 500;
    t->rows = t->cols = 257;
    t->heights.resize(257 * 257);
    for (int r = 0; r < 257; ++r)
        for (int c = 0; c < 257; ++c) t->heights[std::size_t(r) * 257 + c] = 3 * std::sin(r * 0.07f) * std::cos(c * 0.05f);
    Random& rnd = w.random();
    for (int i = 0; i < 40; ++i) {
        GameObject* b = w.createObject("Building" + std::to_string(i));
        b->transform().setPosition({rnd.range(-200.0f, 200.0f), 5, rnd.range(-200.0f, 200.0f)});
        b->add<BoxCollider>()->size = {rnd.range(6.0f, 20.0f), 10, rnd.range(6.0f, 20.0f)};
    }
    for (int i = 0; i < 30; ++i) {
        GameObject* root = w.createObject("Enemy_" + std::to_string(i));
        root->setTag("EnemyRoot");
        root->transform().setPosition({rnd.range(-60.0f, 60.0f), 0, rnd.range(20.0f, 120.0f)});
        GameObject* body = w.createObject("Body", root);
        body->transform().setLocalPosition({0, 1, 0});
        body->add<CapsuleCollider>()->height = 1.8f;
        GameObject* head = w.createObject("Head", root);
        head->transform().setLocalPosition({0, 1.75f, 0});
        head->setTag("EnemyHead");
        head->add<SphereCollider>()->radius = 0.15f;
        GameObject* gun = w.createObject("Gun", root);
        gun->transform().setLocalPosition({0.3f, 1.3f, 0.4f});
        gun->setLayer(i % 2 ? 4 : 0);
        gun->add<BoxCollider>()->size = {0.1f, 0.2f, 1};
    }
}
}  // namespace

static void BM_AllHitsRays500(benchmark::State& state) {
    World w;
    buildMission(w);
    w.frame(1.0 / 60);
    Random& rnd = w.random();
    const Vec3 eye{0, 2, -50};
    std::size_t hits = 0;
    double totalUs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        w.frame(1.0 / 60);
        for (int i = 0; i < 500; ++i) {
            const Vec3 target{rnd.range(-60.0f, 60.0f), rnd.range(0.0f, 3.0f), rnd.range(20.0f, 120.0f)};
            const Vec3 dir = (target - eye).normalized();
            // As a bullet casts it: back over the segment it has just flown, of length L.
            const float L = float(state.range(0));
            const Vec3 at = eye + dir * rnd.range(0.0f, 150.0f);
            hits += physics::raycastAll(at - dir * L, dir, L, kShotMask).size();
        }
        totalUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
    benchmark::DoNotOptimize(hits);
    state.counters["us_per_frame"] = benchmark::Counter(totalUs, benchmark::Counter::kAvgIterations);
    state.counters["pct_of_16.7ms"] = benchmark::Counter(totalUs / 16700.0 * 100.0, benchmark::Counter::kAvgIterations);
    state.counters["hits_per_frame"] = benchmark::Counter(double(hits), benchmark::Counter::kAvgIterations);
}
// L = 30 is one 0.02 s step of a 1,500 units/s bullet; L = 600 crosses the whole map low.
BENCHMARK(BM_AllHitsRays500)->Arg(30)->Arg(600)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
