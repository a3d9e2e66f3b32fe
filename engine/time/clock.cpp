#include "engine/time/clock.h"

#include <algorithm>
#include <cmath>

namespace eng {

int Clock::beginFrame(double realSeconds) {
    ++frameCount;
    double real = std::clamp(realSeconds, 0.0, double(kMaxFrame));
    unscaledDeltaTime = float(real);
    realTime += real;
    double scaled = real * std::max(0.0f, timeScale);
    frameDeltaTime = deltaTime = float(scaled);
    time += scaled;
    if (timeScale <= 0 || fixedDeltaTime <= 0) return 0;
    physicsAccumulator_ += scaled;
    // A small tolerance so that 0.02 s frames at 0.02 s steps give exactly one step each.
    double step = fixedDeltaTime;
    int steps = int((physicsAccumulator_ + step * 1e-6) / step);
    // Never more than a (capped) frame's worth, so a tiny step cannot stall the game forever.
    int cap = int(std::ceil(kMaxFrame * std::max(1.0f, timeScale) / step)) + 1;
    steps = std::min(steps, cap);
    physicsAccumulator_ -= steps * step;
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
    return steps;
}

void Clock::enterPhysicsStep() {
    inPhysicsStep = true;
    deltaTime = fixedDeltaTime;
    physicsTime += fixedDeltaTime;
}

void Clock::leavePhysicsStep() {
    inPhysicsStep = false;
    deltaTime = frameDeltaTime;
}

}  // namespace eng
