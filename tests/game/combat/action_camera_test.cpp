// The scene-wide bullet-time camera: a preset's trigger takes the view and slows time toward
// its target for its real-time duration, then time comes back and the view is restored; idle,
// it leaves a stopped time alone.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/render/camera.h"
#include "game/combat/action_camera.h"
#include "game/combat/smooth_follow_new.h"
#include "game/flow/mission_state.h"

using namespace eng;

namespace {
// Steps a small scene at 60 frames per real second and checks who holds the view and how fast the
// clock runs after a bullet event. The player's camera starts enabled and the action camera's own
// starts disabled, so an action shows as the two swapping. SetUp hands over the preference store
// before any object exists, and TearDown takes the pointer back before the store member is
// destroyed.
struct ActionCameraTest : ::testing::Test {
    World world;
    Prefs store;
    Camera* player = nullptr;
    Camera* own = nullptr;
    ActionCamera* cam = nullptr;
    GameObject* bullet = nullptr;
    void SetUp() override {
        setPrefs(&store);
        player = world.createObject("FPSmain")->add<Camera>();
        GameObject* o = world.createObject("ActionCamera");
        own = o->add<Camera>();
        own->setEnabled(false);
        cam = o->add<ActionCamera>();
        bullet = world.createObject("AS_Bullet(Clone)");
        bullet->transform().setPosition({0, 1, 0});
    }
    void TearDown() override { setPrefs(nullptr); }
    // Adding 0.5 rounds to whole frames: 0.2 s gives int(12.5) = 12. The frames count real time,
    // so their number does not depend on timeScale.
    void realSeconds(double s) {
        for (int i = 0; i < int(s * 60 + 0.5); ++i) world.frame(1.0 / 60);
    }
};
}  // namespace

TEST_F(ActionCameraTest, APresetActsOnItsOwnTriggerSlowsTimeAndGivesTheViewBack) {
    cam->currentPreset = 1;  // "Impact": when a target shows ahead
    cam->BulletFired(bullet->ref());
    EXPECT_FALSE(cam->acting()) << "firing is not this preset's moment";
    cam->TargetDetected(bullet->ref());
    EXPECT_TRUE(cam->acting());
    EXPECT_FALSE(player->enabled());
    EXPECT_TRUE(own->enabled());
    realSeconds(0.2);
    EXPECT_NEAR(world.clock().timeScale, 0.1f, 1e-3f);
    // The physics step shrinks with the time scale: 0.02 * 0.1 = 0.002.
    EXPECT_NEAR(world.clock().fixedDeltaTime, 0.002f, 1e-4f);
    realSeconds(1.0);
    EXPECT_FLOAT_EQ(world.clock().timeScale, 1) << "the slow motion lasts 1 s of real time";
    EXPECT_TRUE(cam->acting());
    // The action outlasts its slow motion: it still holds the view 1.2 s after the trigger and has
    // let go by 1.7 s.
    realSeconds(0.5);
    EXPECT_FALSE(cam->acting());
    EXPECT_TRUE(player->enabled());
    EXPECT_FALSE(own->enabled());
    EXPECT_FLOAT_EQ(world.clock().fixedDeltaTime, 0.02f);
}

TEST_F(ActionCameraTest, IdleItLeavesAStoppedTimeAloneAndAPauseHoldsItsSlowMotion) {
    world.clock().timeScale = 0;  // the pause menu
    realSeconds(1);
    EXPECT_FLOAT_EQ(world.clock().timeScale, 0);

    world.clock().timeScale = 1;
    cam->currentPreset = 0;  // "Chase"
    cam->BulletFired(bullet->ref());
    realSeconds(0.2);
    flow::mission().isPause = true;
    world.clock().timeScale = 0;
    realSeconds(2);
    EXPECT_FLOAT_EQ(world.clock().timeScale, 0) << "a pause is never pulled back to speed";
    flow::mission().isPause = false;
}

TEST_F(ActionCameraTest, BloodFollowCameraLooksAtTheSprayFromTheFrontAndRises) {
    GameObject* o = world.createObject("BloodCamera");
    o->add<Camera>();
    auto* follow = o->add<SmoothFollow_New>();
    // Nothing hands the follower its target; it has to find the spray by itself.
    GameObject* blood = world.createObject("WhiteBlood(Clone)");
    blood->transform().setPosition({0, 1, 0});  // facing +z
    const float h0 = follow->height;
    realSeconds(4);
    EXPECT_GT(o->transform().position().z, 5) << "in front of the spray";
    // A dot product above 0.99 allows the view to be about 8 degrees off the spray.
    EXPECT_GT(dot(o->transform().forward(), (Vec3{0, 1, 0} - o->transform().position()).normalized()), 0.99f);
    EXPECT_GT(follow->height, h0);
    // Switching off the camera alone, with the follower left enabled, must reset the height.
    o->get<Camera>()->setEnabled(false);
    realSeconds(0.1);
    EXPECT_FLOAT_EQ(follow->height, 1.5f) << "the next use starts low";
}
