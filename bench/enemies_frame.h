// One frame of a mission with every enemy alert and firing: the alarm is raised, a reinforcement
// wave (where the mission has one) is brought in, and once every soldier has had twelve seconds
// to reach his fire position the frames are timed (patrol and fire behaviours, clip poses on every
// joint, crowd agents, enemy bullets as physics bodies with their contacts, the player's health
// handler). The player cannot die here, so the firing never stops. Reported per frame, as a share
// of a 16.7 ms frame, and with how many enemies there are and how many fire.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/log/log.h"
#include "engine/ui/graphic.h"
#include "game/enemies/firing_script.h"
#include "game/enemies/mission_link.h"
#include "game/enemies/reinforcement_wave.h"

inline void benchAllEnemiesFiring(benchmark::State& state, int mission) {
    using namespace eng;
    log::setEchoToStderr(false);
    Prefs store;
    setPrefs(&store);
    store.setInt("LoadLevelNow", mission);
    store.setString("FirstTime", "Done");
    auto world = std::make_unique<World>();
    SceneManager::of(*world).setContentRoot(std::string(SNIPER_SOURCE_DIR) + "/content");
    SceneManager::of(*world).loadNow("Level" + std::to_string(mission));
    for (int i = 0; i < 30; ++i) world->frame(1.0 / 60);
    enemies::mission::firstFire() = true;
    if (GameObject* r = find("Reinforcements"))
        if (auto* wave = r->get<ReinforcementWave>()) wave->Arrive();
    // Keeps the player standing: the bench measures the fight, not its end.
    auto keepAlive = [&] {
        if (GameObject* h = find("HealthBar"))
            if (auto* img = h->get<ui::Image>()) img->setFillAmount(1);
    };
    for (int i = 0; i < 60 * 12; ++i) {
        keepAlive();
        world->frame(1.0 / 60);
    }
    int firing = 0, enemies = 0;
    for (GameObject* e : findAllWithTag("EnemyRoot")) {
        ++enemies;
        if (auto* f = e->get<FiringScript>()) firing += f->enabled();
    }
    double total = 0;
    long frames = 0;
    for (auto _ : state) {
        keepAlive();
        auto t0 = std::chrono::steady_clock::now();
        world->frame(1.0 / 60);
        total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    const double us = frames ? total / double(frames) : 0;
    state.counters["us_per_frame"] = us;
    state.counters["share_of_16.7ms"] = us / 16667.0;
    state.counters["enemies"] = enemies;
    state.counters["enemies_firing"] = firing;
    world.reset();
    setPrefs(nullptr);
}
