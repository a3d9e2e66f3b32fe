/*
 * Turns the rocket to the player's current position on every frame and moves it there, while a
 * second component judges the hit. A physics contact and a distance check both lead to explode(),
 * where exploded_ makes sure the player is hurt once.
 */
#include "game/enemies/rocket.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/enemies/mission_link.h"
#include "game/enemies/onscreen_blood.h"

using namespace eng;

ENG_COMPONENT(RocketPropeller) { t.field("speed", &RocketPropeller::speed); }
ENG_COMPONENT(RocketHitDetection) {
    t.field("explosionPrefab", &RocketHitDetection::explosionPrefab);
    t.field("hitRadius", &RocketHitDetection::hitRadius);
}

void RocketPropeller::onFrame() {
    GameObject* p = eng::find("Player");
    if (!p) return;
    Vec3 to = p->transform().position();
    transform().lookAt(to);
    // moveTowards stops at the target instead of overshooting it; at speed 30 a frame of 0.02 s
    // covers 0.6 units.
    transform().setPosition(moveTowards(transform().position(), to, speed * eng::time().deltaTime));
}

void RocketHitDetection::onCreate() {
    player = eng::find("Player");
    bloodTank = eng::find("OnScreenBloodEffectTank");
}

// A rocket that never reaches the player is removed after 5 s.
void RocketHitDetection::onStart() { eng::destroy(&object(), 5); }

void RocketHitDetection::onFrame() {
    GameObject* p = player.get();
    if (!exploded_ && p && distance(p->transform().position(), transform().position()) <= hitRadius)
        explode(p, transform().position());
}

void RocketHitDetection::onContact(const Contact& c) { explode(c.other.get(), c.point); }

void RocketHitDetection::explode(GameObject* other, Vec3 point) {
    if (exploded_ || !other) return;
    if (GameObject* fx = explosionPrefab.get()) eng::world().spawn(*fx, point, Quat::identity());
    // Anything but the player gets the explosion effect alone: exploded_ stays false, so a later
    // hit on the player still counts.
    if (!other->compareTag("Player")) return;
    // Set before the delayed destroy, because frames and contacts can still arrive during the last
    // 0.3 s.
    exploded_ = true;
    // A rocket still in the air when the mission is won (its gunner woke at the last kill) or lost
    // bursts without harm: it must not empty the bars under the result screen.
    if (enemies::mission::isMissionComplete() || enemies::mission::isGameOver()) {
        eng::destroy(&object(), 0.3f);
        return;
    }
    if (GameObject* b = bloodTank.get())
        if (auto* blood = b->get<OnscreenBlood>()) {
            blood->setEnabled(true);
            blood->tankHit();
        }
    eng::destroy(&object(), 0.3f);
}
