// A world with its own in-memory store and nothing else, for tests that build their few objects
// by hand. Frames are 1/60 s long, as headless runs are.
#pragma once

#include "engine/core/world.h"
#include "engine/data/prefs.h"

namespace testsupport {

struct BareWorld {
    eng::Prefs store;
    eng::World world;
    BareWorld() { eng::setPrefs(&store); }
    ~BareWorld() { eng::setPrefs(nullptr); }
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60);
    }
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
};

}  // namespace testsupport
