// The game's sound effects, built from layered noise and tones (see engine/audio/synth.h).
// Each recipe aims at the character of the real thing rather than realism: a shot is a sharp
// crack, a body of filtered noise, a low thump and a room tail; metal is noise through narrow
// resonances plus a few inharmonic pings.
#include "game/art/sounds.h"

#include <cmath>

#include "engine/audio/synth.h"
#include "engine/data/assets.h"

namespace game::art {

using namespace eng::synth;

namespace {

/// A metallic click: a short noise tick through two resonances and an inharmonic ping.
void metalClick(Buffer& b, float at, float pitch, float amp, std::uint32_t seed) {
    // The tick's 2 kHz high-pass ignores pitch, so clicks at different pitches share the same
    // attack and differ only in their ring.
    addNoise(b, {.start = at, .length = 0.03f, .amp = amp, .env = perc(0.0005f), .decayTau = 0.006f,
                 .highpassHz = 2000, .seed = seed});
    // Each click uses two seeds, seed and seed + 1, so the tick and the ring are not the same
    // noise filtered twice.
    addNoise(b, {.start = at, .length = 0.08f, .amp = amp * 1.5f, .env = perc(0.0005f), .decayTau = 0.02f,
                 .bandpassHz = 3200 * pitch, .q = 8, .seed = seed + 1});
    // The partials are not whole multiples, which makes the ear hear struck metal rather than a
    // note. Dividing by the ratio weakens the high ones: at pitch 1 they sit at 1800, 4968 and
    // 9720 Hz with 0.12, 0.043 and 0.022 of amp.
    for (float ratio : {1.0f, 2.76f, 5.4f})
        addTone(b, {.start = at, .length = 0.12f, .freq = 1800 * pitch * ratio, .amp = amp * 0.12f / ratio,
                    .env = perc(0.0005f), .decayTau = 0.025f});
}

// The layers overlap from the first instant and differ mainly in decay: 3 ms for the crack, 60 ms
// for the blast, 80 ms for the thump and 350 ms for the echo. The echo ends at 1.35 s, just inside
// the 1.4 s buffer.
Buffer rifleShot() {
    Buffer b(1.4f);
    // The supersonic crack: bright and very short.
    addNoise(b, {.length = 0.012f, .amp = 1.0f, .env = perc(0.0003f), .decayTau = 0.003f, .highpassHz = 2500, .seed = 11});
    // The muzzle blast body.
    addNoise(b, {.length = 0.35f, .amp = 0.9f, .env = perc(0.001f), .decayTau = 0.06f, .lowpassHz = 2200, .seed = 12});
    // The chest thump.
    addTone(b, {.length = 0.3f, .freq = 110, .freqEnd = 42, .amp = 0.8f, .env = perc(0.001f), .decayTau = 0.08f});
    // Distant rolling echo off the terrain.
    addNoise(b, {.start = 0.05f, .length = 1.3f, .amp = 0.22f, .env = Envelope{0.05f, 0, 1, 0.4f}, .decayTau = 0.35f,
                 .lowpassHz = 700, .seed = 13});
    // The reverb comes before the drive, so the room tail is driven together with the shot.
    reverb(b, 1.1f, 0.25f);
    drive(b, 1.6f);
    // The fade has to stay last: it brings whatever the reverb left at the end of the buffer down
    // to silence, where a cut would click.
    fade(b, 0, 0.15f);
    return b;
}

// The steps follow one another in time: the slide back fills 0.06 to 0.22 s and stops at 0.24, the
// push forward fills 0.32 to 0.44 s and locks at 0.45. Moving a noise means moving the click that
// ends it. The last click rings until 0.57 s, inside the 0.6 s buffer.
Buffer bolt() {
    Buffer b(0.6f);
    metalClick(b, 0.0f, 0.9f, 0.7f, 21);                         // handle up
    addNoise(b, {.start = 0.06f, .length = 0.16f, .amp = 0.25f, .env = Envelope{0.02f, 0, 1, 0.05f},
                 .bandpassHz = 1500, .q = 2, .seed = 22});        // the slide back
    metalClick(b, 0.24f, 1.1f, 0.9f, 23);                        // stop
    addNoise(b, {.start = 0.32f, .length = 0.12f, .amp = 0.25f, .env = Envelope{0.02f, 0, 1, 0.04f},
                 .bandpassHz = 1700, .q = 2, .seed = 24});        // forward
    metalClick(b, 0.45f, 0.8f, 1.0f, 25);                        // locked
    return b;
}

// The quiet from 0.30 to 0.55 s separates the old magazine from the new one. The second noise is
// centred higher than the first, 1100 against 900 Hz, so the two moves can be told apart.
Buffer reload() {
    Buffer b(1.3f);
    metalClick(b, 0.0f, 0.7f, 0.6f, 31);                         // release catch
    addNoise(b, {.start = 0.05f, .length = 0.25f, .amp = 0.2f, .env = Envelope{0.05f, 0, 1, 0.1f},
                 .bandpassHz = 900, .q = 1.5f, .seed = 32});       // magazine out
    addNoise(b, {.start = 0.55f, .length = 0.2f, .amp = 0.2f, .env = Envelope{0.05f, 0, 1, 0.08f},
                 .bandpassHz = 1100, .q = 1.5f, .seed = 33});      // magazine in
    metalClick(b, 0.78f, 0.6f, 1.0f, 34);                        // seated
    // Starts together with the seating click and gives it weight: the click alone has no low end.
    addTone(b, {.start = 0.78f, .length = 0.1f, .freq = 160, .freqEnd = 90, .amp = 0.4f, .env = perc(0.001f),
                .decayTau = 0.03f});
    metalClick(b, 1.05f, 1.2f, 0.5f, 35);                        // tap
    return b;
}

// The layers are over by 0.25 s, and with no reverb to ring on, the 0.35 s buffer needs no fade.
Buffer hit() {
    Buffer b(0.35f);
    addTone(b, {.length = 0.2f, .freq = 140, .freqEnd = 55, .amp = 0.9f, .env = perc(0.001f), .decayTau = 0.05f});
    addNoise(b, {.length = 0.25f, .amp = 0.6f, .env = perc(0.002f), .decayTau = 0.05f, .lowpassHz = 900, .seed = 41});
    addNoise(b, {.start = 0.01f, .length = 0.2f, .amp = 0.3f, .env = Envelope{0.01f, 0, 1, 0.08f},
                 .bandpassHz = 600, .q = 3, .seed = 42});          // wet squelch
    drive(b, 1.3f);
    return b;
}

Buffer ricochet() {
    Buffer b(0.7f);
    addNoise(b, {.length = 0.02f, .amp = 0.8f, .env = perc(0.0005f), .decayTau = 0.005f, .highpassHz = 3000, .seed = 51});
    // The whine falls by more than an octave and a half, 3400 to 1100 Hz. The 27 Hz vibrato is too
    // fast to hear as separate wobbles and reads as the flutter of a tumbling bullet.
    addTone(b, {.start = 0.01f, .length = 0.65f, .freq = 3400, .freqEnd = 1100, .amp = 0.35f,
                .env = Envelope{0.01f, 0.1f, 0.7f, 0.2f}, .decayTau = 0.3f, .vibratoHz = 27, .vibratoCents = 40});
    addNoise(b, {.start = 0.01f, .length = 0.6f, .amp = 0.15f, .env = Envelope{0.01f, 0, 1, 0.3f}, .decayTau = 0.2f,
                 .bandpassHz = 2500, .q = 4, .seed = 52});
    reverb(b, 0.6f, 0.2f);
    fade(b, 0, 0.05f);
    return b;
}

// The debris starts are uneven on purpose of the i % 3 term: 0.30, 0.58, 0.86, 0.99, 1.27 s and so
// on, with gaps of 0.28, 0.28 and 0.13 s, so the crackles don't fall into a beat.
Buffer explosion() {
    Buffer b(3.0f);
    addNoise(b, {.length = 0.05f, .amp = 0.9f, .env = perc(0.0005f), .decayTau = 0.015f, .highpassHz = 1500, .seed = 61});
    addNoise(b, {.length = 2.9f, .amp = 1.0f, .env = Envelope{0.004f, 0, 1, 0.8f}, .decayTau = 0.5f,
                 .lowpassHz = 500, .seed = 62});
    addNoise(b, {.length = 2.5f, .amp = 0.8f, .env = Envelope{0.01f, 0, 1, 1.0f}, .decayTau = 0.9f, .brown = true,
                 .seed = 63});                                     // the rumble
    addTone(b, {.length = 1.2f, .freq = 70, .freqEnd = 28, .amp = 0.9f, .env = perc(0.002f, 0.3f), .decayTau = 0.35f});
    // Debris: a few late crackles.
    for (int i = 0; i < 7; ++i)
        addNoise(b, {.start = 0.3f + 0.23f * i + 0.05f * float(i % 3), .length = 0.05f, .amp = 0.12f,
                     .env = perc(0.001f), .decayTau = 0.012f, .highpassHz = 2000, .seed = std::uint32_t(64 + i)});
    // Here the drive comes before the reverb, the reverse of rifleShot: only the dry layers are
    // driven, and the reverb then spreads the result.
    drive(b, 2.0f);
    reverb(b, 1.8f, 0.2f);
    fade(b, 0, 0.3f);
    return b;
}

// Both layers end by 0.04 s, so the buffer closes on silence without a fade.
Buffer click() {
    Buffer b(0.06f);
    addTone(b, {.length = 0.04f, .freq = 2200, .freqEnd = 1400, .amp = 0.6f, .env = perc(0.0005f), .decayTau = 0.008f});
    addNoise(b, {.length = 0.01f, .amp = 0.4f, .env = perc(0.0002f), .decayTau = 0.002f, .highpassHz = 4000, .seed = 71});
    return b;
}

Buffer heartbeat() {
    // Lub-dub, then rest: loops at about 67 beats per minute.
    Buffer b(0.9f);
    // The second beat ends at 0.38 s and the rest of the 0.9 s is silent. That silence is part of
    // the rhythm (60 / 0.9 is about 67) and also hides the loop seam, so no cross-fade is needed.
    for (auto [at, amp] : {std::pair{0.0f, 1.0f}, std::pair{0.22f, 0.7f}}) {
        addTone(b, {.start = at, .length = 0.16f, .freq = 62, .freqEnd = 38, .amp = amp, .env = perc(0.006f, 0.04f),
                    .decayTau = 0.05f});
        addNoise(b, {.start = at, .length = 0.1f, .amp = 0.2f * amp, .env = perc(0.004f, 0.03f), .decayTau = 0.03f,
                     .lowpassHz = 180, .seed = 81});
    }
    return b;
}

Buffer siren() {
    // An air-raid wail: rising and falling over 4 s, two detuned voices for the beating drone.
    const float loop = 4.0f;
    Buffer b(loop + 0.5f);
    // Phases count cycles, not radians, and are doubles because they add up a small step for every
    // sample.
    double phaseA = 0, phaseB = 0;
    for (std::size_t i = 0; i < b.s.size(); ++i) {
        const float t = float(i) / b.sampleRate;
        // A raised cosine: 0 at t = 0, 1 at 2 s and 0 again at 4 s, so the pitch goes from 420 to
        // 940 Hz and back, and is level where the loop joins.
        const float sweep = 0.5f - 0.5f * std::cos(2.0f * 3.14159265f * t / loop);
        const float f = 420 + 520 * sweep;
        // The phase is summed step by step because the frequency keeps changing; computing it as f
        // * t would bend the pitch away from the intended sweep.
        phaseA += f / b.sampleRate;
        // The second voice runs 0.6 percent sharp, so the beating speeds up with the pitch, from
        // about 2.5 per second at 420 Hz to 5.6 at 940 Hz.
        phaseB += f * 1.006 / b.sampleRate;
        const float env = t < loop ? 1.0f : 0.0f;
        b.s[i] = env * (0.5f * oscillator(Wave::Triangle, phaseA) + 0.3f * oscillator(Wave::Sine, phaseB) +
                        0.08f * oscillator(Wave::Square, phaseA));
    }
    // Softens the upper harmonics of the square and triangle voices.
    lowpass(b, 2500);
    b.s.resize(b.index(loop) + b.index(0.02f));
    makeLoop(b, 0.02f);
    return b;
}

// The rolls start at 0.6, 1.3, 2.0 and 2.7 s, with amplitudes 0.35, 0.175, 0.117 and 0.088. Each
// has a 0.2 s attack, so it swells out of the rumble instead of striking again.
Buffer thunder() {
    Buffer b(4.5f);
    addNoise(b, {.length = 0.12f, .amp = 0.7f, .env = perc(0.001f), .decayTau = 0.04f, .highpassHz = 1200, .seed = 91});
    addNoise(b, {.start = 0.02f, .length = 4.4f, .amp = 1.0f, .env = Envelope{0.15f, 0, 1, 1.5f}, .decayTau = 1.4f,
                 .brown = true, .seed = 92});
    addNoise(b, {.start = 0.02f, .length = 3.0f, .amp = 0.5f, .env = Envelope{0.05f, 0, 1, 1.0f}, .decayTau = 0.7f,
                 .lowpassHz = 300, .seed = 93});
    // Rolls: swells later in the tail.
    for (int i = 0; i < 4; ++i)
        addNoise(b, {.start = 0.6f + 0.7f * i, .length = 1.0f, .amp = 0.35f / (1 + i), .env = Envelope{0.2f, 0, 1, 0.6f},
                     .lowpassHz = 220, .seed = std::uint32_t(94 + i)});
    reverb(b, 2.5f, 0.3f);
    fade(b, 0, 0.5f);
    return b;
}

Buffer helicopter() {
    // Rotor: blade slaps at 14 per second (7 Hz rotor, 2 blades), over turbine whine and wash.
    const float loop = 2.0f;
    Buffer b(loop + 0.3f);
    // 28 slaps at 14 per second fill the 2 s loop exactly; a new rate needs a new count. The seeds
    // cycle through four noises, and 28 divides by 4, so that cycle also carries on unbroken
    // across the seam.
    for (int i = 0; i < 28; ++i) {
        const float at = i / 14.0f;
        addNoise(b, {.start = at, .length = 0.07f, .amp = 0.8f, .env = perc(0.003f, 0.02f), .decayTau = 0.02f,
                     .lowpassHz = 450, .seed = std::uint32_t(101 + i % 4)});
        addTone(b, {.start = at, .length = 0.06f, .freq = 75, .freqEnd = 55, .amp = 0.5f, .env = perc(0.003f, 0.02f),
                    .decayTau = 0.02f});
    }
    foldLoop(b, loop);  // slap tails wrap onto the start: the pulse repeats exactly
    // The steady layers cross-fade their ends instead.
    Buffer steady(loop + 0.02f);
    // The envelope holds a constant level with no attack or release, so the cross-fade joins two
    // ends of equal loudness. The 1450 Hz whine makes 2900 whole cycles in 2 s and meets itself in
    // phase.
    addNoise(steady, {.length = loop + 0.02f, .amp = 0.12f, .env = Envelope{0, 0, 1, 0}, .lowpassHz = 900, .seed = 105});
    addTone(steady, {.length = loop + 0.02f, .freq = 1450, .amp = 0.03f, .env = Envelope{0, 0, 1, 0}});
    makeLoop(steady, 0.02f);
    // The steady layers are mixed in only after the fold, which would otherwise add their extra
    // length onto the start and make it louder.
    mixInto(b, steady);
    return b;
}

Buffer engine() {
    // An idling truck engine: a 32 Hz firing pulse with harmonics and a little mechanical noise.
    // Loops cleanly: 64 whole pulses in 2 s. Pitch is raised by the source with the throttle.
    const float loop = 2.0f;
    Buffer b(loop);
    double phase = 0;
    Noise n(111);
    // The filter and the noise source carry state from sample to sample, so they live outside the
    // loop.
    Biquad lp = Biquad::lowpass(1200);
    for (std::size_t i = 0; i < b.s.size(); ++i) {
        phase += 32.0 / b.sampleRate;
        const float p = float(phase - std::floor(phase));
        // Falls from 1 at the start of each pulse to about 0.01 halfway through.
        const float pulse = std::exp(-p * 9.0f);  // each cylinder's firing kick
        // The oscillators run at 1, 2 and 4 times the pulse phase, whole multiples, so each of
        // them completes whole cycles in the loop. The pulse shapes only the saw and the square;
        // the sine and the noise hum on between kicks.
        b.s[i] = 0.6f * pulse * oscillator(Wave::Saw, phase * 2) + 0.25f * oscillator(Wave::Sine, phase) +
                 0.12f * oscillator(Wave::Square, phase * 4) * pulse + 0.06f * lp.process(n.white());
    }
    lowpass(b, 1800);
    return b;
}

Buffer radio() {
    // Squelch, then syllables of band-limited "speech" noise, then the closing squelch.
    Buffer b(2.6f);
    addNoise(b, {.length = 0.08f, .amp = 0.4f, .env = perc(0.002f), .highpassHz = 2000, .seed = 121});
    // This one source decides every syllable's length, level, band, pitch and gap, drawn in that
    // order. Adding or removing a draw changes all the syllables after it.
    Noise pick(122);
    float t = 0.12f;
    std::uint32_t seed = 130;
    while (t < 2.3f) {
        // The inner bracket maps white noise from -1..1 to 0..1, giving 0.07 to 0.16 s. A syllable
        // starting just before 2.3 s therefore ends by 2.46 s, as the closing squelch begins.
        const float len = 0.07f + 0.09f * (0.5f + 0.5f * pick.white());
        addNoise(b, {.start = t, .length = len, .amp = 0.5f + 0.3f * pick.white(), .env = Envelope{0.015f, 0, 1, 0.03f},
                     .bandpassHz = 700 + 500 * (0.5f + 0.5f * pick.white()), .q = 3, .seed = seed++});
        addTone(b, {.start = t, .length = len, .freq = 120 + 40 * pick.white(), .amp = 0.12f, .wave = Wave::Saw,
                    .env = Envelope{0.015f, 0, 1, 0.03f}});
        // Mostly a 30 ms gap within a word; a draw above 0.6 makes a 150 ms pause between words.
        t += len + (pick.white() > 0.6f ? 0.15f : 0.03f);
    }
    addNoise(b, {.length = 2.6f, .amp = 0.05f, .env = Envelope{0, 0, 1, 0.02f}, .highpassHz = 3000, .seed = 123});
    addNoise(b, {.start = 2.45f, .length = 0.12f, .amp = 0.5f, .env = perc(0.002f), .highpassHz = 1500, .seed = 124});
    // Filters the whole mix, squelches and hiss included, so everything seems to come from the
    // same speaker.
    bandpass(b, 1500, 0.6f);  // the small speaker
    drive(b, 2.5f);
    return b;
}

Buffer typewriter() {
    Buffer b(0.05f);
    addNoise(b, {.length = 0.02f, .amp = 0.8f, .env = perc(0.0003f), .decayTau = 0.004f, .highpassHz = 1800, .seed = 141});
    addTone(b, {.length = 0.04f, .freq = 900, .amp = 0.25f, .env = perc(0.0005f), .decayTau = 0.008f});
    return b;
}

Buffer coin() {
    Buffer b(0.5f);
    // Notes 83 and 88 are B5 and E6, a fourth apart; the second starts at 0.08 s, exactly as the
    // first ends.
    addTone(b, {.length = 0.08f, .freq = noteHz(83), .amp = 0.5f, .wave = Wave::Square, .env = perc(0.002f, 0.01f)});
    addTone(b, {.start = 0.08f, .length = 0.4f, .freq = noteHz(88), .amp = 0.5f, .wave = Wave::Square,
                .env = Envelope{0.002f, 0.05f, 0.6f, 0.2f}, .decayTau = 0.2f});
    lowpass(b, 6000);
    return b;
}

// Runs during static initialization, so it only stores the recipes; no sound is built here.
const bool kRegistered = [] {
    auto reg = [](const char* name, Buffer (*make)(), float peak) {
        // make and peak are captured by value because the stored function outlives this call. The
        // string argument is ignored, as each name has its own recipe.
        eng::assets::registerSound(name, [make, peak](const std::string&) { return toSound(make(), peak); });
    };
    reg("rifle_shot", rifleShot, 0.95f);
    reg("bolt", bolt, 0.7f);
    reg("reload", reload, 0.7f);
    reg("hit", hit, 0.85f);
    reg("ricochet", ricochet, 0.7f);
    reg("explosion", explosion, 0.95f);
    reg("click", click, 0.6f);
    reg("heartbeat", heartbeat, 0.85f);
    reg("siren", siren, 0.7f);
    reg("thunder", thunder, 0.9f);
    reg("helicopter", helicopter, 0.75f);
    reg("engine", engine, 0.7f);
    reg("radio", radio, 0.7f);
    reg("typewriter", typewriter, 0.6f);
    reg("coin", coin, 0.6f);
    return true;
}();

}  // namespace

// The lengths are kept by hand and must follow the recipes. For loops they give the loop, not the
// working buffer: siren is 4.0 s though its buffer starts at 4.5. The list is built on the first
// call, and the reference stays valid afterwards.
const std::vector<SoundInfo>& soundCatalogue() {
    static const std::vector<SoundInfo> all = {
        {"rifle_shot", 1.4f, false}, {"bolt", 0.6f, false},       {"reload", 1.3f, false},
        {"hit", 0.35f, false},       {"ricochet", 0.7f, false},   {"explosion", 3.0f, false},
        {"click", 0.06f, false},     {"heartbeat", 0.9f, true},   {"siren", 4.0f, true},
        {"thunder", 4.5f, false},    {"helicopter", 2.0f, true},  {"engine", 2.0f, true},
        {"radio", 2.6f, false},      {"typewriter", 0.05f, false}, {"coin", 0.5f, false},
        {"music_menu", 32 * 60.0f / 112, true}, {"music_intro", 8.0f, true}, {"music_win", 4.0f, false},
        {"music_lose", 4.5f, false},
    };
    return all;
}

}  // namespace game::art
