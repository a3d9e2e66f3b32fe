/*
 * Plays the menu figure's stand-up clip once per run and its idle clip otherwise: onEnable picks
 * the clip through a static flag, and a delayed StartIdleAnim takes over when the stand-up ends.
 */
#include "game/flow/hero_animation_handler.h"

#include "engine/anim/animation.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

bool HeroAnimationHandler::firstTimeInMenu = true;
static const bool heroReset = eng::registerStaticReset([] { HeroAnimationHandler::firstTimeInMenu = true; });

static eng::Animation* animationOf(eng::ObjectRef o) { return o ? o->get<eng::Animation>() : nullptr; }

void HeroAnimationHandler::onEnable() {
    eng::Animation* anim = animationOf(HeroGO);
    // Returning before the flag is touched keeps the stand-up for a later menu that has a figure.
    if (!anim) return;  // a menu without its figure
    if (!enabledBefore_) {
        enabledBefore_ = true;
        anim->setSpeed(HeroIdleAnim, 0.6f);
    }
    if (firstTimeInMenu) {
        firstTimeInMenu = false;
        anim->play(HeroFromSitToStandAnim);
        // A stand-up clip of 2 seconds puts the idle call 2 seconds later.
        invoke("StartIdleAnim", anim->clipLength(HeroFromSitToStandAnim));
    } else {
        anim->play(HeroIdleAnim);
    }
}

void HeroAnimationHandler::StartIdleAnim() {
    if (eng::Animation* anim = animationOf(HeroGO)) anim->play(HeroIdleAnim);
}

ENG_COMPONENT(HeroAnimationHandler) {
    t.field("HeroGO", &HeroAnimationHandler::HeroGO);
    t.field("HeroFromSitToStandAnim", &HeroAnimationHandler::HeroFromSitToStandAnim);
    t.field("HeroIdleAnim", &HeroAnimationHandler::HeroIdleAnim);
    t.method("StartIdleAnim", &HeroAnimationHandler::StartIdleAnim);
}
