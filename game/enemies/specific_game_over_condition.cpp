/*
 * Runs a timed sequence that ends by raising the mission's shared firstFire flag. onFrame moves
 * through waiting, walking, looking around and warning; the two flags choose the stage, and
 * delayed calls to StopLookAround and ActivateMyAI advance it. If the flag goes up at any moment,
 * the component hands over to the patrol behaviour and removes itself.
 */
#include "game/enemies/specific_game_over_condition.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "game/enemies/clips.h"
#include "game/enemies/enemy_patrol_ai.h"
#include "game/enemies/mission_link.h"

using namespace eng;

void SpecificGameOverCondition::onEnable() {
    // Enabling the component again must not restart the 35 s wait.
    if (initialised_) return;
    initialised_ = true;
    myTimer = 0;
    myAgent = get<NavAgent>();
    if (NavAgent* a = myAgent.get()) a->speed = 2;
    if (GameObject* p = find("SeePlayerPoint")) activationPoint = p->ref();
}

void SpecificGameOverCondition::setPatrol(bool on) {
    if (EnemypetrolAI* ai = get<EnemypetrolAI>()) ai->setEnabled(on);
}

void SpecificGameOverCondition::onFrame() {
    myTimer += float(time().deltaTime);
    if (enemies::mission::firstFire()) {
        setPatrol(true);
        eng::destroy(this);
        return;
    }
    // Repeated every frame, so the patrol stays off even if something else has enabled it in
    // between.
    setPatrol(false);
    if (myTimer <= 35) return;
    GameObject* point = activationPoint.get();
    if (!point) return;
    NavAgent* a = myAgent.get();
    if (a && a->enabled()) {
        a->stoppingDistance = 0.1f;  // he must stand on the point, inside its 0.2 radius
        a->isStopped = false;
        a->setDestination(point->transform().position());
    }
    enemies::Clips clips = enemies::Clips::of(object());
    Vec3 to = point->transform().position() - transform().position();
    // Height is left out, so a point marked above or below his feet can still be reached.
    to.y = 0;
    if (to.length() > 0.2f) {
        clips.crossFade(casualWalk, 0.7f);
        return;
    }
    if (toPlayLookaround) {
        clips.play(lookAround);
        // Scheduled on each frame he stands here; the earliest call comes 7 s after arrival and
        // clears the flag that guards the rest.
        invoke("StopLookAround", 7);
    }
    if (toPlayWarningAnim) {
        if (GameObject* player = find("Player")) {
            Vec3 face = player->transform().position() - transform().position();
            // A direction of almost zero length gives no rotation to turn to.
            if (face.sqrLength() > 1e-6f) {
                // The step is a share of the remaining turn: a 0.02 s frame covers 6% of it.
                Quat turned = slerp(transform().rotation(), Quat::lookRotation(face, Vec3::up()),
                                    float(time().deltaTime) * 3);
                // Keeping only the yaw leaves him upright when the player stands higher or lower.
                transform().setEulerAngles({0, turned.eulerAngles().y, 0});
            }
        }
        clips.play(warning);
    }
}

void SpecificGameOverCondition::StopLookAround() {
    if (!toPlayLookaround) return;  // the look-around was scheduled every frame; the first ends it
    toPlayLookaround = false;
    toPlayWarningAnim = true;
    invoke("ActivateMyAI", 2);
}

// firstFire() gives access to the shared flag itself; the next onFrame sees it set and takes the
// hand-over branch.
void SpecificGameOverCondition::ActivateMyAI() { enemies::mission::firstFire() = true; }

ENG_COMPONENT(SpecificGameOverCondition) {
    t.field("activationPoint", &SpecificGameOverCondition::activationPoint);
    t.field("casualWalk", &SpecificGameOverCondition::casualWalk);
    t.field("warning", &SpecificGameOverCondition::warning);
    t.field("lookAround", &SpecificGameOverCondition::lookAround);
    t.field("toPlayLookaround", &SpecificGameOverCondition::toPlayLookaround);
    t.field("toPlayWarningAnim", &SpecificGameOverCondition::toPlayWarningAnim);
    t.method("StopLookAround", &SpecificGameOverCondition::StopLookAround);
    t.method("ActivateMyAI", &SpecificGameOverCondition::ActivateMyAI);
}
