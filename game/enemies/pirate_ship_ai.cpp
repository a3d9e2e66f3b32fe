/*
 * Steers a boat each frame: it turns towards the carrier, levels its pitch and then advances along
 * the new heading while too far away.
 */
#include "game/enemies/pirate_ship_ai.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

using namespace eng;

ENG_COMPONENT(PirateShipAI) {
    t.field("speed", &PirateShipAI::speed);
    t.field("stopAtDistance", &PirateShipAI::stopAtDistance);
}

void PirateShipAI::onStart() { PlayerHeliCarrier = find("USS_Wasp"); }

void PirateShipAI::onFrame() {
    // Retried each frame, so a carrier that appears after onStart is still found.
    if (!PlayerHeliCarrier) PlayerHeliCarrier = find("USS_Wasp");
    GameObject* carrier = PlayerHeliCarrier.get();
    if (!carrier) return;
    Transform& tr = transform();
    const float dt = time().deltaTime;
    Vec3 to = carrier->transform().position() - tr.position();
    if (to.sqrLength() > 1e-6f) tr.setRotation(slerp(tr.rotation(), Quat::lookRotation(to, Vec3::up()), dt * 6));
    Vec3 e = tr.eulerAngles();
    // Pitch is cleared before the move so that the forward step does not climb or dive.
    tr.setEulerAngles({0, e.y, e.z});
    if (distance(tr.position(), carrier->transform().position()) > stopAtDistance)
        tr.setPosition(tr.position() + tr.forward() * (speed * dt));
}
