// TweenSystem: owns the World's tweens and advances them on scaled frame time in the animation
// step of the frame. Game code goes through tween.h; this header is for the module and its tests.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace eng::tween {

struct Tween {
    ObjectRef target;
    Path path;
    PathOptions options;
    float duration = 0;    // one loop, seconds
    float loopTime = 0;    // seconds into the current loop
    bool forward = true;   // yoyo loops run back on odd loops
    int loopsDone = 0;
    bool playing = false;
    bool complete = false;
    int segmentEnd = -1;   // node a leg started by playSegment stops at
    bool segmentDone = false;
    int lastNode = 0;
    bool dead = false;

    float pathTime() const { return forward ? loopTime : duration - loopTime; }
    /// Seconds into a loop at which node i is reached (the easing inverted).
    float nodeTime(int i) const;
    float distanceAt(float pathSeconds) const;
};

class TweenSystem : public System {
public:
    static TweenSystem* of(World& w);

    TweenHandle add(std::unique_ptr<Tween> t);
    /// The live tween behind a handle, or nullptr.
    Tween* get(TweenHandle h) const;
    void kill(TweenHandle h);
    template <class F>
    void forEachOf(const GameObject* target, F&& f) {
        ObjectRef r(target);
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            Tween* t = slots_[i].tween.get();
            if (t && !t->dead && t->target == r) f(TweenHandle(std::uint32_t(i), slots_[i].gen), *t);
        }
    }
    int aliveCount() const;

    void advance(World& w, float dt) override;
    int order() const override { return 20; }

    /// Moves the object to where the tween stands; `exactNode` >= 0 puts it on that node exactly.
    static void applyPose(Tween& t, int exactNode = -1);

private:
    struct Slot {
        std::unique_ptr<Tween> tween;
        std::uint32_t gen = 1;
    };
    void step(std::uint32_t index, float dt);
    bool alive(std::uint32_t index, const Tween* t) const;
    void crossNodes(std::uint32_t index, Tween& t, float fromSeconds, float toSeconds);
    void finishLoop(std::uint32_t index, Tween& t);
    void reap();
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    bool iterating_ = false;
};

}  // namespace eng::tween
