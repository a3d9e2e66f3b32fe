// IntroCameraPath: the binocular intro's sweep over the mission's area. The camera glides
// through `points` (eased in and out on each leg, `legSeconds` per leg), always looking at
// `lookAt`, with a slight hand-held drift as through binoculars. It then holds on the last point.
// The points are the mission's own (its intro camera points), set by its scene.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class IntroCameraPath : public eng::Component {
public:
    std::vector<eng::Vec3> points;
    eng::Vec3 lookAt;
    float legSeconds = 7;

    void onEnable() override;
    void onFrame() override;

    /// Where the camera stands after `seconds` on the path.
    eng::Vec3 positionAt(float seconds) const;

private:
    float elapsed_ = 0;
    void place();
};
