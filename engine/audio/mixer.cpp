/*
 * Resamples the current voices to the output rate, sums them in floats and writes 16-bit stereo.
 * sync() replaces the voice list while carrying over the cursors of known voices, and mix() moves
 * those cursors on. Both hold the mutex throughout, so a block is mixed from one consistent set.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace eng::audio {

Mixer& mixer() {
    static Mixer m;
    return m;
}

// Zero or less is ignored because mix() divides by the rate.
void Mixer::setOutputRate(int rate) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (rate > 0) outputRate_ = rate;
}

void Mixer::sync(const std::vector<MixVoice>& voices) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Playing> next;
    next.reserve(voices.size());
    for (const MixVoice& v : voices) {
        // mix() relies on this: it indexes the samples and takes a remainder by their count.
        if (!v.clip || v.clip->samples.empty() || v.clip->sampleRate <= 0) continue;
        auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Playing& p) { return p.v.id == v.id; });
        Playing p;
        p.v = v;
        if (it != voices_.end() && it->v.seek == v.seek && it->v.clip == v.clip) {
            if (it->done) continue;  // it already ran out on the device; the game will drop it soon
            p.cursor = it->cursor;
        } else {
            // Seconds become clip samples: 0.5 s at 44100 Hz is cursor 22050.
            p.cursor = v.position * v.clip->sampleRate;
        }
        next.push_back(std::move(p));
    }
    voices_ = std::move(next);
}

void Mixer::mix(std::int16_t* out, int frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    scratch_.assign(std::size_t(frames) * 2, 0.0f);
    for (Playing& p : voices_) {
        if (p.done) continue;
        const auto& s = p.v.clip->samples;
        const double n = double(s.size());
        // A 22050 Hz clip on a 44100 Hz output moves 0.5 samples per frame at rate 1.
        const double step = double(p.v.clip->sampleRate) / double(outputRate_) * std::max(0.0f, p.v.rate);
        for (int f = 0; f < frames; ++f) {
            if (p.cursor >= n) {
                if (!p.v.loop || step <= 0) {
                    p.done = true;
                    break;
                }
                // The remainder keeps the fraction, and copes with a step longer than the clip.
                p.cursor = std::fmod(p.cursor, n);
            }
            const std::size_t i = std::size_t(p.cursor);
            const double frac = p.cursor - double(i);
            const float a = s[i] / 32768.0f;
            // The last sample blends into the first when looping, otherwise into itself.
            const std::size_t j = i + 1 < s.size() ? i + 1 : (p.v.loop ? 0 : i);
            const float b = s[j] / 32768.0f;
            const float x = float(a + (b - a) * frac);
            scratch_[std::size_t(f) * 2] += x * p.v.gainLeft;
            scratch_[std::size_t(f) * 2 + 1] += x * p.v.gainRight;
            p.cursor += step;
        }
    }
    // Many loud voices at once would wrap around; a soft knee keeps the sum inside the range.
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        float x = scratch_[i];
        const float m = std::fabs(x);
        // A sum of 1.0 becomes about 0.976, and larger sums approach 1 without passing it.
        if (m > 0.9f) x = std::copysign(0.9f + 0.1f * std::tanh((m - 0.9f) / 0.1f), x);
        out[i] = std::int16_t(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
    }
}

std::size_t Mixer::voiceCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t n = 0;
    for (const Playing& p : voices_)
        if (!p.done) ++n;
    return n;
}

}  // namespace eng::audio
