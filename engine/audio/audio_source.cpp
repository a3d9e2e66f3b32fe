/*
 * Keeps the playback state of a sound source: one main voice, which can loop and pause, and a list
 * of one-shot voices that simply run out. Nothing here produces sound; starting a voice registers
 * the source with the world's AudioSystem, and advanceVoices moves positions by elapsed time and
 * drops voices that ended. The main voice and the one-shots share pitch, but pause and loop apply
 * only to the main one. Disabling or destroying the source stops them all.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace eng {

namespace {
// Shared by all sources, so each started voice gets a number of its own, even when the same clip
// restarts.
std::uint64_t gNextVoiceId = 1;
}

ENG_COMPONENT(AudioSource) {
    t.field("clip", &AudioSource::clip);
    t.field("volume", &AudioSource::volume);
    t.field("pitch", &AudioSource::pitch);
    t.field("loop", &AudioSource::loop);
    t.field("playOnEnable", &AudioSource::playOnEnable);
    t.field("mute", &AudioSource::mute);
    t.field("spatialBlend", &AudioSource::spatialBlend);
    t.field("minDistance", &AudioSource::minDistance);
    t.field("maxDistance", &AudioSource::maxDistance);
    t.method("Play", &AudioSource::play);
    t.method("Stop", &AudioSource::stop);
    t.method("Pause", &AudioSource::pause);
    t.method("UnPause", &AudioSource::unPause);
}

ENG_COMPONENT(AudioListener) {}

// Copies the settings but not the voices or the pause, so a copy of a playing source starts
// silent. A new setting must be added to this list.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      playOnEnable(o.playOnEnable),
      mute(o.mute),
      spatialBlend(o.spatialBlend),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance),
      destroyWhenDone(o.destroyWhenDone) {}

void AudioSource::startVoice(Voice& v, const SoundRef& c, float volumeScale) {
    v.id = gNextVoiceId++;
    v.clip = c;
    v.position = 0;
    v.volumeScale = volumeScale;
    v.seek = 0;
    v.active = true;
    v.startFrame = world().clock().frameCount;
    track();
}

void AudioSource::track() {
    if (AudioSystem* sys = world().system<AudioSystem>()) sys->track(this);
}

void AudioSource::play() {
    // A source that is disabled or on an inactive object cannot play, as with any component hook.
    if (!isActiveAndEnabled() || !clip) return;
    startVoice(main_, clip, 1);
    paused_ = false;
}

void AudioSource::stop() {
    // Assigning a fresh Voice also releases the clip reference.
    main_ = Voice{};
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::pause() {
    if (main_.active) paused_ = true;
}

void AudioSource::unPause() { paused_ = false; }

void AudioSource::playOneShot(const SoundRef& c, float volumeScale) {
    if (!isActiveAndEnabled() || !c) return;
    Voice v;
    startVoice(v, c, volumeScale);
    oneShots_.push_back(std::move(v));
}

void AudioSource::setTime(float seconds) {
    if (!main_.active) return;
    // The end itself is allowed; the next advance then wraps or finishes the voice.
    main_.position = std::clamp(double(seconds), 0.0, double(main_.clip->length()));
    ++main_.seek;
}

int AudioSource::voiceCount() const { return (main_.active ? 1 : 0) + int(oneShots_.size()); }

void AudioSource::advanceVoices(double seconds) {
    const std::uint64_t frame = world().clock().frameCount;
    // A negative pitch counts as 0, which holds the position still instead of playing backwards.
    const double rate = std::clamp(double(pitch), 0.0, 3.0);
    auto step = [&](Voice& v, bool looping, bool frozen) {
        // A voice first sounds at the end of the frame it was started in.
        if (!v.active || frozen || v.startFrame == frame) return;
        const double len = v.clip ? v.clip->length() : 0.0;
        v.position += seconds * rate;
        if (v.position >= len) {
            // The length test prevents an endless loop on an empty clip. With a length of 0.4,
            // position 1.0 wraps to 0.6 and then to 0.2.
            if (looping && len > 0) {
                while (v.position >= len) v.position -= len;
            } else {
                v.active = false;
            }
        }
    };
    step(main_, loop, paused_);
    if (!main_.active) main_ = Voice{};
    for (Voice& v : oneShots_) step(v, false, false);
    // voiceCount trusts the size of this list, so finished voices must leave it here.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return !v.active; }),
                    oneShots_.end());
}

void AudioSource::onEnable() {
    if (playOnEnable) play();
}

// The position is lost, so enabling the source again starts from the beginning, and only with
// playOnEnable set.
void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

}  // namespace eng
