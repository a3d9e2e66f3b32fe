/*
 * Measures each frame how far the mover is and reports the mission lost through flow::decideLost
 * once it is inside the range.
 */
#include "game/enemies/without_fire_game_over.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "game/enemies/mission_link.h"

void WithoutFireGameOver::onFrame() {
    // An empty mover skips the test, and a distance of exactly 3 does not trigger.
    if (eng::GameObject* m = mover.get())
        if (distance(m->transform().position(), transform().position()) < 3) flow::decideLost(false);
}

ENG_COMPONENT(WithoutFireGameOver) { t.field("mover", &WithoutFireGameOver::mover); }
