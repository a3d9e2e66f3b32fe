// The bullet camera's timeline on a small rig: the take-over at 0.01, the flight's pace for the
// distance, the close-up at 0.07 when the rig lets go of the bullet, normal speed, the restore
// of the saved cameras and, when the rig is gone, the mission canvas and controller again.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/render/camera.h"
#include "game/combat/bullet_camera.h"
#include "game/combat/bullet_camera_rig.h"

using namespace eng;

namespace {
// Builds a bullet carrying a camera rig, an enemy 100 units away and the scene's usual cameras,
// then follows the rig through game time. Activating the bullet starts the take-over, and the
// distance to the enemy sets the pace until the close-up. After that come the camera restore and
// the rig's removal, which are separate steps: the view can be back while the canvas is still
// hidden. Most waits are in game time, so the same wait takes more frames the slower the clock
// runs.
struct BulletCameraTest : ::testing::Test {
    World world;
    Prefs store;
    GameObject *canvas = nullptr, *controller = nullptr, *enemy = nullptr, *bullet = nullptr, *rigObject = nullptr;
    Camera *player = nullptr, *death = nullptr, *rigCamera = nullptr;
    myActionCam* rig = nullptr;

    void SetUp() override {
        setPrefs(&store);
        canvas = world.createObject("Canvas");
        controller = world.createObject("GameController");
        GameObject* view = world.createObject("FPSmain");
        player = view->add<Camera>();
        view->add<AudioListener>();
        GameObject* dc = world.createObject("deathCamera");
        death = dc->add<Camera>();
        death->setEnabled(false);
        enemy = world.createObject("HitHead");
        enemy->transform().setPosition({0, 0, 100});
    }
    void TearDown() override { setPrefs(nullptr); }
    // The bullet stays inactive while the rig is put together, so that its components start with
    // the camera, listener and tags already in place. Activating it is what begins the take-over,
    // and the enemy is named right after that, before any frame runs.
    void spawnRig() {
        bullet = world.createObject("AS_Bullet_BlurAC 1(Clone)");
        bullet->setActive(false);
        rigObject = world.createObject("myActionCam", bullet);
        rigObject->setTag("myActionCam");
        GameObject* cam = world.createObject("ActionCam", rigObject);
        cam->setTag("myActionCam");
        rigCamera = cam->add<Camera>();
        cam->add<AudioListener>();
        cam->add<OnlyForActionCameraNew>();
        rig = rigObject->add<myActionCam>();
        rigObject->add<CanvasHideOnAcCam>();
        rigObject->add<CameraAfterHitObject>();
        bullet->setActive(true);
        rig->SetEnemy(enemy->ref());
    }
    void frame() { world.frame(1.0 / 60); }
    /// Frames until `seconds` of game time have passed.
    void run(double seconds) {
        // The small allowance keeps rounding in the summed clock from costing an extra frame.
        const double until = world.clock().time + seconds - 1e-9;
        // The frame cap ends the loop if time stands still. It leaves ample room for slow motion:
        // at a scale of 0.01 a frame adds 1/6000 s, so even 4.2 s would need 25200 frames.
        for (int i = 0; i < 100000 && world.clock().time < until; ++i) frame();
    }
    float scale() const { return world.clock().timeScale; }
    float step() const { return world.clock().fixedDeltaTime; }
};
}  // namespace

TEST_F(BulletCameraTest, FlightPaceFollowsTheDistance) {
    EXPECT_FLOAT_EQ(myActionCam::flightTimeScale(100), 0.3f);
    EXPECT_FLOAT_EQ(myActionCam::flightPhysicsStep(100), 0.005f);
    EXPECT_FLOAT_EQ(myActionCam::flightTimeScale(0), 0.1f);
}

TEST_F(BulletCameraTest, TakesTheViewSlowsTimeForTheFlightAndTheCloseUpThenGivesEverythingBack) {
    spawnRig();
    // No frame has run yet, so the slow-down and the camera swap must happen during the spawn
    // itself.
    EXPECT_FLOAT_EQ(scale(), 0.01f);
    EXPECT_FLOAT_EQ(step(), 0.001f);
    EXPECT_FALSE(player->enabled());
    EXPECT_TRUE(rigCamera->enabled());
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_FALSE(controller->activeSelf());

    // At a scale of 0.01 this is 66 frames, just past the end of the take-over.
    run(0.011);  // one second on screen
    EXPECT_FLOAT_EQ(scale(), 0.3f) << "an enemy 100 units away";
    EXPECT_FLOAT_EQ(step(), 0.005f);

    // The test moves the bullet by hand, as nothing here makes it fly. At z = 95 it is 5 units
    // short of the enemy at z = 100, which is where the close-up begins.
    bullet->transform().setPosition({0, 0, 95});  // the bullet flies up to 5 units before him
    frame();
    EXPECT_FLOAT_EQ(scale(), 0.07f);
    EXPECT_FLOAT_EQ(step(), 0.005f);
    EXPECT_EQ(rigObject->parent(), nullptr) << "the rig lets go of the bullet and watches it arrive";
    // At 0.07 a frame adds about 0.00117 s, so this takes 27 frames, a little under half a second
    // on screen.
    run(0.031);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FLOAT_EQ(step(), 0.015f);
    // The physics step returns in two stages, 0.015 with normal speed and then 0.02, while the rig
    // still holds the view.
    run(1.0);
    EXPECT_FLOAT_EQ(step(), 0.02f);
    EXPECT_FALSE(player->enabled());
    run(2.0);
    EXPECT_TRUE(player->enabled()) << "the saved cameras come back";
    // The death camera was off before the take-over, so a restore must bring back each camera's
    // own state and not just enable them.
    EXPECT_FALSE(death->enabled());
    EXPECT_FLOAT_EQ(scale(), 0.3f);
    EXPECT_FALSE(canvas->activeSelf()) << "the mission stays hidden until the rig is gone";
    // At a scale of 0.3 a frame adds 0.005 s, so this is up to 320 frames.
    run(1.6);
    EXPECT_FALSE(world.find("myActionCam"));
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_TRUE(controller->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(BulletCameraTest, ABulletEndingElsewhereRestoresAtOnceAndACameraCountChangeSkipsTheSavedStates) {
    spawnRig();
    run(0.011);
    // The scene held three cameras at the take-over and now holds four, so states saved by
    // position could land on the wrong camera.
    GameObject* extra = world.createObject("heliShowingCamera");
    extra->add<Camera>()->setEnabled(false);
    rig->CameraRestore();  // what a bullet that ends on a wall or a body does
    EXPECT_FLOAT_EQ(scale(), 0.3f);
    EXPECT_FALSE(player->enabled()) << "with one camera more the saved order is unknown";
    run(1.6);
    EXPECT_FALSE(world.find("myActionCam")) << "the rig goes all the same";
    // The canvas and the clock come back with the rig's removal and do not depend on the cameras
    // having been restored.
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(BulletCameraTest, ARigWhoseEnemyVanishedEndsByTheUrgentRestore) {
    spawnRig();
    // The enemy goes before the first frame, so the flight has no target to reach and the close-up
    // cannot bring about the restore.
    world.destroy(enemy);
    run(4.2);  // game time: the flight's slow motion makes this many seconds on screen
    EXPECT_TRUE(player->enabled());
    run(1.6);
    EXPECT_FALSE(world.find("myActionCam"));
    EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(BulletCameraTest, LookAtFollowerKeepsTurningTowardWhereItsTargetFell) {
    GameObject* o = world.createObject("Rig");
    auto* follow = o->add<smoothlookAtCS>();
    follow->damping = 5;
    GameObject* target = world.createObject("Enemy");
    target->transform().setPosition({20, 0, 0});
    frame();
    follow->SetTarget(target->ref());
    world.destroy(target);  // the enemy gives way to his body
    run(1.5);
    // The target lay along +x, and 0.95 allows about 18 degrees off it.
    EXPECT_GT(o->transform().forward().x, 0.95f);
    // Once the target is let go, the rotation must stay where it is.
    follow->targetDestroy();
    const Quat held = o->transform().rotation();
    run(0.5);
    EXPECT_NEAR(angleBetween(held, o->transform().rotation()), 0, 1e-3f);
}
