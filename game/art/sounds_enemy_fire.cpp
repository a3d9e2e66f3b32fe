// "enemy_rifle": a soldier's rifle firing a short burst of three, heard from across the ground:
// each shot a dull blast with the snap of the bullet passing close, under a rolling echo. Meant
// to be told apart from the player's own heavier rifle at once.
#include "engine/audio/synth.h"
#include "engine/data/assets.h"

namespace game::art {

using namespace eng::synth;

namespace {

Buffer enemyRifle() {
    Buffer b(1.2f);
    for (int i = 0; i < 3; ++i) {
        const float at = 0.11f * float(i);
        const std::uint32_t seed = 701 + std::uint32_t(i) * 3;
        // The snap of a bullet going by: short and bright.
        addNoise(b, {.start = at, .length = 0.01f, .amp = 0.7f, .env = Envelope{0.0003f, 0, 1, 0.004f}, .decayTau = 0.003f,
                     .highpassHz = 3000, .seed = seed});
        // The far muzzle blast, its highs lost on the way.
        addNoise(b, {.start = at + 0.02f, .length = 0.22f, .amp = 0.75f, .env = Envelope{0.002f, 0, 1, 0.05f},
                     .decayTau = 0.05f, .lowpassHz = 1400, .seed = seed + 1});
        addTone(b, {.start = at + 0.02f, .length = 0.16f, .freq = 160, .freqEnd = 70, .amp = 0.45f,
                    .env = Envelope{0.002f, 0, 1, 0.05f}, .decayTau = 0.05f});
    }
    addNoise(b, {.start = 0.1f, .length = 1.0f, .amp = 0.16f, .env = Envelope{0.05f, 0, 1, 0.4f}, .decayTau = 0.3f,
                 .lowpassHz = 600, .seed = 720});
    reverb(b, 0.8f, 0.2f);
    drive(b, 1.4f);
    fade(b, 0, 0.12f);
    return b;
}

const bool kRegistered = [] {
    eng::assets::registerSound("enemy_rifle", [](const std::string&) { return toSound(enemyRifle(), 0.9f); });
    return true;
}();

}  // namespace

}  // namespace game::art
