/*
 * Drives three smoke and glow effects from one number, the position of the smoking clip. Each
 * frame reads that position, asks the pure function at() what should show, and applies the answer
 * to the objects that exist.
 */
#include "game/enemies/smoking_ai.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/particles.h"
#include "game/enemies/clips.h"

using namespace eng;

static bool inside(float t, float lo, float hi) { return t > lo && t < hi; }

// The bounds are exclusive and the windows may overlap: at 0.25 the smoke is held and the tip
// glows, at 0.87 the smoke is held while the puff shows.
SmokingAI::Looks SmokingAI::at(float t) {
    return {!(inside(t, 0.23f, 0.33f) || inside(t, 0.8f, 0.9f)), inside(t, 0.35f, 0.5f) || inside(t, 0.85f, 0.99f),
            inside(t, 0.23f, 0.27f)};
}

void SmokingAI::onStart() {
    // Must be read before onFrame first writes startSpeed, or the held value 0 could be taken for
    // the scene's speed.
    if (GameObject* s = SmokeOfCigarette.get())
        if (auto* p = s->get<ParticleSystem>()) smokeSpeed = p->startSpeed;
}

void SmokingAI::onFrame() {
    enemies::Clips clips = enemies::Clips::of(object());
    const bool smoking = clips.isPlaying(playerSmoking);
    float t = clips.normalizedTime(playerSmoking);
    if (t > 1) {
        t = 0;
        clips.setNormalizedTime(playerSmoking, 0);
    }
    const Looks look = at(t);
    if (GameObject* s = SmokeOfCigarette.get())
        if (auto* p = s->get<ParticleSystem>()) p->startSpeed = look.rising ? smokeSpeed : 0;
    // The puff and the glow also need the clip to be playing; the rising smoke above follows t
    // alone.
    if (GameObject* o = PuffSmoke.get()) o->setActive(smoking && look.puff);
    if (GameObject* o = burningObject.get()) o->setActive(smoking && look.glow);
}

ENG_COMPONENT(SmokingAI) {
    t.field("SmokeOfCigarette", &SmokingAI::SmokeOfCigarette);
    t.field("PuffSmoke", &SmokingAI::PuffSmoke);
    t.field("burningObject", &SmokingAI::burningObject);
    t.field("playerSmoking", &SmokingAI::playerSmoking);
    t.field("smokeSpeed", &SmokingAI::smokeSpeed);
}
