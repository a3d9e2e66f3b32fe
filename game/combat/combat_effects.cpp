/*
 * Runs small timed effects, each driven by its own component's callbacks. The hide-out strikes
 * form a chain in which each call schedules the next, while the sprays draw their start and stop
 * times once and compare them with the game clock every frame. The removal pieces either count
 * down or schedule the removal at start, and two components act in onDestroy, as their object
 * goes. No component here calls another.
 */
#include "game/combat/combat_effects.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/particles.h"
#include "game/flow/mission_state.h"

using namespace eng;

// ---- hide-out strikes -----------------------------------------------------------------------------

void PlayerHideOutEffects::onStart() { invoke("EffectProduction", eng::random().range(minTimeInterval, maxTimeInterval)); }

// One link of the chain. Missing templates or positions skip the strike but still schedule the
// next call; only the mission test below ends the chain.
void PlayerHideOutEffects::EffectProduction() {
    const flow::MissionState& m = flow::mission();
    if (m.isPause || m.isGameOver || m.isMissionComplete) return;  // and the chain ends
    if (!AllEffects.empty() && AllEffects.front() && !effectPositions.empty()) {
        // The upper bound is the list's size, so the draw must exclude it to stay a valid index.
        GameObject* at = effectPositions[std::size_t(eng::random().range(0, int(effectPositions.size())))].get();
        // The turn comes from the first position whichever one was drawn, and falls back to no
        // rotation if that object is gone.
        GameObject* turn = effectPositions.front().get();
        if (at) {
            eng::spawn(AllEffects.front(), at->transform().position(),
                       turn ? turn->transform().rotation() : Quat::identity());
            ++produced;
        }
    }
    invoke("EffectProduction", eng::random().range(minTimeInterval, maxTimeInterval));
}

// ---- left behind on removal -----------------------------------------------------------------------

void SpawnOnRemoval::onDestroy() {
    // The position is copied once, so every template appears at the same point; unset entries are
    // skipped.
    const Vec3 at = transform().position();
    for (const TemplateRef& t : templates)
        if (t) eng::spawn(t, at, Quat::identity());
}

// ---- timed removal --------------------------------------------------------------------------------

void AutoDestroy::onFrame() {
    // The member time hides the engine's function of that name here, so the eng:: prefix is
    // needed.
    time -= eng::time().deltaTime;
    if (time < 0) eng::destroy(&object());
}

void AutoDestroyParticle::onStart() { eng::destroy(&object(), lifetime); }

void AutoDestroyParticle::onDestroy() {
    if (auto* p = get<ParticleSystem>()) p->Stop();
}

// ---- spray ----------------------------------------------------------------------------------------

void SprayTimer::onStart() {
    auto* p = get<ParticleSystem>();
    // Remembers whether the scene had emission on before it is silenced; a spray that was off
    // stays off when its start time comes.
    isReallyOn = p && p->emissionEnabled;
    if (p) p->emissionEnabled = false;
    const double now = eng::time().time;
    spawnTime = now;
    // Both times count from now, not from each other. With the default ranges, a start at 100 s
    // drawing 0.4 and 7 sprays from 100.4 to 107.
    startTime = now + eng::random().range(startTimeMin, startTimeMax);
    stopTime = now + eng::random().range(stopTimeMin, stopTimeMax);
    if (p) p->startColor = eng::random().range(0, 2) == 0 ? firstMaterial : secondMaterial;
}

void SprayTimer::onFrame() {
    auto* p = get<ParticleSystem>();
    if (!p) return;
    const double now = eng::time().time;
    // started_ makes this happen once. Without it, a spray whose isReallyOn is false would call
    // Play every frame until stopTime.
    if (now > startTime && !p->emissionEnabled && !started_ && now < stopTime) {
        started_ = true;
        p->emissionEnabled = isReallyOn;
        p->Play();
    }
    if (now > stopTime && p->emissionEnabled) p->emissionEnabled = false;
}

ENG_COMPONENT(PlayerHideOutEffects) {
    t.field("AllEffects", &PlayerHideOutEffects::AllEffects);
    t.field("effectPositions", &PlayerHideOutEffects::effectPositions);
    t.field("minTimeInterval", &PlayerHideOutEffects::minTimeInterval);
    t.field("maxTimeInterval", &PlayerHideOutEffects::maxTimeInterval);
    // invoke finds the method by this string, so the name must match the one used in onStart and
    // in EffectProduction itself.
    t.method("EffectProduction", &PlayerHideOutEffects::EffectProduction);
}

ENG_COMPONENT(SpawnOnRemoval) { t.field("templates", &SpawnOnRemoval::templates); }

ENG_COMPONENT(AutoDestroy) { t.field("time", &AutoDestroy::time); }

ENG_COMPONENT(AutoDestroyParticle) { t.field("lifetime", &AutoDestroyParticle::lifetime); }

// Only the ranges and the two colours are registered; onStart overwrites startTime, stopTime and
// isReallyOn.
ENG_COMPONENT(SprayTimer) {
    t.field("startTimeMin", &SprayTimer::startTimeMin);
    t.field("startTimeMax", &SprayTimer::startTimeMax);
    t.field("stopTimeMin", &SprayTimer::stopTimeMin);
    t.field("stopTimeMax", &SprayTimer::stopTimeMax);
    t.field("firstMaterial", &SprayTimer::firstMaterial);
    t.field("secondMaterial", &SprayTimer::secondMaterial);
}
