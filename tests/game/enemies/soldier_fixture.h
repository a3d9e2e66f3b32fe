// Small fixtures for the enemy tests: a player, a soldier with the clips, agent, gun and patrol
// behaviour the missions give it, and frame stepping.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/anim/animation.h"
#include "engine/anim/clip_library.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/primitive_colliders.h"
#include "game/enemies/enemy_patrol_ai.h"
#include "game/enemies/firing_script.h"
#include "game/enemies/mission_link.h"

namespace enemytest {

/// The soldier's clips by name, length and wrap; registered bare (no tracks) because these tests
/// are about when clips play, not about the pose.
inline std::vector<std::string> soldierClips() {
    using W = eng::anim::WrapMode;
    struct C { const char* name; float length; W wrap; };
    // HitFromFront plays once and the other six loop, so a looping clip that a behaviour starts
    // can still be checked with isPlaying many seconds later.
    static const C table[] = {{"Walk", 1.0f, W::Loop},         {"Run", 0.8f, W::Loop},
                              {"StandingFireLoop", 1.0f, W::Loop}, {"HitFromFront", 0.6f, W::Once},
                              {"SittingLookingAround", 2.0f, W::Loop}, {"Idle1", 2.0f, W::Loop},
                              {"Idle2", 2.0f, W::Loop}};
    std::vector<std::string> names;
    for (const C& c : table) {
        eng::anim::AnimationClip clip;
        clip.name = c.name;
        clip.length = c.length;
        clip.wrap = c.wrap;
        eng::anim::registerClip(clip);
        names.push_back(c.name);
    }
    return names;
}

/// An animation player holding `names`, with nothing played on its own.
inline eng::Animation* addAnimation(eng::GameObject& o, std::vector<std::string> names) {
    auto* a = o.add<eng::Animation>();
    a->clips = std::move(names);
    // With autoplay off, a clip found playing was started by the behaviour under test.
    a->playAutomatically = false;
    return a;
}

// Tests fill this with designated initializers, which must follow the declaration order, so moving
// a field breaks callers. firePos is ignored when hasFirePos is false.
struct SoldierSetup {
    std::string name = "Soldier";
    eng::Vec3 position{};
    bool isStatic = false;
    bool sitStand = false;
    bool hasFirePos = true;
    eng::Vec3 firePos{0, 0, 20};
    std::vector<eng::Vec3> patrol;
};

// Plain pointers to what the world created; nothing clears them, so they must not be used after
// the root is destroyed.
struct Soldier {
    eng::GameObject* root = nullptr;
    EnemypetrolAI* ai = nullptr;
    FiringScript* gun = nullptr;
    eng::Animation* anim = nullptr;
    eng::NavAgent* agent = nullptr;
};

inline Soldier makeSoldier(eng::World& w, const SoldierSetup& s) {
    Soldier out;
    eng::GameObject* o = w.createObject(s.name);
    // Kept inactive until the wiring below is done, so the behaviours start with their clips,
    // destinations and gun in place.
    o->setActive(false);
    o->setTag("EnemyRoot");
    o->transform().setPosition(s.position);
    out.root = o;
    out.anim = addAnimation(*o, soldierClips());
    out.agent = o->add<eng::NavAgent>();
    out.ai = o->add<EnemypetrolAI>();
    out.ai->walkAnim = "Walk";
    out.ai->runAnim = "Run";
    out.ai->fireAnim = "StandingFireLoop";
    out.ai->StaticAnimations = {"Idle1", "Idle2"};
    out.ai->isStaticEnemy = s.isStatic;
    out.ai->isSitStandEnemy = s.sitStand;
    if (s.sitStand) out.ai->SittingLookingAround = "SittingLookingAround";
    // Patrol points have no parent, so they stay put while the soldier walks, and they remain in
    // the world after his root is destroyed.
    for (std::size_t i = 0; i < s.patrol.size(); ++i) {
        eng::GameObject* p = w.createObject(s.name + "_patrol" + std::to_string(i));
        p->transform().setPosition(s.patrol[i]);
        out.ai->AllDestinations.push_back(p);
    }
    if (s.hasFirePos) {
        eng::GameObject* fp = w.createObject(s.name + "_firePos");
        fp->transform().setPosition(s.firePos);
        out.ai->firePos = fp;
    }
    // A child of the soldier, so it turns with him: at (0, 0, 10), unrotated, his muzzle is at (0,
    // 1.5, 10.5).
    eng::GameObject* muzzle = w.createObject("Muzzle", o);
    muzzle->transform().setLocalPosition({0, 1.5f, 0.5f});
    out.gun = o->add<FiringScript>();
    out.gun->bulletFiredPos = muzzle;
    // Starts off, so an enabled gun means the behaviour switched it on.
    out.gun->setEnabled(false);
    o->setActive(true);
    return out;
}

struct EnemyTest : ::testing::Test {
    eng::World world;
    eng::Prefs store;
    eng::GameObject* player = nullptr;
    void SetUp() override {
        eng::setPrefs(&store);
        eng::world().random().seed(7);
        player = world.createObject("Player");
        player->setTag("Player");
        player->transform().setPosition({0, 1.5f, -60});
        player->add<eng::CapsuleCollider>();  // what the enemies' bullets strike
    }
    // The store is declared after the world and so is destroyed before it; the global pointer has
    // to be cleared first.
    void TearDown() override { eng::setPrefs(nullptr); }
    void frame() { world.frame(1.0 / 60); }
    /// Steps frames until `seconds` of game time have passed.
    void run(double seconds) {
        // The 1e-9 absorbs rounding in the summed sixtieths, so run(1) stops after 60 frames and
        // not 61. Time moves in whole frames, so run(0.72) takes 44. The clock must be advancing:
        // at a time scale of 0 the loop would not end.
        double until = world.clock().time + seconds - 1e-9;
        while (world.clock().time < until) frame();
    }
    double now() const { return world.clock().time; }
};

}  // namespace enemytest
