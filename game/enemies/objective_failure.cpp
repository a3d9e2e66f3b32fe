#include "game/enemies/objective_failure.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "game/enemies/mission_link.h"
#include "game/flow/game_controller.h"
#include "game/localization/localized_text.h"

namespace enemies {

void FailureBanner::fail(const localization::Pair& reason) const {
    // A mission already won stays won: a late trigger (the oil truck still driving on after the
    // last enemy fell) would otherwise fail it and pay its kills a second time.
    if (!flow::decideLost(true)) return;
    if (eng::GameObject* banner = CanvasFailedReason.get()) banner->setActive(true);
    if (eng::ui::Text* text = objectiveFailReasonText.get()) localization::show(*text, reason);
    // While the bullet camera holds the controller's object inactive it cannot be found; its own
    // frame step runs the failure once it is back, since isGameOver stays set.
    if (eng::GameObject* gc = eng::find("GameController"))
        if (GameController* c = gc->get<GameController>()) c->MissionFailed();
}

}  // namespace enemies
