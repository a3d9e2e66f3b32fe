#include "game/flow/mission_state.h"

#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "game/flow/pref_keys.h"

namespace flow {

MissionState& mission() {
    static MissionState state;
    return state;
}

void resetMission() { mission() = MissionState{}; }

bool inOperation() { return eng::scenes::currentName() == kOperationsScene; }

int ruleMission() {
    const int n = prefkeys::read(prefkeys::LoadLevelNow);
    if (inOperation() && (n < 1 || n > 9)) return 9;
    return n;
}

}  // namespace flow

namespace {
[[maybe_unused]] const bool kMissionReset = eng::registerStaticReset([] { flow::resetMission(); });
}  // namespace
