// ParticleSystem: a simple CPU particle emitter drawn as camera-facing quads. Particles start at
// the object, fly out along its forward within a cone, fade from startColor to endColor and
// scale by sizeOverLife across their lifetime. Simulated in the advance step (headless too) on
// scaled time, so they freeze with the game.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/assets.h"

namespace eng {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
};

class ParticleSystem : public Component {
public:
    // Scene fields.
    float emissionRate = 10;   ///< particles per second while emitting
    int burst = 0;             ///< particles emitted at once when it starts playing
    float lifetime = 1;        ///< seconds
    float startSpeed = 5;      ///< metres per second
    float startSize = 0.5f;    ///< metres
    float sizeOverLife = 1;    ///< size at the end of life, as a multiple of the start size
    float spread = 20;         ///< half-angle of the emission cone, degrees round the forward axis
    float gravity = 0;         ///< multiple of the downward 9.81 m/s²
    float drag = 0;            ///< fraction of speed lost per second
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    bool loop = true;
    float duration = 1;        ///< emission time of one cycle when not looping
    bool playOnAwake = true;
    bool additive = false;
    int maxParticles = 400;
    TextureRef texture;        ///< none: a soft round dot

    // Control, as the game calls it.
    void Play();
    /// Stops emitting; particles already out live on.
    void Stop();
    void Pause();
    void Clear();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && emissionEnabled; }
    /// Playing, or some particle is still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    bool emissionEnabled = true;
    void emit(int count);

    /// Live particles (world space); the game may read and write their velocities.
    std::vector<Particle>& particles() { return particles_; }
    const std::vector<Particle>& particles() const { return particles_; }
    /// One step of `dt` scaled seconds.
    void simulate(float dt);
    /// Colour and size of a particle at its age.
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

    void onEnable() override;
    void onDisable() override;

private:
    float random01();
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    float emitDebt_ = 0;
    float cycleTime_ = 0;
    std::uint32_t rng_ = 0x9e3779b9u;  // its own generator: effects never disturb the game's random sequence
};

}  // namespace eng
