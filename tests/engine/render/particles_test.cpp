// Particle systems run in the frame's advance step, headless too, on scaled time.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/particles.h"

using namespace eng;

namespace {
// A world with a single particle system, stepped by frames() at 1/60 s a frame. Zero spread keeps
// the particles on the object's forward axis, which is why a test can expect x to stay near 0.
struct Fixture {
    World world;
    ParticleSystem* ps = nullptr;
    explicit Fixture(int burst, float rate, float lifetime = 1) {
        // Fields are set before the object wakes, as a scene load does.
        GameObject* o = world.createObject("Smoke");
        o->setActive(false);
        ps = o->add<ParticleSystem>();
        ps->burst = burst;
        ps->emissionRate = rate;
        ps->lifetime = lifetime;
        ps->startSpeed = 2;
        ps->spread = 0;
        o->setActive(true);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60);
    }
};
}  // namespace

TEST(ParticleSystem, BurstsEmitsFliesForwardAndDies) {
    // With a rate of 0 the burst is the only source, so the count is exact and nothing replaces
    // particles that die.
    Fixture f(12, 0, 0.5f);
    f.frames(1);
    ASSERT_EQ(f.ps->particles().size(), 12u) << "burst on play";
    for (const Particle& p : f.ps->particles()) {
        EXPECT_GT(p.position.z, 0) << "flies along the object's forward";
        EXPECT_NEAR(p.position.x, 0, 1e-4f);
    }
    f.frames(60);  // longer than any lifetime (0.5 s +- 20 %)
    EXPECT_TRUE(f.ps->particles().empty());
    EXPECT_TRUE(f.ps->isPlaying()) << "a looping system keeps playing with nothing alive";
}

TEST(ParticleSystem, StopKeepsLiveParticlesPauseFreezesThem) {
    // A 5 s lifetime far outlasts the 46 frames run here, so no particle dies and the count
    // changes only through emission.
    Fixture f(0, 60, 5);
    f.frames(30);
    std::size_t n = f.ps->particles().size();
    EXPECT_NEAR(double(n), 30, 2) << "60 per second for half a second";
    f.ps->Stop();
    f.frames(10);
    EXPECT_EQ(f.ps->particles().size(), n) << "no new particles, the old ones live on";
    EXPECT_TRUE(f.ps->isAlive());
    f.ps->Pause();
    // A copy, so it keeps the old position while the system moves on. Since none die, element 0
    // can be compared across frames.
    Vec3 before = f.ps->particles()[0].position;
    f.frames(5);
    EXPECT_EQ(f.ps->particles()[0].position, before);
    f.ps->Play();
    f.frames(1);
    EXPECT_NE(f.ps->particles()[0].position, before) << "play resumes a pause";
}

TEST(ParticleSystem, FreezesAtTimeScaleZeroAndDisablingEmitsNothing) {
    Fixture f(0, 60, 5);
    f.ps->emissionEnabled = false;
    f.frames(20);
    EXPECT_TRUE(f.ps->particles().empty());
    // Emission is back on before time stops, so an empty list below is due to the time scale and
    // not to the switch.
    f.ps->emissionEnabled = true;
    f.world.clock().timeScale = 0;
    f.frames(20);
    EXPECT_TRUE(f.ps->particles().empty()) << "no scaled time, no emission";
    f.world.clock().timeScale = 1;
    f.frames(20);
    EXPECT_FALSE(f.ps->particles().empty());
}
