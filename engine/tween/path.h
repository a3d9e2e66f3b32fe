// Path: the geometry of a path tween, a polyline or a Catmull-Rom curve through a list of
// points, open or closed, measured by arc length so that a tween can move along it at an even
// speed.
//
// Nodes: the points the path passes through, in order. A closed path repeats its first point at
// the end, so it has one node more than it has points and node count - 1 == point count; the
// last leg is the closing one. Node i sits exactly at distance nodeDistance(i).
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng::tween {

enum class PathKind { Linear, Curved };

class Path {
public:
    Path() = default;
    Path(std::vector<Vec3> points, PathKind kind, bool closed);

    PathKind kind() const { return kind_; }
    bool closed() const { return closed_; }
    const std::vector<Vec3>& nodes() const { return nodes_; }
    int nodeCount() const { return int(nodes_.size()); }
    /// Number of legs (node to next node).
    int legCount() const { return nodes_.empty() ? 0 : int(nodes_.size()) - 1; }
    float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    /// Distance along the path at node i (clamped to the nodes there are).
    float nodeDistance(int i) const;
    /// The point at a distance along the path (clamped to 0..length). Exact at the nodes.
    Vec3 pointAt(float distance) const;
    /// The point on leg `leg` at local parameter u (0..1), before arc-length correction.
    Vec3 legPoint(int leg, float u) const;

private:
    static constexpr int kSamplesPerLeg = 24;
    std::vector<Vec3> nodes_;
    PathKind kind_ = PathKind::Linear;
    bool closed_ = false;
    // Arc-length table: kSamplesPerLeg samples per leg, cumulative distance at each sample edge.
    // cumulative_[leg * kSamplesPerLeg + k] is the distance at u = k / kSamplesPerLeg of that leg.
    std::vector<float> cumulative_;
};

}  // namespace eng::tween
