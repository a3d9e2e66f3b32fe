// The end every objective failure shares: the mission state says the mission failed because a
// target got away (not because the player died), the reason banner shows its text in the player's
// language, and the mission controller runs its failure (with the escape camera).
#pragma once

#include "engine/core/handle.h"
#include "game/localization/language_rule.h"

namespace eng::ui {
class Text;
}

namespace enemies {

struct FailureBanner {
    eng::ObjectRef CanvasFailedReason;
    eng::Ref<eng::ui::Text> objectiveFailReasonText;

    /// Sets the failure, shows the banner with `reason` (another stored language keeps the
    /// scene's text) and calls the controller's MissionFailed. Safe to repeat.
    void fail(const localization::Pair& reason) const;
};

}  // namespace enemies
