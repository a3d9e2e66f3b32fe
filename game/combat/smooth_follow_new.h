// SmoothFollow_New: the blood follow camera. When a blood spray ("WhiteBlood(Clone)") is in the
// scene it becomes the target; the camera swings round to look at it from the front, eased in
// yaw and height, and rises slowly while it is used. Each time its camera is off it drops back
// low, so every use starts low and rises.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

class SmoothFollow_New : public eng::Component {
public:
    eng::ObjectRef target;
    float distance = 10, height = 5, heightDamping = 2, rotationDamping = 3;
    void onLateFrame() override;
};
