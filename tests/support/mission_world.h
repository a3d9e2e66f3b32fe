// A scene of the game's own content in a world with its own in-memory store, for tests that play
// a real mission: set the store's keys, then load(). The intro of the mission "LoadLevelNow" names
// is skipped as on a replay, so play starts at once.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "game/flow/mission_state.h"

namespace testsupport {

struct MissionWorld {
    eng::Prefs store;
    std::unique_ptr<eng::World> world;

    MissionWorld() { eng::setPrefs(&store); }
    ~MissionWorld() {
        world.reset();  // before the store it saves into
        eng::setPrefs(nullptr);
    }
    MissionWorld(const MissionWorld&) = delete;
    MissionWorld& operator=(const MissionWorld&) = delete;

    // A fresh world, `width` x `height` when given, with the content folder set; the old world
    // goes first (a new one is current only while it lives). Fails the test when the content
    // does not load.
    eng::SceneManager& fresh(int width = 0, int height = 0) {
        world.reset();
        world = std::make_unique<eng::World>();
        if (width > 0) world->screen() = {width, height};
        eng::SceneManager& sm = eng::SceneManager::of(*world);
        EXPECT_TRUE(sm.setContentRoot(std::string(SNIPER_SOURCE_DIR) + "/content"));
        return sm;
    }
    // fresh(), then `scene` loaded with its intro skipped; false when it did not load.
    bool load(const std::string& scene, int width = 0, int height = 0) {
        eng::SceneManager& sm = fresh(width, height);
        flow::mission().SkipLevelDescNum = store.getInt("LoadLevelNow");
        return sm.loadNow(scene);
    }
    // Mission `n`'s `scene` as a returning player meets it: the tutorial done, sound on.
    bool loadAsReturningPlayer(const std::string& scene, int n) {
        store.setInt("LoadLevelNow", n);
        store.setString("FirstTime", "False");
        store.setString("SoundOn", "True");
        return load(scene);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->frame(1.0 / 60);
    }
};

}  // namespace testsupport
