/*
 * Adds degreesPerSecond times the frame time to the y angle, so 35 makes a full turn in about 10.3
 * seconds at any frame rate.
 */
#include "game/store/item_turntable.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

void ItemTurntable::onFrame() {
    eng::Vec3 e = transform().localEulerAngles();
    e.y += degreesPerSecond * eng::time().deltaTime;
    transform().setLocalEulerAngles(e);
}

ENG_COMPONENT(ItemTurntable) { t.field("degreesPerSecond", &ItemTurntable::degreesPerSecond); }
