// A small headless world for the jet mode's rules: objects built in code, a preference store of
// its own, frames of 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/log/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"

struct JetWorld {
    eng::Prefs store;
    std::unique_ptr<eng::World> world;

    JetWorld() {
        eng::setPrefs(&store);
        eng::log::setEchoToStderr(false);
        eng::runStaticResets();
        world = std::make_unique<eng::World>();
    }
    ~JetWorld() {
        world.reset();
        eng::setPrefs(nullptr);
        eng::log::setEchoToStderr(true);
    }
    JetWorld(const JetWorld&) = delete;
    JetWorld& operator=(const JetWorld&) = delete;

    eng::GameObject* make(const char* name, eng::Vec3 at = {}, const char* tag = nullptr, eng::GameObject* parent = nullptr) {
        eng::GameObject* o = world->createObject(name, parent);
        o->transform().setLocalPosition(at);
        if (tag) o->setTag(tag);
        return o;
    }
    void frame() { world->frame(1.0 / 60); }
    void seconds(double s) {
        for (int i = 0; i < int(s * 60 + 0.5); ++i) frame();
    }
};
