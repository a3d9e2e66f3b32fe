// A mission scene of the real game, loaded into a fresh headless World with its own store.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/platform/platform.h"
#include "engine/ui/graphic.h"
#include "game/flow/game_controller.h"

struct MissionRun {
    eng::Prefs store;
    std::unique_ptr<eng::World> world;
    eng::SceneManager* scenes = nullptr;

    MissionRun() {
        eng::setPrefs(&store);
        eng::log::setEchoToStderr(false);
        eng::platform::useScripted();
        world = std::make_unique<eng::World>();
        scenes = &eng::SceneManager::of(*world);
        std::string err;
        EXPECT_TRUE(scenes->setContentRoot(SNIPER_SOURCE_DIR "/content", &err)) << err;
    }
    ~MissionRun() {
        world.reset();
        eng::setPrefs(nullptr);
        eng::log::setEchoToStderr(true);
    }
    /// Loads a scene and runs its first frame (creation, start).
    void start(const std::string& scene) {
        ASSERT_TRUE(scenes->loadNow(scene));
        frame();
    }
    void frame() { world->frame(1.0 / 60); }
    void seconds(double s) {
        for (int i = 0; i < int(s * 60 + 0.5); ++i) frame();
    }
    GameController& gc() { return *GameController::instance.get(); }
    eng::GameObject* find(const char* name) { return world->find(name); }
    std::string text(eng::ObjectRef o) { return o ? o->get<eng::ui::Text>()->getText() : "<none>"; }
    eng::ui::Image* image(const char* name) {
        eng::GameObject* o = world->find(name);
        return o ? o->get<eng::ui::Image>() : nullptr;
    }
    bool shown(eng::ObjectRef o) { return o && o->activeInHierarchy(); }
};
