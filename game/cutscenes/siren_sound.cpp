/*
 * Starts the alarm sound a second after the first shot, then removes the object. onFrame books
 * SirenStart while its conditions hold, and started_ lets one call through.
 */
#include "game/cutscenes/siren_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/flow/mission_state.h"
#include "game/flow/pref_keys.h"

using namespace eng;

ENG_COMPONENT(SirenSound) {
    t.field("siren", &SirenSound::siren);
    t.method("SirenStart", &SirenSound::SirenStart);
}

void SirenSound::onFrame() {
    if (flow::mission().firstFire && prefkeys::isTrue(prefkeys::SoundOn)) invoke("SirenStart", 1);
}

void SirenSound::SirenStart() {
    if (started_) return;  // scheduled again every frame; it starts once
    started_ = true;
    if (auto* source = get<AudioSource>()) {
        // A clip already on the source wins over siren.
        if (siren && !source->clip) source->clip = siren;
        source->setEnabled(true);
    }
    // A 10 s siren gives a delay of 20 s.
    destroy(&object(), 2 * (siren ? siren->length() : 0));
}
