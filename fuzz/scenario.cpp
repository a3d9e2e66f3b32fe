// The scenario parser: any bytes as a scenario file are refused with one error or parse; a parsed
// scenario then runs its steps against an empty world for a few long frames, so every step kind's
// own reading of its fields meets the input too.
#include <cstdint>
#include <string>

#include "engine/app/scenario.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/log/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::Scenario scenario;
    std::string error;
    if (!scenario.parse(text, error)) return 0;
    eng::Prefs store;  // in memory only
    scenario.applyPrefs(store);
    eng::World world;
    for (int i = 0; i < 40; ++i) {
        if (scenario.advance(world, 1.0) != eng::Scenario::State::Running) break;
        world.frame(1.0);
    }
    return 0;
}
