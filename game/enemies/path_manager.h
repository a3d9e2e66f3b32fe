// PathManager: an ordered list of waypoint transforms that movers follow. Scene data lists the
// waypoints; a path that lists none uses its children, in order.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class PathManager : public eng::Component {
public:
    std::vector<eng::ObjectRef> waypoints;

    /// The waypoints that still exist (the listed ones, or else the children).
    std::vector<eng::ObjectRef> points() const;
    std::vector<eng::Vec3> positions() const;
};
