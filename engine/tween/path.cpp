/*
 * Builds a table of distances along a path and uses it to turn a travelled distance into a point.
 * The constructor samples each leg through legPoint() and adds up the chord lengths; pointAt()
 * searches that table and converts the distance back to a leg and a local parameter. The table
 * never decreases, which the binary search relies on.
 */
#include "engine/tween/path.h"

#include <algorithm>

namespace eng::tween {

namespace {
// Uniform Catmull-Rom between p1 and p2.
Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    // Gives p1 at u = 0 and p2 at u = 1. The slope at p1 is (p2 - p0) / 2, the same from both
    // adjoining legs, so they join without a kink.
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}
}  // namespace

Path::Path(std::vector<Vec3> points, PathKind kind, bool closed) : kind_(kind), closed_(closed) {
    nodes_ = std::move(points);
    if (closed_ && nodes_.size() >= 2) nodes_.push_back(nodes_.front());
    if (nodes_.size() < 2) {
        cumulative_.assign(1, 0.0f);
        return;
    }
    const int legs = legCount();
    // Adjoining legs share the entry at their common node, hence the single + 1: 3 legs need 73
    // entries.
    cumulative_.resize(std::size_t(legs) * kSamplesPerLeg + 1);
    cumulative_[0] = 0;
    float total = 0;
    for (int leg = 0; leg < legs; ++leg) {
        Vec3 prev = nodes_[leg];
        for (int k = 1; k <= kSamplesPerLeg; ++k) {
            Vec3 p = k == kSamplesPerLeg ? nodes_[leg + 1] : legPoint(leg, float(k) / kSamplesPerLeg);
            total += distance(prev, p);
            cumulative_[std::size_t(leg) * kSamplesPerLeg + k] = total;
            prev = p;
        }
    }
}

float Path::nodeDistance(int i) const {
    if (nodes_.size() < 2) return 0;
    i = std::clamp(i, 0, legCount());
    return cumulative_[std::size_t(i) * kSamplesPerLeg];
}

// The leg must be in 0..legCount() - 1; it is not checked here.
Vec3 Path::legPoint(int leg, float u) const {
    const int n = int(nodes_.size());
    Vec3 p1 = nodes_[leg], p2 = nodes_[leg + 1];
    if (kind_ == PathKind::Linear || n < 3) return p1 + (p2 - p1) * u;
    // Neighbours of the leg; open ends mirror the end point, closed paths wrap (the repeated
    // first node at the end is skipped so the curve is smooth through the start).
    Vec3 p0, p3;
    if (closed_) {
        const int points = n - 1;
        // Adding points keeps the index from going negative: with 4 points, leg 0 takes node 3.
        p0 = nodes_[(leg - 1 + points) % points];
        p3 = nodes_[(leg + 2) % points];
    } else {
        p0 = leg > 0 ? nodes_[leg - 1] : p1 * 2.0f - p2;
        p3 = leg + 2 < n ? nodes_[leg + 2] : p2 * 2.0f - p1;
    }
    return catmullRom(p0, p1, p2, p3, u);
}

Vec3 Path::pointAt(float d) const {
    if (nodes_.empty()) return {};
    if (nodes_.size() < 2 || d <= 0) return nodes_.front();
    if (d >= length()) return nodes_.back();
    // Finds the first entry beyond d, which steps over legs of zero length. With legs of 24 and 48
    // units, d = 31 gives lo = 27 and f = 0.5, so leg 1 at u = 3.5 / 24.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    const std::size_t hi = std::size_t(it - cumulative_.begin());  // >= 1
    const std::size_t lo = hi - 1;
    const float span = cumulative_[hi] - cumulative_[lo];
    const float f = span > 0 ? (d - cumulative_[lo]) / span : 0.0f;
    const int leg = int(lo / kSamplesPerLeg);
    const float u = (float(lo % kSamplesPerLeg) + f) / kSamplesPerLeg;
    if (u <= 0) return nodes_[leg];
    return legPoint(leg, u);
}

}  // namespace eng::tween
