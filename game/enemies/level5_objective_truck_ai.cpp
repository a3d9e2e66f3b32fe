/*
 * Watches the truck's distance to its base and, on the first frame within 1 unit, stops it and
 * queues the mission's failure.
 */
#include "game/enemies/level5_objective_truck_ai.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/ui/graphic.h"
#include "game/enemies/escape_camera.h"
#include "game/enemies/objective_failure.h"
#include "game/enemies/waypath.h"

using namespace eng;

void Level5ObjectiveTruckAI::onFrame() {
    GameObject* base = targetPosition.get();
    if (arrived_ || !base) return;
    if (distance(transform().position(), base->transform().position()) >= 1) return;
    // Set before anything else happens, so later frames at the base cannot queue the failure
    // again.
    arrived_ = true;
    // Leaves the truck in a static shared with EscapeCamera, well before the failure call 5 s
    // later.
    EscapeCamera::lastEscape = object().ref();
    // A truck without a Waypath still fails the mission.
    if (Waypath* mover = get<Waypath>()) mover->ChangeSpeed(0);
    invoke("ObjectiveFailed", 5);
}

void Level5ObjectiveTruckAI::ObjectiveFailed() {
    enemies::FailureBanner{CanvasFailedReason, objectiveFailReasonText}.fail(
        {"Oil truck has reached the base !", "油车已经达到了基地！"});
}

ENG_COMPONENT(Level5ObjectiveTruckAI) {
    t.field("targetPosition", &Level5ObjectiveTruckAI::targetPosition);
    t.field("CanvasFailedReason", &Level5ObjectiveTruckAI::CanvasFailedReason);
    t.field("objectiveFailReasonText", &Level5ObjectiveTruckAI::objectiveFailReasonText);
    t.method("ObjectiveFailed", &Level5ObjectiveTruckAI::ObjectiveFailed);
}
