// Level7HostageMissionFailed: sits on the object that the hostage's death brings out; 6 s after it
// appears the mission fails with "Hostage died !".
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Text;
}

class Level7HostageMissionFailed : public eng::Component {
public:
    eng::ObjectRef CanvasFailedReason;
    eng::Ref<eng::ui::Text> objectiveFailReasonText;

    void ObjectiveFailed();
    void onEnable() override;

private:
    bool scheduled_ = false;
};
