// ActionCameraNew: the aerial follow camera of a mission. The mission setup gives it the
// aerial-view marker as its target; while a player's bullet ("AS_Bullet(Clone)") flies, the
// bullet becomes the target. After every other component's frame work it swings behind the
// target (yaw and height eased), offset by (x, y, z), and looks at it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

class ActionCameraNew : public eng::Component {
public:
    eng::ObjectRef target;
    float distance = 10, height = 5, heightDamping = 2, rotationDamping = 3;
    float x = 0, y = 0, z = 0;
    // Offset limits and the camera-move object: kept for the scenes' adjustment buttons.
    float min_x = 0, max_x = 3, min_y = 0, max_y = 10, min_z = 0, max_z = -5;
    eng::ObjectRef ActionCamAnim;
    bool addingSubtracting = false;

    void onLateFrame() override;
};
