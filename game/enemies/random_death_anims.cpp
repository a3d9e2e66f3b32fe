/*
 * Sets a dead body up once in onStart and leaves the rest to timers: the clip and the cry start at
 * once, the kill is counted later and the object is then destroyed. A ragdoll skips only the clip
 * part and still cries out, counts and disappears.
 */
#include "game/enemies/random_death_anims.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/enemies/clips.h"
#include "game/enemies/mission_link.h"

using namespace eng;
namespace m = enemies::mission;

ENG_COMPONENT(RandomDeathAnims) {
    t.field("deathAnims", &RandomDeathAnims::deathAnims);
    t.field("AddScore", &RandomDeathAnims::AddScore);
    t.field("isRagdoll", &RandomDeathAnims::isRagdoll);
    t.field("bloodSpreadGO", &RandomDeathAnims::bloodSpreadGO);
    t.field("skeletonPrefab", &RandomDeathAnims::skeletonPrefab);
    t.field("AnimationofIndex", &RandomDeathAnims::AnimationofIndex);
    t.field("deathSounds", &RandomDeathAnims::deathSounds);
    t.method("AddScoreNow", &RandomDeathAnims::AddScoreNow);
    t.method("InstantiateSkeleton", &RandomDeathAnims::InstantiateSkeleton);
}

float RandomDeathAnims::clipSpeed(int index) {
    // Matched by position to the first five entries of deathAnims; other indices get normal speed.
    static const float speeds[5] = {0.6f, 0.6f, 0.55f, 0.7f, 0.55f};
    return index >= 0 && index < 5 ? speeds[index] : 1.0f;
}

void RandomDeathAnims::onStart() {
    if (GameObject* b = bloodSpreadGO.get()) b->setActive(false);
    if (!isRagdoll) {
        enemies::Clips clips = enemies::Clips::of(object());
        // Speeds are set before the chosen clip starts. The loop stops at the shorter of five and
        // the list's length.
        for (int i = 0; i < 5 && i < int(deathAnims.size()); ++i) clips.setSpeed(deathAnims[std::size_t(i)], clipSpeed(i));
        if (AnimationofIndex >= 0 && AnimationofIndex < int(deathAnims.size())) {
            const std::string& chosen = deathAnims[std::size_t(AnimationofIndex)];
            clips.play(chosen);
        } else {
            // A set-up error of the body: it still counts, it just has no clip to fall with.
            log::warning(object().name() + ": no death clip at index " + std::to_string(AnimationofIndex));
        }
    }
    auto* src = get<AudioSource>();
    if (m::soundOn() && src) src->setEnabled(true);
    invoke("AddScoreNow", 1);
    // This lifetime has to outlast the one-second delay of AddScoreNow, which runs on this
    // component.
    eng::destroy(&object(), 5);
    if (m::firstLevelActionCameraFirstEnemy()) m::firstLevelActionCameraFirstEnemy() = false;
    // The empty test must precede the draw, since range(0, 0) would offer no valid index.
    if (m::soundOn() && src && !deathSounds.empty())
        src->playOneShot(deathSounds[std::size_t(eng::random().range(0, int(deathSounds.size())))], 2);
}

void RandomDeathAnims::AddScoreNow() {
    if (AddScore) ++m::enemyKilled();
}

void RandomDeathAnims::InstantiateSkeleton() {
    if (GameObject* s = skeletonPrefab.get())
        eng::world().spawn(*s, transform().position(), transform().rotation());
}
