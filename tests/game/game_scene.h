// A scene of the real game in a fresh run (statics reset, as the app does at start-up) with a
// headless World, its own preference store and the scripted platform services; shared by the
// game's scene-level tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "game/cutscenes/binoc_anim_skip_btn.h"

struct GameScene {
    eng::Prefs store;
    std::unique_ptr<eng::World> world;
    eng::SceneManager* scenes = nullptr;

    GameScene() {
        eng::setPrefs(&store);
        // A player who has done the first-mission touch tutorial, so no mission stops for it;
        // a test of the tutorial erases the key.
        store.setString("FirstTime", "False");
        eng::log::setEchoToStderr(false);
        eng::runStaticResets();
        eng::platform::useScripted();
        world = std::make_unique<eng::World>();
        scenes = &eng::SceneManager::of(*world);
        std::string err;
        EXPECT_TRUE(scenes->setContentRoot(SNIPER_SOURCE_DIR "/content", &err)) << err;
        scenes->addSceneFolder(SNIPER_SOURCE_DIR "/tests/scenes");  // scenes made for the tests
    }
    ~GameScene() {
        world.reset();
        eng::setPrefs(nullptr);
        eng::log::setEchoToStderr(true);
    }
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    /// A mission's binocular intro is skipped as soon as the scene is loaded, so the test begins
    /// in play; tests of the intro turn this off.
    bool skipIntro = true;

    /// Ends the loaded mission's intro at once, as its skip button does.
    static void skipIntroNow() {
        if (eng::GameObject* b = eng::find("SkipButton"))
            if (auto* skip = b->get<BinocAnimSkipBtn>()) skip->SkipAnimation();
    }

    /// Loads a scene and runs its first frame (creation, start).
    void start(const std::string& scene) {
        ASSERT_TRUE(scenes->loadNow(scene));
        if (skipIntro) skipIntroNow();
        frame();
    }
    void frame() { world->frame(1.0 / 60); }
    void seconds(double s) {
        for (int i = 0; i < int(s * 60 + 0.5); ++i) frame();
    }
    /// Runs frames until `scene` is current; false when it is not after `seconds`.
    bool reach(const std::string& scene, double seconds = 5) {
        for (int i = 0; i < int(seconds * 60) && scenes->currentName() != scene; ++i) frame();
        return scenes->currentName() == scene;
    }
    eng::GameObject* find(const char* name) { return world->find(name); }
    template <class T>
    T* component(const char* object) {
        eng::GameObject* o = world->find(object);
        return o ? o->get<T>() : nullptr;
    }
};
