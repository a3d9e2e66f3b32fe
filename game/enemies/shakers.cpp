/*
 * Jitters the object's local z while shake time is left and enemies remain, and otherwise holds it
 * at its local origin.
 */
#include "game/enemies/shakers.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/enemies/mission_link.h"

using namespace eng;

ENG_COMPONENT(ShakeScreen) {
    t.field("camera", &ShakeScreen::camera);
    t.field("shake", &ShakeScreen::shake);
    t.field("shakeAmount", &ShakeScreen::shakeAmount);
    t.field("decreaseFactor", &ShakeScreen::decreaseFactor);
}
ENG_COMPONENT(shakerJS) { t.base<ShakeScreen>(); }

void ShakeScreen::onFrame() {
    Transform& tr = transform();
    if (shake > 0 && enemies::mission::enemyRoots() > 0) {
        Vec3 p = tr.localPosition();
        // Only z is replaced, by a value within plus or minus shakeAmount.
        p.z = eng::random().insideUnitSphere().z * shakeAmount;
        tr.setLocalPosition(p);
        // A decreaseFactor of 2 would use up 1 s of shake in half a second.
        shake -= eng::time().deltaTime * decreaseFactor;
    } else {
        // Dropping the remainder keeps an old shake from resuming when enemies appear again.
        shake = 0;
        tr.setLocalPosition({0, 0, 0});
    }
}
