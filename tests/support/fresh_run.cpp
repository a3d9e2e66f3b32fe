// Every test starts as a fresh run of the game, as the app starts one: the process-wide statics
// (input, platform records, the game's mission state) are reset before the test's own set-up.
// Worlds a test constructs reset nothing; a test that plays a second fresh run calls
// eng::runStaticResets() itself.
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

class FreshRun : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { eng::runStaticResets(); }
};

[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRun);
    return true;
}();

}  // namespace
