// A menu scene of the real game in a fresh headless World with its own preference store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/platform/platform.h"

struct MenuScene {
    eng::Prefs store;
    std::unique_ptr<eng::World> world;
    eng::SceneManager* scenes = nullptr;

    MenuScene() {
        eng::setPrefs(&store);
        eng::log::setEchoToStderr(false);
        eng::platform::useScripted();
        world = std::make_unique<eng::World>();
        scenes = &eng::SceneManager::of(*world);
        std::string err;
        EXPECT_TRUE(scenes->setContentRoot(SNIPER_SOURCE_DIR "/content", &err)) << err;
    }
    ~MenuScene() {
        world.reset();
        eng::setPrefs(nullptr);
        eng::log::setEchoToStderr(true);
    }
    void start(const std::string& scene) {
        ASSERT_TRUE(scenes->loadNow(scene));
        frame();
    }
    void frame() { world->frame(1.0 / 60); }
    /// Runs frames until `scene` is current; false when it is not after `seconds`.
    bool reach(const std::string& scene, double seconds = 5) {
        for (int i = 0; i < int(seconds * 60) && scenes->currentName() != scene; ++i) frame();
        return scenes->currentName() == scene;
    }
    template <class T>
    T* component(const char* object) {
        eng::GameObject* o = world->find(object);
        return o ? o->get<T>() : nullptr;
    }
};
