// Cost of the animation step: a mission's worth of animated soldiers (a dozen keyed bones each,
// cross-fading between clips) and vehicles and patrols on curved path tweens.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/clip_library.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

using namespace eng;

namespace {
// Fills one world with bone rigs and path movers, then times its frames. The bone paths tie the
// parts together: rig makes a joint from each, and walkCycle names its tracks with the same paths,
// so the two match. A parent must be listed before its children, since rig looks it up among the
// joints already made.
const char* const kBones[] = {"Hips", "Hips/Spine", "Hips/Spine/Chest", "Hips/Spine/Chest/Head",
                              "Hips/Spine/Chest/LeftArm", "Hips/Spine/Chest/LeftArm/LeftHand",
                              "Hips/Spine/Chest/RightArm", "Hips/Spine/Chest/RightArm/RightHand",
                              "Hips/LeftLeg", "Hips/LeftLeg/LeftFoot", "Hips/RightLeg", "Hips/RightLeg/RightFoot"};

anim::AnimationClip walkCycle(const std::string& name, float length, float swing) {
    anim::AnimationClip c;
    c.name = name;
    c.length = length;
    for (const char* bone : kBones) {
        // The first and last keys are equal, so the rotation does not jump where the clip repeats.
        // For "Walk" x is 30 at 0 s, -30 at 0.55 s and 30 at 1.1 s.
        c.tracks.push_back({bone, anim::TrackProperty::Rotation,
                            {{0, {swing, 0, 0}}, {length / 2, {-swing, 0, 0}}, {length, {swing, 0, 0}}}});
        c.tracks.push_back({bone, anim::TrackProperty::Position, {{0, {0, 0, 0}}, {length, {0, 0.05f, 0}}}});
    }
    return c;
}

GameObject* rig(World& w, int i) {
    GameObject* root = w.createObject("Soldier" + std::to_string(i));
    // Stays inactive until the joints, clip list and default clip are set, so it becomes active
    // complete.
    root->setActive(false);
    for (const char* bone : kBones) {
        std::string path = bone;
        // "Hips/Spine/Chest" gives the parent "Hips/Spine" and the name "Chest"; "Hips" has no
        // slash and hangs from the root.
        auto slash = path.rfind('/');
        GameObject* parent = slash == std::string::npos ? root : root->findChild(path.substr(0, slash));
        w.createObject(slash == std::string::npos ? path : path.substr(slash + 1), parent);
    }
    auto* a = root->add<Animation>();
    a->clips = {"Walk", "Idle"};
    a->defaultClip = i % 2 ? "Walk" : "Idle";
    root->setActive(true);
    return root;
}

void BM_AnimationStep(benchmark::State& state) {
    World world;
    anim::registerClip(walkCycle("Walk", 1.1f, 30));
    anim::registerClip(walkCycle("Idle", 2.0f, 5));
    const int soldiers = int(state.range(0));
    std::vector<Animation*> players;
    for (int i = 0; i < soldiers; ++i) players.push_back(rig(world, i)->get<Animation>());
    const int movers = int(state.range(1));
    for (int i = 0; i < movers; ++i) {
        GameObject* o = world.createObject("Mover" + std::to_string(i));
        std::vector<Vec3> points;
        for (int k = 0; k < 8; ++k) points.push_back({float(k * 10), 0, float((k * 7 + i) % 13)});
        tween::PathOptions opt;
        opt.curved = true;
        opt.closed = true;
        opt.orientToPath = true;
        opt.loops = -1;
        opt.speed = 4;
        tween::path(o, points, opt);
    }
    int frame = 0;
    for (auto _ : state) {
        // At frame 60 players 3, 7, 11 and so on are picked, at frame 120 players 2, 6, 10: a
        // quarter of them every 60 frames.
        if (++frame % 60 == 0)
            for (std::size_t i = 0; i < players.size(); ++i)
                if ((i + frame / 60) % 4 == 0) players[i]->crossFade(frame % 120 ? "Walk" : "Idle", 0.3f);
        world.frame(1.0 / 60);
    }
    // Inverted rates give seconds per frame divided by the value: microseconds, and the share
    // of a 16.7 ms frame.
    const auto perFrame = benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;
    // A frame of 0.0005 s reads 500 here and about 0.03 as frame_share, a fraction and not a
    // percentage.
    state.counters["us_per_frame"] = benchmark::Counter(1e-6, perFrame);
    state.counters["frame_share"] = benchmark::Counter(0.0167, perFrame);
}
}  // namespace

// Soldiers first, then movers; the second run triples both.
BENCHMARK(BM_AnimationStep)->Args({40, 20})->Args({120, 60})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
