// Fades, the real-time switch-off and the keep-one objects.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "game/flow/screen_helpers.h"

#include "tests/support/bare_world.h"

using namespace eng;

namespace {
using Bare = testsupport::BareWorld;
}  // namespace

TEST(ScreenHelpers, AFadeFromCoveredStartsAtTheCapAndClearsInAboutTwoPointSevenSeconds) {
    Bare b;
    GameObject* o = b.world.createObject("Fade");
    auto* f = o->add<FadeInOut_new>();
    b.frames(1);
    EXPECT_FLOAT_EQ(f->alpha(), 0.8f) << "never more opaque than 0.8";
    // One frame has already run, so at 60 frames a second the fade must still show after 157
    // frames (about 2.62 s) and be gone after 169 (about 2.82 s).
    b.frames(int(2.6 * 60));
    EXPECT_GT(f->alpha(), 0.0f);
    b.frames(int(0.2 * 60));
    EXPECT_FLOAT_EQ(f->alpha(), 0.0f);
    f->fadeIn();
    // Ten seconds is far longer than the fade needs, so this also checks that alpha holds at the
    // cap.
    b.frames(600);
    EXPECT_FLOAT_EQ(f->alpha(), 0.8f);
}

TEST(ScreenHelpers, SwitchOffCountsRealTimeWhileTheGameIsPausedAndLeavesItAllButStopped) {
    Bare b;
    b.world.clock().timeScale = 0;
    GameObject* o = b.world.createObject("Toast");
    // Inactive while the delay is set, so the component first wakes with 1.5 already in place.
    o->setActive(false);
    o->add<SetMeFalseUnscaledTime>()->DelayTimer = 1.5f;
    o->setActive(true);
    // 80 frames are about 1.33 s, short of the delay; the next 15 make 1.58 s, past it.
    b.frames(80);
    EXPECT_TRUE(o->activeSelf());
    b.frames(15);
    EXPECT_FALSE(o->activeSelf());
    // The float comparison allows only a few rounding steps, so a scale left at exactly 0 would
    // fail.
    EXPECT_FLOAT_EQ(b.world.clock().timeScale, 0.00000001f);
}

TEST(ScreenHelpers, ASecondKeptObjectRemovesItselfAndTheFirstStays) {
    Bare b;
    GameObject* first = b.world.createObject("Keep");
    first->add<DontDestroy>();
    b.frames(1);
    GameObject* second = b.world.createObject("Keep");
    second->add<DontDestroy>();
    b.frames(1);
    // `second` is not dereferenced after its frame, since it has removed itself by then.
    EXPECT_EQ(DontDestroy::instanceRef.get(), first->get<DontDestroy>());
    EXPECT_TRUE(first->persistent());
    EXPECT_EQ(b.world.findComponents<DontDestroy>(true).size(), 1u);
}

TEST(ScreenHelpers, DesertSceneryShowsOnlyInTheDesertMissions) {
    for (const char* s : {"Level5", "Level7", "Level9"}) EXPECT_TRUE(DesertTerrainActivation::showsIn(s)) << s;
    // Level6 lies between two desert missions, so a plain range check on the number would fail
    // here.
    for (const char* s : {"Level1", "Level6", "MainMenu_New_backup", "Store", ""})
        EXPECT_FALSE(DesertTerrainActivation::showsIn(s)) << s;
}
