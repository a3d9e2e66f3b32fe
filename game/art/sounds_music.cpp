// The game's music loops, written as small scores for a few synthesized instruments.
// Loops are rendered with their tails and folded back onto the start (synth::foldLoop), so the
// last bar rings into the first one as it would if the piece simply went round again.
#include <cmath>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/data/assets.h"
#include "game/art/sounds.h"

namespace game::art {

using namespace eng::synth;

namespace {

enum class Instrument { Bass, Pad, Brass, Pluck, Lead, Kick, Snare, Hat, Tom };

struct Score {
    float bpm = 120;
    Buffer b;
    Score(float bpm_, float beats, float tail) : bpm(bpm_), b(beats * 60.0f / bpm_ + tail) {}
    float sec(float beat) const { return beat * 60.0f / bpm; }

    void note(float beat, float beats, float midi, Instrument inst, float amp = 0.3f) {
        const float at = sec(beat), len = sec(beats);
        const float f = noteHz(midi);
        switch (inst) {
            case Instrument::Bass:
                addTone(b, {.start = at, .length = len, .freq = f, .amp = amp, .wave = Wave::Triangle,
                            .env = Envelope{0.005f, 0.1f, 0.7f, 0.05f}});
                addTone(b, {.start = at, .length = len, .freq = f * 0.5f, .amp = amp * 0.6f,
                            .env = Envelope{0.005f, 0.1f, 0.7f, 0.05f}});
                break;
            case Instrument::Pad:
                for (float detune : {0.997f, 1.003f})
                    addTone(b, {.start = at, .length = len + 0.3f, .freq = f * detune, .amp = amp * 0.5f,
                                .wave = Wave::Triangle, .env = Envelope{0.25f, 0.2f, 0.8f, 0.45f}});
                break;
            case Instrument::Brass: {
                // Saw through a low-pass: brass-like only when filtered on its own.
                Buffer n(len + 0.2f, b.sampleRate);
                for (float detune : {0.998f, 1.002f})
                    addTone(n, {.length = len + 0.15f, .freq = f * detune, .amp = amp * 0.5f, .wave = Wave::Saw,
                                .env = Envelope{0.04f, 0.1f, 0.8f, 0.15f}, .vibratoHz = 5, .vibratoCents = 8});
                lowpass(n, f * 4, 0.9f);
                mixInto(b, n, at);
                break;
            }
            case Instrument::Pluck:
                addTone(b, {.start = at, .length = len + 0.2f, .freq = f, .amp = amp, .wave = Wave::Saw,
                            .env = perc(), .decayTau = 0.12f});
                break;
            case Instrument::Lead:
                addTone(b, {.start = at, .length = len, .freq = f, .amp = amp, .wave = Wave::Square,
                            .env = Envelope{0.01f, 0.08f, 0.6f, 0.08f}, .vibratoHz = 5.5f, .vibratoCents = 12});
                break;
            case Instrument::Kick:
                addTone(b, {.start = at, .length = 0.3f, .freq = 140, .freqEnd = 45, .amp = amp, .env = perc(0.001f),
                            .decayTau = 0.09f});
                break;
            case Instrument::Snare:
                addNoise(b, {.start = at, .length = 0.2f, .amp = amp, .env = perc(0.001f), .decayTau = 0.05f,
                             .highpassHz = 1200, .seed = std::uint32_t(1000 + beat * 8)});
                addTone(b, {.start = at, .length = 0.1f, .freq = 210, .freqEnd = 160, .amp = amp * 0.5f,
                            .env = perc(0.001f), .decayTau = 0.03f});
                break;
            case Instrument::Hat:
                addNoise(b, {.start = at, .length = 0.05f, .amp = amp, .env = perc(0.0005f), .decayTau = 0.012f,
                             .highpassHz = 7000, .seed = std::uint32_t(2000 + beat * 8)});
                break;
            case Instrument::Tom:
                addTone(b, {.start = at, .length = 0.5f, .freq = f, .freqEnd = f * 0.6f, .amp = amp,
                            .env = perc(0.002f), .decayTau = 0.15f});
                addNoise(b, {.start = at, .length = 0.2f, .amp = amp * 0.3f, .env = perc(0.002f), .decayTau = 0.04f,
                             .lowpassHz = 800, .seed = std::uint32_t(3000 + beat * 8)});
                break;
        }
    }
    void chord(float beat, float beats, std::initializer_list<float> notes, Instrument inst, float amp) {
        for (float n : notes) note(beat, beats, n, inst, amp);
    }
};

// Note numbers: 57 A3, 60 C4, 62 D4, 64 E4, 65 F4, 67 G4, 69 A4.
Buffer musicMenu() {
    // A minor march, 8 bars at 112 bpm: Am F C G, twice; the melody joins the second time.
    Score s(112, 32, 2.0f);
    const float roots[] = {45, 41, 48, 43};
    const std::initializer_list<float> chords[] = {{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62}};
    for (int bar = 0; bar < 8; ++bar) {
        const float b0 = bar * 4.0f;
        const int c = bar % 4;
        s.chord(b0, 4, chords[c], Instrument::Pad, 0.22f);
        for (int e = 0; e < 8; ++e) s.note(b0 + e * 0.5f, 0.45f, roots[c] + (e % 4 == 3 ? 12 : 0), Instrument::Bass, 0.35f);
        s.note(b0, 1, 0, Instrument::Kick, 0.7f);
        s.note(b0 + 2, 1, 0, Instrument::Kick, 0.6f);
        // The military snare: two hits with a roll into the next bar.
        s.note(b0 + 1, 1, 0, Instrument::Snare, 0.35f);
        s.note(b0 + 3, 1, 0, Instrument::Snare, 0.35f);
        s.note(b0 + 3.5f, 1, 0, Instrument::Snare, 0.18f);
        s.note(b0 + 3.75f, 1, 0, Instrument::Snare, 0.22f);
        for (int h = 0; h < 4; ++h) s.note(b0 + h + 0.5f, 0.25f, 0, Instrument::Hat, 0.1f);
    }
    // Melody, bars 5 to 8.
    const float mel[][3] = {{16, 1.5f, 69}, {17.5f, 0.5f, 72}, {18, 1, 71}, {19, 1, 69}, {20, 2, 72},  {22, 1, 69},
                            {23, 1, 65},   {24, 1.5f, 67},    {25.5f, 0.5f, 64}, {26, 2, 67}, {28, 1, 71}, {29, 1, 74},
                            {30, 2, 69}};
    for (auto& m : mel) s.note(m[0], m[1], m[2], Instrument::Brass, 0.3f);
    foldLoop(s.b, s.sec(32));
    return s.b;
}

Buffer musicIntro() {
    // Tension under a briefing: a D drone, a pulsing sixteenth bass, low toms, 4 bars at 120 bpm.
    Score s(120, 16, 1.5f);
    for (int bar = 0; bar < 4; ++bar) {
        const float b0 = bar * 4.0f;
        s.chord(b0, 4, {50, 57}, Instrument::Pad, 0.25f);
        const float shift = (bar == 3) ? 1 : 0;  // a half-step lift into the repeat
        for (int k = 0; k < 16; ++k) s.note(b0 + k * 0.25f, 0.2f, 38 + shift + (k % 8 == 6 ? 3 : 0), Instrument::Pluck, 0.25f);
        s.note(b0, 1, 43, Instrument::Tom, 0.6f);
        s.note(b0 + 1.5f, 1, 45, Instrument::Tom, 0.4f);
        s.note(b0 + 2.5f, 1, 43, Instrument::Tom, 0.5f);
        for (int h = 0; h < 8; ++h) s.note(b0 + h * 0.5f, 0.25f, 0, Instrument::Hat, h % 2 ? 0.05f : 0.09f);
    }
    foldLoop(s.b, s.sec(16));
    return s.b;
}

Buffer musicWin() {
    // A fanfare in C: a rising call, then the held chord over a drum roll.
    Score s(120, 8, 0);
    const float call[][3] = {{0, 0.5f, 60}, {0.5f, 0.5f, 64}, {1, 0.5f, 67}, {1.5f, 1.5f, 72}, {3, 0.5f, 67}, {3.5f, 0.5f, 72}};
    for (auto& c : call) s.note(c[0], c[1], c[2], Instrument::Brass, 0.35f);
    s.chord(4, 3.5f, {60, 64, 67, 72}, Instrument::Brass, 0.25f);
    s.chord(4, 3.5f, {48, 55}, Instrument::Pad, 0.25f);
    s.note(0, 4, 36, Instrument::Bass, 0.3f);
    s.note(4, 3.5f, 36, Instrument::Bass, 0.35f);
    for (int k = 0; k < 16; ++k) s.note(4 + k * 0.125f, 0.1f, 0, Instrument::Snare, 0.1f + 0.01f * k);
    s.note(6, 1, 0, Instrument::Kick, 0.8f);
    fade(s.b, 0, 0.4f);
    return s.b;
}

Buffer musicLose() {
    // A slow descent in A minor over a low drum: the mission is over.
    Score s(80, 6, 0);
    const float fall[][3] = {{0, 1, 69}, {1, 1, 67}, {2, 1, 65}, {3, 3, 64}};
    for (auto& f : fall) s.note(f[0], f[1], f[2], Instrument::Lead, 0.18f);
    s.chord(0, 3, {57, 60, 64}, Instrument::Pad, 0.25f);
    s.chord(3, 3, {52, 56, 59}, Instrument::Pad, 0.25f);
    s.note(0, 3, 33, Instrument::Bass, 0.35f);
    s.note(3, 3, 28, Instrument::Bass, 0.35f);
    s.note(0, 1, 40, Instrument::Tom, 0.6f);
    s.note(3, 1, 36, Instrument::Tom, 0.7f);
    fade(s.b, 0, 0.6f);
    return s.b;
}

const bool kRegistered = [] {
    auto reg = [](const char* name, Buffer (*make)()) {
        eng::assets::registerSound(name, [make](const std::string&) {
            auto s = toSound(make(), 0.8f);
            s->group = eng::SoundGroup::Music;  // follows the player's music switch
            return s;
        });
    };
    reg("music_menu", musicMenu);
    reg("music_intro", musicIntro);
    reg("music_win", musicWin);
    reg("music_lose", musicLose);
    return true;
}();

}  // namespace
}  // namespace game::art
