/*
 * Moves the sounding sources on by one frame, then turns their voices into stereo gains and passes
 * the full set to the mixer. advance() prunes sources_, and endOfFrame() works from what is left,
 * so a source has to be tracked to be heard. The service functions below share the namespace-level
 * flags and counters with endOfFrame(): a pause or mute takes effect at its next run, and the
 * counts describe its last one.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace eng {

namespace {
bool gListenerPaused = false;
bool gGroupMuted[2] = {false, false};
int gAudible[2] = {0, 0};
int gPlaying[2] = {0, 0};
[[maybe_unused]] const bool kSystemRegistered = registerSystem<AudioSystem>();
[[maybe_unused]] const bool kResetRegistered = registerStaticReset([] {
    gListenerPaused = false;
    gGroupMuted[0] = gGroupMuted[1] = false;
    gAudible[0] = gAudible[1] = gPlaying[0] = gPlaying[1] = 0;
});

// A null clip counts as an effect, so the result is a valid index into the two-element arrays.
int groupIndex(const SoundRef& clip) { return clip && clip->group == SoundGroup::Music ? 1 : 0; }

// The first enabled listener wins; null makes endOfFrame() play every source flat.
AudioListener* activeListener(World& w) {
    for (AudioListener* l : w.findComponents<AudioListener>())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}
}  // namespace

// The mixer is process-wide and outlives this system, so an empty set is needed to stop voices it
// would otherwise keep playing.
AudioSystem::~AudioSystem() { audio::mixer().sync({}); }

// A source is listed once however many voices it starts; a duplicate would be advanced twice per
// frame.
void AudioSystem::track(AudioSource* s) {
    Ref<AudioSource> r(s);
    if (std::find(sources_.begin(), sources_.end(), r) == sources_.end()) sources_.push_back(r);
}

void AudioSystem::advance(World& w, float) {
    // Real seconds: sound keeps its own pace whatever the time scale.
    const double seconds = w.clock().unscaledDeltaTime;
    const bool paused = gListenerPaused;
    // While the listener is paused no voice moves, so sources with voices stay listed and resume
    // where they were.
    std::vector<Ref<AudioSource>> keep;
    keep.reserve(sources_.size());
    for (const Ref<AudioSource>& r : sources_) {
        AudioSource* s = r.get();
        if (!s || s->destroyed()) continue;
        if (!paused) s->advanceVoices(seconds);
        if (s->hasVoices()) {
            keep.push_back(r);
        } else if (s->destroyWhenDone) {
            w.destroy(&s->object());
        }
    }
    sources_ = std::move(keep);
}

void AudioSystem::endOfFrame(World& w) {
    audible_.clear();
    gAudible[0] = gAudible[1] = gPlaying[0] = gPlaying[1] = 0;
    // Counted before the listener pause and the mutes are looked at, so a muted voice still counts
    // as playing but not as audible.
    for (const Ref<AudioSource>& r : sources_) {
        AudioSource* s = r.get();
        if (!s || s->destroyed() || !s->isActiveAndEnabled()) continue;
        if (s->isPlaying()) ++gPlaying[groupIndex(s->mainVoice().clip)];
        for (const AudioSource::Voice& v : s->oneShots())
            if (v.active) ++gPlaying[groupIndex(v.clip)];
    }
    // When paused, audible_ stays empty and the mixer forgets its cursors; on resume each voice
    // starts again from the position kept by its source.
    if (!gListenerPaused) {
        AudioListener* listener = activeListener(w);
        Vec3 ears = listener ? listener->transform().position() : Vec3{};
        Vec3 right = listener ? listener->transform().right() : Vec3::right();
        for (const Ref<AudioSource>& r : sources_) {
            AudioSource* s = r.get();
            if (!s || s->destroyed() || !s->isActiveAndEnabled() || s->mute) continue;
            float attenuation = 1, pan = 0;
            const float blend = clamp01(s->spatialBlend);
            if (blend > 0 && listener) {
                Vec3 d = s->transform().position() - ears;
                // With minDistance 1 and maxDistance 500, a source 4 m away gets 1/4, and from 500
                // m on it stays at 1/500. The 0.01 floor avoids dividing by zero.
                float dist = std::clamp(d.length(), std::max(0.01f, s->minDistance), std::max(s->minDistance, s->maxDistance));
                attenuation = std::max(0.01f, s->minDistance) / dist;
                // At almost zero distance there is no direction to normalize, so the sound stays
                // centred.
                if (d.length() > 1e-4f) pan = dot(d.normalized(), right);
            }
            // Blend mixes flat and attenuated volume: attenuation 0.25 at blend 0.5 gives 0.625.
            const float gain = std::max(0.0f, s->volume) * lerpUnclamped(1.0f, std::min(1.0f, attenuation), blend);
            pan *= blend;
            // Panning only lowers the far side: pan 0.3 gives left 0.7 and right 1.
            const float left = std::min(1.0f, 1.0f - pan), rightGain = std::min(1.0f, 1.0f + pan);
            auto add = [&](const AudioSource::Voice& v, bool loop) {
                if (!v.active || !v.clip) return;
                const int group = groupIndex(v.clip);
                if (gGroupMuted[group]) return;
                ++gAudible[group];
                audio::MixVoice m;
                m.id = v.id;
                m.clip = v.clip;
                m.position = v.position;
                m.seek = v.seek;
                m.rate = std::clamp(s->pitch, 0.0f, 3.0f);
                m.gainLeft = gain * v.volumeScale * left;
                m.gainRight = gain * v.volumeScale * rightGain;
                m.loop = loop;
                audible_.push_back(std::move(m));
            };
            if (s->isPlaying()) add(s->mainVoice(), s->loop);
            for (const AudioSource::Voice& v : s->oneShots()) add(v, false);
        }
    }
    audio::mixer().sync(audible_);
}

// ---- the audio service --------------------------------------------------------------------------

namespace audio {

void setListenerPaused(bool paused) { gListenerPaused = paused; }
bool listenerPaused() { return gListenerPaused; }

void setGroupMuted(SoundGroup group, bool muted) { gGroupMuted[group == SoundGroup::Music ? 1 : 0] = muted; }
bool groupMuted(SoundGroup group) { return gGroupMuted[group == SoundGroup::Music ? 1 : 0]; }
int audibleVoices(SoundGroup group) { return gAudible[group == SoundGroup::Music ? 1 : 0]; }
int playingVoices(SoundGroup group) { return gPlaying[group == SoundGroup::Music ? 1 : 0]; }

// Returns null for a null clip. The object owns the source and advance() destroys it when the
// sound ends, so the returned pointer must not be kept beyond that.
AudioSource* playClipAtPoint(const SoundRef& clip, Vec3 position, float volume) {
    if (!clip) return nullptr;
    GameObject* obj = world().createObject("One shot audio");
    obj->transform().setPosition(position);
    auto src = std::make_unique<AudioSource>();
    src->clip = clip;
    src->volume = volume;
    src->spatialBlend = 1;
    src->playOnEnable = true;  // starts as soon as the object's hooks run
    src->destroyWhenDone = true;
    AudioSource* raw = src.get();
    obj->addComponent(std::move(src));
    return raw;
}

}  // namespace audio
}  // namespace eng
