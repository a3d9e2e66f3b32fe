// Mixer: turns the set of sounding voices into interleaved stereo 16-bit samples.
//
// The game side (AudioSystem) owns the truth about what plays: it hands the mixer the whole set
// of audible voices once per frame with sync(). The mixer keeps its own play cursor per voice so
// that the device callback can run between frames; a voice it has never seen starts at the
// position the game gives, a known voice keeps its cursor unless the game seeked it.
//
// Pitch is done here (linear resampling), which is why we mix ourselves instead of handing clips
// to SDL_mixer's channels: those cannot change rate while playing, and the headless build must
// hear exactly what the device would.
//
// Thread safety: sync() runs on the game thread, mix() on the audio thread; both take the lock.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/data/assets.h"

namespace eng::audio {

struct MixVoice {
    std::uint64_t id = 0;
    SoundRef clip;            ///< holds the samples alive while the device plays them
    double position = 0;      ///< seconds into the clip (used for new voices and after a seek)
    std::uint32_t seek = 0;   ///< changes whenever the game moves the position itself
    float rate = 1;           ///< playback speed (pitch)
    float gainLeft = 1, gainRight = 1;
    bool loop = false;
};

class Mixer {
public:
    explicit Mixer(int outputRate = 44100) : outputRate_(outputRate) {}

    void setOutputRate(int rate);
    int outputRate() const { return outputRate_; }

    /// Replaces the set of audible voices. Voices missing from `voices` fall silent at once.
    void sync(const std::vector<MixVoice>& voices);

    /// Writes `frames` stereo frames (2 * frames samples) and advances every voice.
    void mix(std::int16_t* out, int frames);

    std::size_t voiceCount() const;

private:
    struct Playing {
        MixVoice v;
        double cursor = 0;  // in clip samples
        bool done = false;
    };
    mutable std::mutex mutex_;
    std::vector<Playing> voices_;
    std::vector<float> scratch_;
    int outputRate_;
};

/// The process-wide mixer the device plays from.
Mixer& mixer();

}  // namespace eng::audio
