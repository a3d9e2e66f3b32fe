/*
 * Renders sounds from code into float buffers. Generators add tones and filtered noise on top of
 * what a Buffer holds, effects then reshape it in place, and toSound() scales the result to a
 * chosen peak and rounds it to 16 bits. Generators and effects do not limit the sum, so levels
 * above 1 are fine until that last step. Writes past the end of a buffer are dropped, so it must
 * be long enough for tails before they are rendered.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace eng::synth {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Phase is in cycles and may be any size or sign: floor wraps -0.25 to 0.75.
float oscillator(Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return float(std::sin(2 * kPi * p));
        case Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw: return float(2 * p - 1);
        case Wave::Triangle: return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    }
    return 0;
}

// Note 69 is 440 Hz and 12 notes double it, so 81 gives 880 Hz.
float noteHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// Release lies inside the length and scales whatever the earlier stages gave, so the tone reaches
// 0 at its end. With attack 0.1, decay 0.1 and sustain 0.5, t = 0.15 is halfway down the decay and
// gives 0.75.
float Envelope::at(float t, float length) const {
    if (t < 0 || t > length) return 0;
    float g;
    if (attack > 0 && t < attack) g = t / attack;
    else if (decay > 0 && t < attack + decay) g = 1 - (1 - sustain) * ((t - attack) / decay);
    else g = sustain;
    const float untilEnd = length - t;
    if (release > 0 && untilEnd < release) g *= untilEnd / release;
    return g;
}

// A tau of zero or less means no decay.
float expDecay(float t, float tau) { return tau > 0 ? std::exp(-t / tau) : 1.0f; }

float Noise::white() {
    // xorshift32: fast, deterministic, good enough for audio.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit state onto -1..1. The state must not be zero, since xorshift would then stay
    // at zero.
    return float(state_) / 2147483648.0f - 1.0f;
}

float Noise::brown() {
    // Sums white noise into a slow wander; the 0.998 leak pulls it back to zero so it cannot drift
    // away.
    brown_ = (brown_ + 0.02f * white()) * 0.998f;
    return std::clamp(brown_ * 3.5f, -1.0f, 1.0f);
}

float Noise::pink() {
    // Three one-pole filters with long, medium and short memory share one white sample; their sum
    // approximates the pink slope.
    const float w = white();
    p0_ = 0.99765f * p0_ + w * 0.0990460f;
    p1_ = 0.96300f * p1_ + w * 0.2965164f;
    p2_ = 0.57000f * p2_ + w * 1.0526913f;
    return (p0_ + p1_ + p2_ + w * 0.1848f) * 0.25f;
}

// Biquad forms after the well-known audio-EQ cookbook.
Biquad Biquad::lowpass(float hz, float q, int rate) {
    Biquad f;
    // The cutoff is held below half the sample rate, where the formulas stop working, and q must
    // be above zero. Dividing by a0 here spares process() a division per sample.
    const double w = 2 * kPi * std::clamp(double(hz), 1.0, rate * 0.49) / rate, c = std::cos(w), a = std::sin(w) / (2 * q);
    const double a0 = 1 + a;
    f.b0_ = float((1 - c) / 2 / a0);
    f.b1_ = float((1 - c) / a0);
    f.b2_ = f.b0_;
    f.a1_ = float(-2 * c / a0);
    f.a2_ = float((1 - a) / a0);
    return f;
}

Biquad Biquad::highpass(float hz, float q, int rate) {
    Biquad f;
    const double w = 2 * kPi * std::clamp(double(hz), 1.0, rate * 0.49) / rate, c = std::cos(w), a = std::sin(w) / (2 * q);
    const double a0 = 1 + a;
    // The three b terms add up to zero, so a constant offset is removed completely.
    f.b0_ = float((1 + c) / 2 / a0);
    f.b1_ = float(-(1 + c) / a0);
    f.b2_ = f.b0_;
    f.a1_ = float(-2 * c / a0);
    f.a2_ = float((1 - a) / a0);
    return f;
}

Biquad Biquad::bandpass(float hz, float q, int rate) {
    Biquad f;
    const double w = 2 * kPi * std::clamp(double(hz), 1.0, rate * 0.49) / rate, c = std::cos(w), a = std::sin(w) / (2 * q);
    const double a0 = 1 + a;
    // Gain at the centre frequency is 1 for any q; a higher q only narrows the band.
    f.b0_ = float(a / a0);
    f.b1_ = 0;
    f.b2_ = float(-a / a0);
    f.a1_ = float(-2 * c / a0);
    f.a2_ = float((1 - a) / a0);
    return f;
}

float Biquad::process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values must be shifted before the newer ones overwrite them. This history makes a
    // filter usable for one signal at a time.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

namespace {
void run(Buffer& b, Biquad f) {
    for (float& x : b.s) x = f.process(x);
}
}  // namespace
void lowpass(Buffer& b, float hz, float q) { run(b, Biquad::lowpass(hz, q, b.sampleRate)); }
void highpass(Buffer& b, float hz, float q) { run(b, Biquad::highpass(hz, q, b.sampleRate)); }
void bandpass(Buffer& b, float hz, float q) { run(b, Biquad::bandpass(hz, q, b.sampleRate)); }

namespace {
/// sin(2 pi p) for a phase p in 0..1, to about 1e-7 (far below a 16-bit step): a polynomial,
/// because the C library's sine per sample was most of the cost of rendering the music.
inline float sineOfPhase(double p) {
    // For example 0.9 becomes -0.1, and 0.4 becomes 0.1; the short range keeps the polynomial
    // accurate.
    if (p > 0.5) p -= 1.0;                    // -0.5..0.5
    if (p > 0.25) p = 0.5 - p;                // sin(pi - x) = sin(x): -0.25..0.25
    else if (p < -0.25) p = -0.5 - p;
    const double x = 2 * kPi * p, x2 = x * x;  // -pi/2..pi/2
    return float(x * (1 + x2 * (-1.0 / 6 + x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 * (1.0 / 362880 + x2 * (-1.0 / 39916800)))))));
}

/// One cycle of a wave at a phase in 0..1.
inline float waveAt(Wave w, double p) {
    // Unlike oscillator() this does not wrap the phase; addTone() keeps it in range.
    switch (w) {
        case Wave::Sine: return sineOfPhase(p);
        case Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw: return float(2 * p - 1);
        case Wave::Triangle: return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    }
    return 0;
}
}  // namespace

void addTone(Buffer& b, const Tone& t) {
    const std::size_t first = b.index(t.start);
    const std::size_t count = std::size_t(t.length * b.sampleRate);
    // Without an end frequency the pitch stays put.
    const float f1 = t.freqEnd > 0 ? t.freqEnd : t.freq;
    const double rate = b.sampleRate;
    // The glide is exponential and the decay too: each is one multiplication per sample.
    const double glide = t.length > 0 && f1 != t.freq ? std::pow(double(f1) / t.freq, 1.0 / (double(t.length) * rate)) : 1.0;
    const double fall = t.decayTau > 0 ? std::exp(-1.0 / (double(t.decayTau) * rate)) : 1.0;
    // 1200 cents are an octave, and the constant is ln 2: 50 cents give about 0.029.
    const double vibDepth = t.vibratoCents / 1200.0 * 0.6931471805599453;  // in powers of e
    const double vibStep = t.vibratoHz / rate;
    double f = t.freq, decay = 1, phase = 0, vibPhase = 0;
    for (std::size_t k = 0; k < count && first + k < b.s.size(); ++k) {
        const float tt = float(k) / b.sampleRate;
        // Vibrato bends this copy only, so it never builds up in the gliding f.
        double fk = f;
        if (t.vibratoHz > 0) {
            const double y = vibDepth * sineOfPhase(vibPhase);
            // e^y; the series is exact to 1e-9 for the few cents a vibrato bends.
            fk *= std::fabs(y) < 0.05 ? 1 + y * (1 + y * (0.5 + y * (1.0 / 6 + y / 24))) : std::exp(y);
            vibPhase += vibStep;
            if (vibPhase >= 1) vibPhase -= std::floor(vibPhase);
        }
        // Adding up the phase, rather than computing it from time, keeps the wave free of jumps
        // while the frequency changes.
        phase += fk / rate;
        if (phase >= 1) phase -= std::floor(phase);
        b.s[first + k] += t.amp * t.env.at(tt, t.length) * float(decay) * waveAt(t.wave, phase);
        // Equal ratios per sample: a glide from 440 to 880 Hz passes about 622 Hz halfway.
        f *= glide;
        decay *= fall;
    }
}

void addNoise(Buffer& b, const NoiseBurst& n) {
    Noise gen(n.seed);
    // A filter with no frequency set is built at 1 Hz only to have valid coefficients; the loop
    // skips it. Active ones run in series.
    Biquad lp = Biquad::lowpass(n.lowpassHz > 0 ? n.lowpassHz : 1, 0.707f, b.sampleRate);
    Biquad hp = Biquad::highpass(n.highpassHz > 0 ? n.highpassHz : 1, 0.707f, b.sampleRate);
    Biquad bp = Biquad::bandpass(n.bandpassHz > 0 ? n.bandpassHz : 1, n.q, b.sampleRate);
    const std::size_t first = b.index(n.start);
    const std::size_t count = std::size_t(n.length * b.sampleRate);
    const double fall = n.decayTau > 0 ? std::exp(-1.0 / (double(n.decayTau) * b.sampleRate)) : 1.0;
    double decay = 1;
    for (std::size_t k = 0; k < count && first + k < b.s.size(); ++k) {
        const float tt = float(k) / b.sampleRate;
        float x = n.brown ? gen.brown() : gen.white();
        if (n.lowpassHz > 0) x = lp.process(x);
        if (n.highpassHz > 0) x = hp.process(x);
        if (n.bandpassHz > 0) x = bp.process(x);
        b.s[first + k] += n.amp * n.env.at(tt, n.length) * float(decay) * x;
        decay *= fall;
    }
}

// Samples are added one for one without resampling, so both buffers need the same sample rate.
void mixInto(Buffer& dst, const Buffer& src, float at, float gain) {
    const std::size_t first = dst.index(at);
    for (std::size_t k = 0; k < src.s.size() && first + k < dst.s.size(); ++k) dst.s[first + k] += gain * src.s[k];
}

void echo(Buffer& b, float delay, float feedback, float mix) {
    const std::size_t d = std::max<std::size_t>(1, b.index(delay));
    std::vector<float> wet(b.s.size(), 0.0f);
    // Reads the dry buffer plus earlier echoes: feedback 0.5 gives repeats of 0.5, 0.25, 0.125. It
    // must stay below 1 for them to die away.
    for (std::size_t i = d; i < b.s.size(); ++i) wet[i] = (b.s[i - d] + wet[i - d]) * feedback;
    for (std::size_t i = 0; i < b.s.size(); ++i) b.s[i] += mix * wet[i];
}

void reverb(Buffer& b, float roomSeconds, float amount) {
    // Four combs at unrelated lengths, then a damping low-pass: a soft, dense tail.
    static const float kRatios[] = {1.0f, 1.137f, 1.283f, 1.421f};
    std::vector<float> wet(b.s.size(), 0.0f);
    for (float r : kRatios) {
        const std::size_t d = std::max<std::size_t>(1, b.index(roomSeconds * 0.031f * r));
        std::vector<float> comb(b.s.size(), 0.0f);
        // Chosen so each comb falls to a thousandth after roomSeconds, whatever its delay. For one
        // second at 44100 Hz the first comb is about 1367 samples long and gets roughly 0.81.
        const float fb = std::pow(0.001f, float(d) / (roomSeconds * b.sampleRate));
        for (std::size_t i = 0; i < b.s.size(); ++i) comb[i] = b.s[i] + (i >= d ? comb[i - d] * fb : 0.0f);
        for (std::size_t i = 0; i < b.s.size(); ++i) wet[i] += comb[i] * 0.25f;
    }
    Biquad damp = Biquad::lowpass(3500, 0.707f, b.sampleRate);
    // The four combs together contain the dry signal once at full level; subtracting it leaves
    // only the tail to be filtered and added.
    for (std::size_t i = 0; i < b.s.size(); ++i) b.s[i] += amount * damp.process(wet[i] - b.s[i] * 0.25f * 4);
}

void drive(Buffer& b, float amount) {
    if (amount <= 0) return;
    // Dividing by this keeps an input of 1 at 1 while quieter parts rise: with amount 2, 0.5
    // becomes about 0.79.
    const float norm = std::tanh(amount);
    for (float& x : b.s) x = std::tanh(x * amount) / norm;
}

void fade(Buffer& b, float in, float out) {
    const std::size_t n = b.s.size();
    // Both lengths are capped at the buffer; where the fades overlap, both factors apply.
    const std::size_t fi = std::min(n, b.index(in)), fo = std::min(n, b.index(out));
    for (std::size_t i = 0; i < fi; ++i) b.s[i] *= float(i) / float(fi);
    for (std::size_t i = 0; i < fo; ++i) b.s[n - 1 - i] *= float(i) / float(fo);
}

void foldLoop(Buffer& b, float loopSeconds) {
    const std::size_t n = b.index(loopSeconds);
    // Nothing to fold: a shorter buffer is padded with silence to the loop length, and the result
    // has at least one sample.
    if (n == 0 || n >= b.s.size()) {
        b.s.resize(std::max<std::size_t>(n, 1), 0.0f);
        return;
    }
    // The ringing tail is added to the start, as it would sound on the next pass. The modulo wraps
    // tails longer than the loop: with n = 4, sample 9 lands on 1.
    for (std::size_t i = n; i < b.s.size(); ++i) b.s[(i - n) % n] += b.s[i];
    b.s.resize(n);
}

void makeLoop(Buffer& b, float crossfade) {
    const std::size_t n = b.s.size();
    // Half the buffer at most, so the faded head and tail never overlap.
    const std::size_t c = std::min(n / 2, b.index(crossfade));
    if (c == 0) return;
    // The last c samples fade out over the first c, which fade in; then the tail is cut, so the
    // end runs straight into the start.
    for (std::size_t i = 0; i < c; ++i) {
        const float u = float(i) / float(c);
        // With 10 samples and c = 2, sample 0 takes the old sample 8, which follows sample 7, the
        // last one kept.
        b.s[i] = b.s[i] * u + b.s[n - c + i] * (1 - u);
    }
    b.s.resize(n - c);
}

std::shared_ptr<SoundData> toSound(const Buffer& b, float peak) {
    auto out = std::make_shared<SoundData>();
    out->sampleRate = b.sampleRate;
    float m = 0;
    for (float x : b.s) m = std::max(m, std::fabs(x));
    const float target = std::clamp(peak, 0.0f, 0.99f);
    // Quiet buffers are raised as well as loud ones lowered; near silence gets gain 0 instead of a
    // huge one.
    const float g = m > 1e-9f ? target / m : 0.0f;
    out->samples.resize(b.s.size());
    for (std::size_t i = 0; i < b.s.size(); ++i)
        out->samples[i] = std::int16_t(std::lround(std::clamp(b.s[i] * g, -1.0f, 1.0f) * 32767.0f));
    return out;
}

float peakOf(const SoundData& s) {
    int m = 0;
    // Widened to int because 32768 does not fit in 16 bits.
    for (std::int16_t x : s.samples) m = std::max(m, std::abs(int(x)));
    return float(m) / 32767.0f;
}

float rmsOf(const SoundData& s) {
    // Avoids dividing by zero for an empty sound.
    if (s.samples.empty()) return 0;
    double acc = 0;
    for (std::int16_t x : s.samples) acc += double(x) * double(x);
    return float(std::sqrt(acc / double(s.samples.size())) / 32767.0);
}

int clippedSamples(const SoundData& s) {
    int n = 0;
    // Both ends count from 32767, the largest magnitude toSound() scales to.
    for (std::int16_t x : s.samples)
        if (x >= 32767 || x <= -32767) ++n;
    return n;
}

}  // namespace eng::synth
