// Sound synthesis: the small toolbox the game's recipes build every sound and music loop from.
// Work happens in a float buffer (-1..1 nominal); toSound() normalises and converts to 16-bit.
// Everything is deterministic: noise comes from a seeded generator, so a recipe always makes the
// same samples.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/data/assets.h"

namespace eng::synth {

constexpr int kRate = 44100;

struct Buffer {
    int sampleRate = kRate;
    std::vector<float> s;
    Buffer() = default;
    explicit Buffer(float seconds, int rate = kRate) : sampleRate(rate), s(std::size_t(seconds * rate + 0.5f), 0.0f) {}
    float seconds() const { return float(s.size()) / float(sampleRate); }
    std::size_t index(float t) const { return t <= 0 ? 0 : std::size_t(t * sampleRate + 0.5f); }
};

// ---- oscillators ---------------------------------------------------------------------------------
enum class Wave { Sine, Square, Saw, Triangle };
/// One cycle of a wave at `phase` (in cycles; only the fraction matters), -1..1.
float oscillator(Wave w, double phase);
/// Frequency of a MIDI note (69 = A4 = 440 Hz).
float noteHz(float midi);

// ---- envelopes -------------------------------------------------------------------------------------
/// Attack, decay to sustain, hold, release: the gain at `t` seconds into a sound of `length`.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 1.0f;
    float release = 0.05f;
    float at(float t, float length) const;
};
/// A hit: a quick rise, full level, a short release; pair it with a decay for the fall.
inline Envelope perc(float attack = 0.002f, float release = 0.01f) { return Envelope{attack, 0, 1, release}; }
/// Exponential fall: 1 at t = 0, 1/e after `tau` seconds.
float expDecay(float t, float tau);

// ---- noise ---------------------------------------------------------------------------------------
class Noise {
public:
    explicit Noise(std::uint32_t seed = 1) : state_(seed ? seed : 1) {}
    float white();   ///< uniform -1..1
    float brown();   ///< integrated white noise, rumbling low
    float pink();    ///< roughly -3 dB per octave
private:
    std::uint32_t state_;
    float brown_ = 0;
    float p0_ = 0, p1_ = 0, p2_ = 0;
};

// ---- filters -------------------------------------------------------------------------------------
/// A second-order filter (the usual biquad forms).
class Biquad {
public:
    static Biquad lowpass(float hz, float q = 0.707f, int rate = kRate);
    static Biquad highpass(float hz, float q = 0.707f, int rate = kRate);
    static Biquad bandpass(float hz, float q = 1.0f, int rate = kRate);
    float process(float x);
private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};
void lowpass(Buffer& b, float hz, float q = 0.707f);
void highpass(Buffer& b, float hz, float q = 0.707f);
void bandpass(Buffer& b, float hz, float q = 1.0f);

// ---- layers --------------------------------------------------------------------------------------
/// A tone: frequency glides exponentially from `freq` to `freqEnd`, with optional vibrato.
struct Tone {
    float start = 0, length = 0.2f;
    float freq = 440, freqEnd = 0;  ///< freqEnd 0: no glide
    float amp = 0.5f;
    Wave wave = Wave::Sine;
    Envelope env;
    float decayTau = 0;             ///< > 0: an exponential fall on top of the envelope
    float vibratoHz = 0, vibratoCents = 0;
};
void addTone(Buffer& b, const Tone& t);

/// A burst of noise, coloured by optional filters, shaped by an envelope and/or decay.
struct NoiseBurst {
    float start = 0, length = 0.1f;
    float amp = 0.5f;
    Envelope env;
    float decayTau = 0;
    float lowpassHz = 0, highpassHz = 0, bandpassHz = 0, q = 0.707f;
    bool brown = false;
    std::uint32_t seed = 1;
};
void addNoise(Buffer& b, const NoiseBurst& n);

/// Adds `src` into `dst` at `at` seconds with `gain` (clipped to dst's length).
void mixInto(Buffer& dst, const Buffer& src, float at = 0, float gain = 1);
/// Feedback echoes, a cheap room.
void echo(Buffer& b, float delay, float feedback, float mix = 1);
/// A small room reverb (a few comb filters in parallel).
void reverb(Buffer& b, float roomSeconds, float amount);
/// Gentle saturation (tanh), for grit.
void drive(Buffer& b, float amount);
/// Fades in and out over the given seconds.
void fade(Buffer& b, float in, float out);
/// For loops rendered with a tail: everything past `loopSeconds` is added back onto the start
/// (as the next repetition would overlap it), then cut. Periodic material loops without a seam.
void foldLoop(Buffer& b, float loopSeconds);
/// Cross-fades the tail into the head so that the buffer loops without a click.
void makeLoop(Buffer& b, float crossfade);

/// Normalises the peak to `peak` (0..1) and converts to 16-bit mono. Never clips.
std::shared_ptr<SoundData> toSound(const Buffer& b, float peak = 0.89f);

// ---- measures (tests, tuning) ---------------------------------------------------------------------
float peakOf(const SoundData& s);   ///< 0..1
float rmsOf(const SoundData& s);    ///< 0..1
/// Samples at full scale (±32767 or -32768): what clipping would leave behind.
int clippedSamples(const SoundData& s);

}  // namespace eng::synth
