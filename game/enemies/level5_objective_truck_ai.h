// Level5ObjectiveTruckAI: the oil truck drives to its base on its own waypoint mover; when it is
// within 1 unit of the base it halts there and the mission fails 5 s later.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Text;
}

class Level5ObjectiveTruckAI : public eng::Component {
public:
    eng::ObjectRef targetPosition;
    eng::ObjectRef CanvasFailedReason;
    eng::Ref<eng::ui::Text> objectiveFailReasonText;

    void ObjectiveFailed();
    void onFrame() override;

private:
    bool arrived_ = false;
};
