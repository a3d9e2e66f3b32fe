// The jet mode's sounds: "jet_engine" (a looping turbine roar), "jet_gun" (a cannon burst
// round), "missile_launch", "flare_pop", "air_explosion", "canopy" and "fuel_beep".
#include "engine/audio/synth.h"
#include "engine/data/assets.h"

namespace game::art {

using namespace eng::synth;

namespace {

// The 10 ms ramps at both ends of the layers fall within the 0.2 s that makeLoop blends, so they
// don't show as a dip at the seam.
Buffer jetEngine() {
    Buffer b(2.0f);
    addNoise(b, {.length = 2.0f, .amp = 0.6f, .env = Envelope{0.01f, 0, 1, 0.01f}, .lowpassHz = 900, .seed = 301});
    addNoise(b, {.length = 2.0f, .amp = 0.25f, .env = Envelope{0.01f, 0, 1, 0.01f}, .bandpassHz = 3400, .q = 3, .seed = 302});
    addTone(b, {.length = 2.0f, .freq = 88, .amp = 0.2f, .wave = Wave::Saw, .env = Envelope{0.01f, 0, 1, 0.01f}});
    makeLoop(b, 0.2f);
    return b;
}

// Over by 0.08 s and without reverb, so rounds fired in quick succession stay distinct.
Buffer jetGun() {
    Buffer b(0.14f);
    addNoise(b, {.length = 0.05f, .amp = 1.0f, .env = perc(0.0005f), .decayTau = 0.015f, .lowpassHz = 3000, .seed = 311});
    addTone(b, {.length = 0.08f, .freq = 140, .freqEnd = 60, .amp = 0.6f, .env = perc(0.0005f), .decayTau = 0.03f});
    drive(b, 1.8f);
    return b;
}

// The motor starts at 0.05 s, under the 0.1 s ignition burst, so there is no gap between them. Its
// low q keeps it a broad rush rather than a whistle.
Buffer missileLaunch() {
    Buffer b(1.6f);
    addNoise(b, {.length = 0.1f, .amp = 0.9f, .env = perc(0.001f), .decayTau = 0.04f, .lowpassHz = 1800, .seed = 321});
    addNoise(b, {.start = 0.05f, .length = 1.5f, .amp = 0.6f, .env = Envelope{0.05f, 0.2f, 0.7f, 0.6f}, .decayTau = 0.8f,
                 .bandpassHz = 1200, .q = 0.8f, .seed = 322});
    return b;
}

Buffer flarePop() {
    Buffer b(0.6f);
    // Pops at 0, 0.1, 0.2 and 0.3 s, each with its own seed so they don't sound like one sample
    // repeated.
    for (int i = 0; i < 4; ++i)
        addNoise(b, {.start = 0.1f * float(i), .length = 0.08f, .amp = 0.7f, .env = perc(0.0005f), .decayTau = 0.02f,
                     .highpassHz = 1500, .seed = std::uint32_t(331 + i)});
    return b;
}

Buffer airExplosion() {
    Buffer b(2.4f);
    addNoise(b, {.length = 2.2f, .amp = 1.0f, .env = perc(0.002f), .decayTau = 0.5f, .lowpassHz = 700, .seed = 341});
    addTone(b, {.length = 0.8f, .freq = 70, .freqEnd = 28, .amp = 0.9f, .env = perc(0.002f), .decayTau = 0.25f});
    // The reverb tail is driven along with the blast, and the fade comes last to close what
    // remains at the buffer's end.
    reverb(b, 1.2f, 0.3f);
    drive(b, 1.5f);
    fade(b, 0, 0.3f);
    return b;
}

// A slow swell for the slide until 0.9 s, a 50 ms pause, then the latch at three times the level.
Buffer canopy() {
    Buffer b(1.2f);
    addNoise(b, {.length = 0.9f, .amp = 0.3f, .env = Envelope{0.2f, 0, 1, 0.2f}, .bandpassHz = 500, .q = 1.5f, .seed = 351});
    addNoise(b, {.start = 0.95f, .length = 0.2f, .amp = 0.9f, .env = perc(0.0005f), .decayTau = 0.04f, .bandpassHz = 1800,
                 .q = 4, .seed = 352});
    return b;
}

Buffer fuelBeep() {
    Buffer b(0.5f);
    addTone(b, {.length = 0.18f, .freq = 1200, .amp = 0.5f, .wave = Wave::Square, .env = perc(0.002f, 0.01f)});
    // Keeps the 1200 Hz fundamental and its 3600 Hz harmonic and dulls those from 6000 Hz up. The
    // silence after 0.18 s spaces repeated beeps.
    lowpass(b, 5000);
    return b;
}

// Recipes are registered at static initialization, so this object file must be linked in for the
// names to exist.
const bool kRegistered = [] {
    auto reg = [](const char* name, Buffer (*make)(), float peak) {
        eng::assets::registerSound(name, [make, peak](const std::string&) { return toSound(make(), peak); });
    };
    reg("jet_engine", jetEngine, 0.6f);
    reg("jet_gun", jetGun, 0.8f);
    reg("missile_launch", missileLaunch, 0.8f);
    reg("flare_pop", flarePop, 0.6f);
    reg("air_explosion", airExplosion, 0.95f);
    reg("canopy", canopy, 0.7f);
    reg("fuel_beep", fuelBeep, 0.5f);
    return true;
}();

}  // namespace

}  // namespace game::art
