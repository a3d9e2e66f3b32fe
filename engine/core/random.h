// The game's one seedable random generator.
// Integer ranges exclude the upper bound (equal bounds give that value); float ranges include both.
#pragma once

#include <cstdint>
#include <random>

#include "engine/core/math.h"

namespace eng {

class Random {
public:
    explicit Random(std::uint32_t seed = 12345) : gen_(seed) {}
    void seed(std::uint32_t s) { gen_.seed(s); }

    /// [lo, hi) for integers; lo when hi <= lo.
    int range(int lo, int hi);
    /// [lo, hi] for floats (either order).
    float range(float lo, float hi);
    float value() { return range(0.0f, 1.0f); }
    bool coin() { return range(0, 2) == 1; }
    Vec3 insideUnitSphere();
    Vec2 insideUnitCircle();
    Quat rotation();

private:
    std::mt19937 gen_;
};

}  // namespace eng
