/*
 * Computes easing curves from one "in" formula per family and inverts them numerically. The enum
 * order is the key to it all: ease() derives family and form from the enum value by division, and
 * the name table is indexed by the same value, so a new curve must keep groups of three and extend
 * both together.
 */
#include "engine/tween/easing.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/math.h"

namespace eng::tween {

namespace {
// The "in" form of each family; out and in-out are built from it.
float easeIn(int family, float t) {
    switch (family) {
        case 0: return t * t;
        case 1: return t * t * t;
        case 2: return t * t * t * t;
        case 3: return t * t * t * t * t;
        case 4: return 1.0f - std::cos(t * kPi * 0.5f);
        // The formula gives about 0.001 at t = 0, so the start is pinned to 0.
        case 5: return t <= 0 ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        // The max keeps rounding from passing a negative number to sqrt.
        case 6: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    }
    return t;
}

const char* const kNames[kEaseCount] = {
    "linear",   "inQuad",  "outQuad",  "inOutQuad",  "inCubic", "outCubic", "inOutCubic", "inQuart",
    "outQuart", "inOutQuart", "inQuint", "outQuint", "inOutQuint", "inSine", "outSine", "inOutSine",
    "inExpo",   "outExpo", "inOutExpo", "inCirc",    "outCirc", "inOutCirc",
};

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

float ease(Ease e, float t) {
    t = clamp01(t);
    if (e == Ease::Linear) return t;
    // OutCubic is 5, so index 4 gives family 1 and form 1, the "out" form.
    const int index = int(e) - 1;
    const int family = index / 3;
    switch (index % 3) {
        case 0: return easeIn(family, t);
        case 1: return 1.0f - easeIn(family, 1.0f - t);
        default:
            // Two half-size copies of the curve, the second one mirrored. InOutCubic at 0.75 gives
            // 1 - 0.5 * 0.5^3 = 0.9375.
            return t < 0.5f ? 0.5f * easeIn(family, 2.0f * t) : 1.0f - 0.5f * easeIn(family, 2.0f - 2.0f * t);
    }
}

float inverseEase(Ease e, float eased) {
    eased = clamp01(eased);
    if (e == Ease::Linear || eased <= 0.0f || eased >= 1.0f) return eased;
    // Every offered curve rises monotonically, so bisection finds the one answer.
    float lo = 0, hi = 1;
    // Keeps ease(lo) < eased <= ease(hi) while halving the interval.
    for (int i = 0; i < 40; ++i) {
        float mid = 0.5f * (lo + hi);
        if (ease(e, mid) < eased) lo = mid;
        else hi = mid;
    }
    return 0.5f * (lo + hi);
}

std::optional<Ease> easeFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i)
        if (equalsNoCase(name, kNames[i])) return Ease(i);
    return std::nullopt;
}

const char* easeName(Ease e) {
    int i = int(e);
    return i >= 0 && i < kEaseCount ? kNames[i] : "linear";
}

}  // namespace eng::tween
