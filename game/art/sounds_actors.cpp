// Sounds of the special actors: the attack dog's bark (a rough, falling double "woof": a voiced
// saw through the chest's resonance with breath noise on top).
#include "engine/audio/synth.h"
#include "engine/data/assets.h"

namespace game::art {

using namespace eng::synth;

namespace {

void woof(Buffer& b, float at, float pitch, std::uint32_t seed) {
    addTone(b, {.start = at, .length = 0.22f, .freq = 420 * pitch, .freqEnd = 230 * pitch, .amp = 0.55f, .wave = Wave::Saw,
                .env = Envelope{0.008f, 0.05f, 0.7f, 0.06f}, .decayTau = 0.12f});
    addTone(b, {.start = at, .length = 0.2f, .freq = 210 * pitch, .freqEnd = 120 * pitch, .amp = 0.45f,
                .env = Envelope{0.01f, 0.05f, 0.6f, 0.06f}, .decayTau = 0.1f});
    addNoise(b, {.start = at, .length = 0.2f, .amp = 0.35f, .env = Envelope{0.005f, 0.04f, 0.5f, 0.06f}, .decayTau = 0.08f,
                 .bandpassHz = 900 * pitch, .q = 1.5f, .seed = seed});
}

Buffer dogBark() {
    Buffer b(0.9f);
    woof(b, 0.0f, 1.0f, 301);
    woof(b, 0.32f, 0.93f, 302);
    bandpass(b, 700, 0.5f);
    drive(b, 2.2f);
    reverb(b, 0.6f, 0.15f);
    fade(b, 0, 0.08f);
    return b;
}

const bool kRegistered = [] {
    eng::assets::registerSound("dog_bark", [](const std::string&) { return toSound(dogBark(), 0.85f); });
    return true;
}();

}  // namespace

}  // namespace game::art
