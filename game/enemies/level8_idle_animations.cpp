/*
 * Keeps a soldier busy with randomly drawn idle clips until the first shot, then enables his
 * patrol. ChangeAnimation renews its own timer, and ActivateMyAI ends that chain.
 */
#include "game/enemies/level8_idle_animations.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/enemies/clips.h"
#include "game/enemies/enemy_patrol_ai.h"
#include "game/enemies/mission_link.h"

using namespace eng;

ENG_COMPONENT(Level8IdleAnimations) {
    t.field("idleClips", &Level8IdleAnimations::idleClips);
    t.field("tempAnim", &Level8IdleAnimations::tempAnim);
    t.method("ChangeAnimation", &Level8IdleAnimations::ChangeAnimation);
    t.method("ActivateMyAI", &Level8IdleAnimations::ActivateMyAI);
}

void Level8IdleAnimations::onEnable() { ChangeAnimation(); }

void Level8IdleAnimations::ChangeAnimation() {
    if (idleClips.empty()) return;
    // The upper bound is exclusive, so the index stays inside the list; the same clip may be drawn
    // twice running.
    tempAnim = eng::random().range(0, int(idleClips.size()));
    const std::string& clip = idleClips[std::size_t(tempAnim)];
    enemies::Clips c = enemies::Clips::of(object());
    c.setSpeed(clip, 0.1f);
    c.crossFade(clip, 0.1f);
    invoke("ChangeAnimation", float(eng::random().range(5, 15)));
}

void Level8IdleAnimations::onFrame() {
    if (enemies::mission::firstFire()) invoke("ActivateMyAI", 0.7f);
}

void Level8IdleAnimations::ActivateMyAI() {
    if (auto* ai = get<EnemypetrolAI>()) ai->setEnabled(true);
    // A change still pending could otherwise fade an idle clip over the patrol's own animation.
    cancelInvoke("ChangeAnimation");
    eng::destroy(this);
}
