// Enemy aircraft and what they throw: the weaving enemy jet (EnemyJetAI), its flares
// (FlaresActivation), the ground-attack missile (missile) and ground bombing (bombing).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/data/assets.h"

/// Weaves inside a box (local coordinates of its parent, which carries the box along). Every
/// `FixedTime` seconds, after a random extra delay, it draws one of eight moves.
class EnemyJetAI : public eng::Component {
public:
    // Move numbers.
    enum Move { LD = 0, R = 1, L = 2, U = 3, D = 4, RU = 5, RD = 6, LU = 7, None = -1 };

    float UpperY = 30, LowerY = -30, UpperX = 60, LowerX = -60;
    eng::ObjectRef jet;  ///< animator
    float FixedTime = 2;
    float RandomTime = 1;

    eng::Vec3 Erot;
    int move = None;  ///< the one set move flag (None: none set)
    int p = None;     ///< the previous move

    void onEnable() override;
    void onFrame() override;
    void delay();
    void Decision();
    /// The decision with a given draw (the test of the roll rule picks its moves).
    void decide(int drawn);
    void reset();
    void stopFlares() {}
    static bool rightward(int m) { return m == R || m == RU || m == RD; }
    static bool leftward(int m) { return m == LD || m == L || m == LU; }

private:
    bool begun_ = false;
};

class FlaresActivation : public eng::Component {
public:
    eng::ObjectRef Flares, Flares2;  ///< particle effects
    float range = 75;
    float retagAfter = 2;

    void onFrame() override;
    void stopFlares();
    bool flareRunning() const { return running_; }
    int flaresStarted() const { return started_; }

private:
    bool running_ = false;
    int started_ = 0;
};

/// A ground-attack missile: it blows up what it hits and, on anything but a "cub" target, every
/// "cub" within 20 units of the blast.
class missile : public eng::Component {
public:
    eng::TemplateRef maxExplosion;
    void onEnable() override;
    void onContact(const eng::Contact& c) override;
    void FinalExplosion();
    void destroyNearCubs();

private:
    bool begun_ = false;
    std::vector<eng::ObjectRef> cubs_;
    eng::Vec3 blast_;
};

class bombing : public eng::Component {
public:
    eng::ObjectRef bbb;  ///< a launcher
    float range = 400;
    void onStart() override;
    void schedule();
    void fir();
};

/// Spawns one fighter from a template at each point, under the point's parent (the fighters'
/// box); the copies are named after the template + "(Clone)", as the rewards expect.
class FighterSpawner : public eng::Component {
public:
    eng::TemplateRef fighter;
    std::vector<eng::ObjectRef> points;
    int hp = 0;  ///< hit points of each copy; 0 keeps the template's
    void onStart() override;
};
