/*
 * Emits, moves and retires particles on the CPU. ParticleSimulation calls simulate on each active
 * system once per frame; it ages and moves the live particles first, then emits new ones through
 * emit while playing. Play, Stop and Pause only steer the two flags that simulate reads, so
 * particles outlive a Stop.
 */
#include "engine/render/particles.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace eng {

// A xorshift step: a zero state would stay zero for good. The low 24 bits fit a float exactly, and
// both 0 and 1 can come out.
float ParticleSystem::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ & 0xffffff) / float(0xffffff);
}

void ParticleSystem::onEnable() {
    // Mixes in the slot so that systems starting from the same seed diverge.
    rng_ ^= slotIndex() * 2246822519u;
    if (playOnAwake) Play();
}

void ParticleSystem::onDisable() {
    playing_ = false;
    paused_ = false;
    particles_.clear();
}

void ParticleSystem::Play() {
    // Resuming only lifts the pause: cycle time and emission debt carry on and the burst isn't
    // repeated.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    if (burst > 0) emit(burst);
}

void ParticleSystem::Stop() {
    playing_ = false;
    paused_ = false;
}

void ParticleSystem::Pause() {
    if (playing_ || !particles_.empty()) paused_ = true;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
    const Transform& t = transform();
    Vec3 origin = t.position();
    Quat rot = t.rotation();
    // Equal steps in z cover equal areas of a sphere, so drawing z evenly between 1 and this
    // cosine doesn't crowd the axis. A spread of 90 gives z from 0 to 1, a half sphere.
    float maxCos = std::cos(clamp(spread, 0.0f, 180.0f) * kDeg2Rad);
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        // A uniform direction inside the cone round +z.
        float z = lerpUnclamped(1.0f, maxCos, random01());
        float a = 2 * kPi * random01();
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        Vec3 dir = rot * Vec3{r * std::cos(a), r * std::sin(a), z};
        Particle p;
        p.position = origin;
        p.velocity = dir * startSpeed;
        // Varies life by a fifth either way, so 2 seconds becomes 1.6 to 2.4. The floor keeps the
        // divisions by lifetime in colorOf and sizeOf valid.
        p.lifetime = std::max(0.01f, lifetime * (0.8f + 0.4f * random01()));
        p.size = startSize;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (paused_ || dt <= 0) return;
    Vec3 g{0, -9.81f * gravity, 0};
    // Held at zero, since a long step with strong drag would otherwise turn the velocity round.
    float keep = std::max(0.0f, 1 - drag * dt);
    std::size_t out = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        // Survivors slide down over the dead in place, keeping their order; out never passes i.
        particles_[out++] = p;
    }
    particles_.resize(out);
    // Checked after the movement, so particles already out finish their lives once emission has
    // ended.
    if (!playing_) return;
    cycleTime_ += dt;
    if (!loop && cycleTime_ >= duration) {
        playing_ = false;
        return;
    }
    if (emissionEnabled && emissionRate > 0) {
        // Carries the fraction between steps: at rate 10 and dt 0.25 the debt is 2.5, so 2 go out
        // and 0.5 stays, then 3 go out. Particles refused at maxParticles aren't owed later.
        emitDebt_ += emissionRate * dt;
        int n = int(emitDebt_);
        emitDebt_ -= float(n);
        emit(n);
    }
}

Color ParticleSystem::colorOf(const Particle& p) const { return lerp(startColor, endColor, p.age / p.lifetime); }

float ParticleSystem::sizeOf(const Particle& p) const {
    // With size 0.5 and sizeOverLife 3, a particle halfway through its life measures 0.5 * 2 = 1.
    return p.size * lerpUnclamped(1.0f, sizeOverLife, clamp01(p.age / p.lifetime));
}

ENG_COMPONENT(ParticleSystem) {
    t.field("emissionRate", &ParticleSystem::emissionRate);
    t.field("burst", &ParticleSystem::burst);
    t.field("lifetime", &ParticleSystem::lifetime);
    t.field("startSpeed", &ParticleSystem::startSpeed);
    t.field("startSize", &ParticleSystem::startSize);
    t.field("sizeOverLife", &ParticleSystem::sizeOverLife);
    t.field("spread", &ParticleSystem::spread);
    t.field("gravity", &ParticleSystem::gravity);
    t.field("drag", &ParticleSystem::drag);
    t.field("startColor", &ParticleSystem::startColor);
    t.field("endColor", &ParticleSystem::endColor);
    t.field("loop", &ParticleSystem::loop);
    t.field("duration", &ParticleSystem::duration);
    t.field("playOnAwake", &ParticleSystem::playOnAwake);
    t.field("additive", &ParticleSystem::additive);
    t.field("maxParticles", &ParticleSystem::maxParticles);
    t.field("texture", &ParticleSystem::texture);
    t.field("emissionEnabled", &ParticleSystem::emissionEnabled);
    t.method("Play", &ParticleSystem::Play);
    t.method("Stop", &ParticleSystem::Stop);
    t.method("Pause", &ParticleSystem::Pause);
    t.method("Clear", &ParticleSystem::Clear);
}

/// Moves every live particle system once per frame, in the advance step.
class ParticleSimulation : public System {
public:
    void advance(World& w, float dt) override {
        for (ParticleSystem* p : w.findComponents<ParticleSystem>())
            if (p->isActiveAndEnabled()) p->simulate(dt);
    }
};
// The initialiser is there for its side effect: it registers the system during static
// initialisation.
static bool particleSystemRegistered = registerSystem<ParticleSimulation>();

}  // namespace eng
