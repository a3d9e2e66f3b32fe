/*
 * Turns one shared generator's output into ranges, points and rotations; every draw advances gen_,
 * so results depend on the seed and the order of calls.
 */
#include "engine/core/random.h"

namespace eng {

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> d(lo, hi - 1);
    return d(gen_);
}

float Random::range(float lo, float hi) {
    if (hi < lo) std::swap(lo, hi);
    if (hi == lo) return lo;
    // Draw on the closed interval: 24 random bits scaled so both ends can come up.
    std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
    float t = float(d(gen_)) / float(1u << 24);
    return lo + (hi - lo) * t;
}

Vec3 Random::insideUnitSphere() {
    // Rejection sampling: draws outside the sphere are discarded, which keeps the density even and
    // makes the number of draws per call vary.
    for (;;) {
        Vec3 v{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (v.sqrLength() <= 1.0f) return v;
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 v{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (v.sqrLength() <= 1.0f) return v;
    }
}

Quat Random::rotation() { return Quat::euler(range(0.0f, 360.0f), range(0.0f, 360.0f), range(0.0f, 360.0f)); }

}  // namespace eng
