#include "game/flow/mission_state.h"

#include "engine/core/world.h"

namespace flow {

MissionState& mission() {
    static MissionState state;
    return state;
}

void resetMission() { mission() = MissionState{}; }

}  // namespace flow

namespace {
[[maybe_unused]] const bool kMissionReset = eng::registerStaticReset([] { flow::resetMission(); });
}  // namespace
