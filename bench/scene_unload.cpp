// Unloading a big scene: 100,000 objects, most of them sharing the default tag and a few names,
// some grouped under parents, each with a component. Reports milliseconds per unload; the removal
// path must stay linear, so this is a small fraction of a second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"

using namespace eng;

namespace {
struct Marker : Component {
    int hits = 0;
    void onFrame() override { ++hits; }
};

// Builds the scene through the loader's path (hooks wait for the end of the load).
void buildScene(World& w, int count) {
    w.beginSceneLoad();
    std::vector<GameObject*> roots;
    GameObject* group = nullptr;
    for (int i = 0; i < count; ++i) {
        // Every tenth object starts a group of nine children, as prop clusters do.
        const bool groupHead = i % 10 == 0;
        GameObject* o = w.createObject(groupHead ? "Group" : "Prop", groupHead ? nullptr : group);
        if (groupHead) {
            group = o;
            roots.push_back(o);
        }
        if (i % 50 == 1) o->setTag("EnemyRoot");
        o->add<Marker>();
    }
    w.finishSceneLoad(roots);
}
}  // namespace

static void BM_UnloadScene(benchmark::State& state) {
    const int count = int(state.range(0));
    std::unique_ptr<World> w;
    for (auto _ : state) {
        state.PauseTiming();
        w.reset();  // the last round's empty world: its teardown is not part of the figure
        w = std::make_unique<World>();
        buildScene(*w, count);
        w->frame(1.0 / 60);
        state.ResumeTiming();
        w->unloadScene();
        benchmark::DoNotOptimize(w->objectCount());
    }
}
BENCHMARK(BM_UnloadScene)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same objects destroyed one by one in random order during play, then one frame.
static void BM_DestroyEachThenFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    std::unique_ptr<World> w;
    for (auto _ : state) {
        state.PauseTiming();
        w.reset();
        w = std::make_unique<World>();
        std::vector<GameObject*> objs;
        for (int i = 0; i < count; ++i) {
            GameObject* o = w->createObject("Crate");
            if (i % 3 == 0) o->setTag("Destructible");
            objs.push_back(o);
        }
        Random shuffle(7);
        for (std::size_t i = objs.size(); i > 1; --i) std::swap(objs[i - 1], objs[std::size_t(shuffle.range(0, int(i)))]);
        state.ResumeTiming();
        for (GameObject* o : objs) w->destroy(o);
        w->frame(1.0 / 60);
        benchmark::DoNotOptimize(w->objectCount());
    }
}
BENCHMARK(BM_DestroyEachThenFrame)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
