// The cost of one frame of the engine core: 2,000 objects with 4 components each and 1,000
// pending scheduled calls, reported in microseconds per frame and as a share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

using namespace eng;

namespace {
struct Spinner : Component {
    float angle = 0;
    void onFrame() override { angle += 90.0f * time().deltaTime; }
};
struct Mover : Component {
    void onFrame() override { transform().translate(Vec3{0, 0, time().deltaTime}); }
};
struct Thinker : Component {
    int n = 0;
    void onLateFrame() override { n += find("Player") ? 1 : 0; }
    void Think() { ++n; }
};
struct Stepper : Component {
    void onPhysicsStep() override {}
};
ENG_COMPONENT(Thinker) { t.method("Think", &Thinker::Think); }
}  // namespace

static void BM_CoreFrame(benchmark::State& state) {
    World w;
    w.createObject("Player");
    std::vector<Thinker*> thinkers;
    for (int i = 0; i < 2000; ++i) {
        GameObject* o = w.createObject("Obj" + std::to_string(i));
        o->setTag(i % 10 == 0 ? "EnemyRoot" : "Untagged");
        o->add<Spinner>();
        o->add<Mover>();
        thinkers.push_back(o->add<Thinker>());
        o->add<Stepper>();
    }
    // 1,000 calls kept pending far in the future, plus a few coming due every frame.
    for (int i = 0; i < 1000; ++i) thinkers[std::size_t(i)]->invoke("Think", 1e6f);
    w.frame(1.0 / 60);
    std::size_t k = 0;
    for (auto _ : state) {
        thinkers[k++ % thinkers.size()]->invoke("Think", 0);
        w.frame(1.0 / 60);
        benchmark::DoNotOptimize(w.countWithTag("EnemyRoot"));
    }
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Report the share of a 16.7 ms frame beside the time.
    class Reporter : public benchmark::ConsoleReporter {
    public:
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& r : runs) {
                double us = r.GetAdjustedRealTime();  // in the benchmark's unit (microseconds)
                std::printf("%s: %.1f us per frame = %.2f %% of a 16.7 ms frame\n", r.benchmark_name().c_str(), us,
                            us / 16700.0 * 100.0);
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
