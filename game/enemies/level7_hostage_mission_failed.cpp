/*
 * Starts a single delayed mission failure when its object is first enabled.
 */
#include "game/enemies/level7_hostage_mission_failed.h"

#include "engine/core/registry.h"
#include "engine/ui/graphic.h"
#include "game/enemies/objective_failure.h"

void Level7HostageMissionFailed::onEnable() {
    // Disabling and enabling the object again neither restarts the 6 s nor queues a second
    // failure.
    if (scheduled_) return;
    scheduled_ = true;
    invoke("ObjectiveFailed", 6);
}

void Level7HostageMissionFailed::ObjectiveFailed() {
    enemies::FailureBanner{CanvasFailedReason, objectiveFailReasonText}.fail({"Hostage died !", "人质死了！"});
}

ENG_COMPONENT(Level7HostageMissionFailed) {
    t.field("CanvasFailedReason", &Level7HostageMissionFailed::CanvasFailedReason);
    t.field("objectiveFailReasonText", &Level7HostageMissionFailed::objectiveFailReasonText);
    t.method("ObjectiveFailed", &Level7HostageMissionFailed::ObjectiveFailed);
}
