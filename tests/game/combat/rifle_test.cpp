// The rifle's firing cycle: fire rate, cool-down, bolt and reload, the bullet stock and its
// mission floor, zoom steps and the bullet-camera choice.
#include <gtest/gtest.h>

#include "bare_clips.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/render/camera.h"
#include "game/combat/character_motor.h"
#include "game/combat/fps_controller.h"
#include "game/combat/gun.h"
#include "game/combat/gun_handdle.h"
#include "game/combat/shot_rays.h"
#include "game/flow/mission_state.h"

using namespace eng;

namespace {
// Takes the place of the rewards dialogue: build() hands its object to each gun as
// rewardedVideoGameplayGO, and offers counts how often the dialogue was asked for.
struct OfferSpy : Component {
    int offers = 0;
    void RewardedVideoBulletsDialogue() { ++offers; }
};
// The method is registered under its string name; no test calls it directly, so the count rises
// only through the object given to the rifle.
ENG_COMPONENT(OfferSpy) { t.method("RewardedVideoBulletsDialogue", &OfferSpy::RewardedVideoBulletsDialogue); }

// Rig for the firing tests. The pointers stay null until build() has run its first frame; the
// top-up test skips build() and makes its own worlds.
struct RifleTest : ::testing::Test {
    Prefs store;
    World* world = nullptr;
    Gun* gun = nullptr;
    GunHanddle* holder = nullptr;
    FPSController* look = nullptr;
    Camera* cam = nullptr;
    OfferSpy* offer = nullptr;
    TemplateRef bullet, camBullet;
    GameObject* enemyHead = nullptr;
    combat::RayWorld rays;
    // Read by the ray callback on each cast, so a test can flip it between shots without
    // rebuilding.
    bool aimAtEnemy = false;

    void SetUp() override { setPrefs(&store); }
    // The preferences stay installed until the world is deleted, so whatever is torn down with it
    // still finds a store.
    void TearDown() override {
        combat::setRayWorld(nullptr);
        delete world;
        setPrefs(nullptr);
    }
    // Builds the rig; prefs set before this are what the rifle sees when it starts.
    void build(int mission, int gun4OrOther, int stock) {
        store.setInt("LoadLevelNow", mission);
        store.setInt("GunEquipped", gun4OrOther);
        store.setInt("TotalBullets", stock);
        world = new World();
        GameObject* b = world->createObject("AS_Bullet");
        world->makeTemplate(b);
        bullet = TemplateRef(b->ref());
        GameObject* cb = world->createObject("AS_Bullet_BlurAC 1");
        world->makeTemplate(cb);
        camBullet = TemplateRef(cb->ref());

        enemyHead = world->createObject("Head");
        enemyHead->setTag("EnemyHead");
        // Ignores origin, direction and mask: the crosshair is either on the head, 50 units away,
        // or on nothing.
        rays.closest = [this](Vec3, Vec3, float, int, combat::ShotHit& h) {
            if (!aimAtEnemy) return false;
            h.object = enemyHead;
            h.root = enemyHead;
            h.point = {0, 0, 50};
            h.distance = 50;
            return true;
        };
        combat::setRayWorld(&rays);

        GameObject* rig = world->createObject("Player");
        rig->add<CharacterMotor>();
        look = rig->add<FPSController>();
        GameObject* view = world->createObject("FPSmain", rig);
        cam = view->add<Camera>();
        cam->fieldOfView = 60;
        holder = rig->add<GunHanddle>();
        holder->FPScamera = cam;
        GameObject* offerObj = world->createObject("Rewards");
        offer = offerObj->add<OfferSpy>();
        for (int i = 0; i < 5; ++i) {
            GameObject* g = world->createObject("gun" + std::to_string(i), view);
            g->setTag("gun");
            combattest::addRifleClips(*g, 1, 0.3f, 1.5f, 1.0f);
            Gun* r = g->add<Gun>();
            // Order matters: entry 0 is the ordinary bullet, entry 1 the one for bullet-camera
            // shots.
            r->DiffBullets = {bullet, camBullet};
            // Thirteen steps, so valid zoom indices run from 0 to 12.
            r->ZoomFOVLists = {60, 40, 30, 20, 15, 10, 8, 6, 5, 4, 3.5f, 3, 2.5f};
            r->rewardedVideoGameplayGO = offerObj->ref();
            holder->Guns.push_back(Ref<Gun>(r));
        }
        // The holder has picked its gun only once this frame has started the components, so
        // CurrentGun is read after it.
        frame();
        gun = holder->CurrentGun.get();
        ASSERT_NE(gun, nullptr);
    }
    void frame() { world->frame(1.0 / 60); }
    void seconds(double s) {
        // Adding 0.5 rounds to the nearest whole frame, so a product just under an integer does
        // not lose one; 0.5 s gives 30 frames.
        for (int i = 0; i < int(s * 60 + 0.5); ++i) frame();
    }
    // Templates lack the "(Clone)" suffix and are not counted. The test bullets carry no component
    // that moves or ends them, so the number is in effect the shots fired so far.
    int bulletsInFlight() const {
        int n = 0;
        for (GameObject* r : world->roots())
            if (r->name() == "AS_Bullet(Clone)" || r->name() == "AS_Bullet_BlurAC 1(Clone)") ++n;
        return n;
    }
};
}  // namespace

TEST_F(RifleTest, HolderArmsTheEquippedGunOnly) {
    build(1, 3, 50);
    EXPECT_EQ(holder->GunIndex, 3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(holder->Guns[i]->object().activeSelf(), i == 3) << i;
    EXPECT_EQ(gun->NormalCamera.get(), cam);
}

TEST_F(RifleTest, FireRateCooldownBoltAndStock) {
    // The floor for mission 1 and gun 0 is 20, so a stock of 30 starts unchanged.
    build(1, 0, 30);
    gun->Shoot();
    frame();
    EXPECT_EQ(bulletsInFlight(), 1);
    // States as these tests see them: 0 ready, 1 cooling down after a shot, 2 working the bolt, 3
    // empty, 4 reloading.
    EXPECT_EQ(gun->gunState, 1);
    EXPECT_EQ(store.getInt("TotalBullets"), 29);
    EXPECT_FLOAT_EQ(look->stunY, 10 - 10.0f / 20);  // the kick, one frame decayed

    // Within the fire rate, during the cool-down and during the bolt nothing leaves.
    gun->Shoot();
    seconds(0.5);
    gun->Shoot();
    seconds(0.4);  // cool-down over: the empty chamber starts the bolt
    EXPECT_EQ(gun->gunState, 2);
    // The bolt has already taken its round from the clip (30 to 29), but AmmoIn stays 0 until the
    // animation is far enough along.
    EXPECT_EQ(Gun::Clip, 29);
    gun->Shoot();
    EXPECT_EQ(gun->AmmoIn, 0);
    seconds(1.0);  // the bolt clip runs past 0.9
    EXPECT_EQ(gun->gunState, 0);
    EXPECT_EQ(gun->AmmoIn, 1);
    EXPECT_EQ(bulletsInFlight(), 1);
    // The stock is charged when the shot leaves, not when the bolt chambers the next round, so it
    // is still 29.
    EXPECT_EQ(store.getInt("TotalBullets"), 29);

    gun->Shoot();
    frame();
    EXPECT_EQ(bulletsInFlight(), 2);
    EXPECT_EQ(store.getInt("TotalBullets"), 28);
}

TEST_F(RifleTest, AnEmptyStockOffersBulletsAndFiresNothing) {
    build(99, 0, 1);  // a mission with no floor keeps the stock of 1
    gun->Shoot();
    seconds(2.5);     // cool-down, bolt with the last bullet
    EXPECT_EQ(Gun::Clip, 0);
    EXPECT_EQ(gun->AmmoIn, 1);
    gun->Shoot();     // the chambered round still leaves, with the offer
    // The first shot found one bullet in the stock and made no offer; this one finds 0.
    EXPECT_EQ(offer->offers, 1);
    seconds(2.5);
    EXPECT_EQ(gun->gunState, 3);  // nothing to bolt and nothing in the stock to reload from
    const int before = bulletsInFlight();
    for (int i = 0; i < 3; ++i) {
        gun->Shoot();
        seconds(0.3);
    }
    // One offer from the last round plus one for each of the three dry pulls.
    EXPECT_EQ(offer->offers, 4);
    EXPECT_EQ(bulletsInFlight(), before);
    EXPECT_EQ(gun->gunState, 3);

    // The bullets reward refills the stock: the rifle reloads from it and fires again.
    store.setInt("TotalBullets", 30);
    flow::mission().giveRewards = true;
    // No frame runs between pause and resume, so the reward must be taken up, and its flag
    // cleared, within these two calls.
    world->appPause(true);
    world->appPause(false);
    EXPECT_FALSE(flow::mission().giveRewards);
    EXPECT_EQ(Gun::Clip, 30);
    seconds(3);  // reload, then the bolt chambers a round from the refilled clip
    EXPECT_EQ(gun->gunState, 0);
    EXPECT_EQ(gun->AmmoIn, 1);
    // Chambering lowers the clip from 30 to 29 while the stock stays at 30 until the next shot.
    EXPECT_EQ(Gun::Clip, 29);
    gun->Shoot();
    EXPECT_EQ(store.getInt("TotalBullets"), 29);
}

TEST_F(RifleTest, ReloadRunsThroughItsStatesOnlyFromReady) {
    build(1, 0, 40);
    gun->Shoot();
    gun->Reload();  // fired: ignored
    EXPECT_EQ(gun->gunState, 1);
    seconds(2.5);
    // Fatal on purpose: Reload() is accepted only in state 0, so the checks below would mean
    // nothing otherwise.
    ASSERT_EQ(gun->gunState, 0);
    gun->Zooming = true;
    gun->Reload();
    frame();
    EXPECT_EQ(gun->gunState, 4);
    EXPECT_FALSE(gun->Zooming);  // a reload takes the scope down
    seconds(1.5);
    EXPECT_EQ(gun->gunState, 0);
    EXPECT_EQ(Gun::Clip, 30);  // one magazine, drawn on the stock of 39
}

TEST_F(RifleTest, BulletFloorPerMissionAndGun) {
    struct Row {
        int mission, g0, g13, g4;
    };
    const Row rows[] = {{1, 20, 15, 10}, {2, 26, 19, 12}, {3, 26, 19, 12}, {4, 41, 28, 15}, {5, 41, 29, 17},
                        {6, 50, 35, 20}, {7, 56, 39, 22}, {8, 60, 42, 26}, {9, 60, 42, 26}, {10, 60, 42, 26}};
    for (const Row& r : rows) {
        EXPECT_EQ(Gun::bulletFloor(r.mission, 0), r.g0) << r.mission;
        for (int g = 1; g <= 3; ++g) EXPECT_EQ(Gun::bulletFloor(r.mission, g), r.g13) << r.mission;
        EXPECT_EQ(Gun::bulletFloor(r.mission, 4), r.g4) << r.mission;
    }
    // Missions outside 1 to 10 and guns outside 0 to 4 have no floor, and the result tests as
    // false.
    EXPECT_FALSE(Gun::bulletFloor(0, 0));
    EXPECT_FALSE(Gun::bulletFloor(11, 0));
    EXPECT_FALSE(Gun::bulletFloor(1, 5));
}

TEST_F(RifleTest, StockBelowTheFloorIsToppedUpWithTheStarForThreeSeconds) {
    store.setInt("LoadLevelNow", 4);
    store.setInt("GunEquipped", 4);
    store.setInt("TotalBullets", 5);
    world = new World();
    GameObject* starObj = world->createObject("Star");
    starObj->setActive(false);
    GameObject* textObj = world->createObject("RewardedText");
    textObj->setActive(false);
    GameObject* g = world->createObject("gun");
    g->add<eng::Animation>();
    Gun* r = g->add<Gun>();
    r->star = starObj->ref();
    r->rewardedText = textObj->ref();
    world->frame(1.0 / 60);
    // Mission 4 with gun 4 has a floor of 15, so the stock of 5 is raised to 15, in the
    // preferences as well as in the clip.
    EXPECT_EQ(store.getInt("TotalBullets"), 15);
    EXPECT_EQ(Gun::Clip, 15);
    EXPECT_TRUE(starObj->activeSelf());
    EXPECT_TRUE(textObj->activeSelf());
    // The star is destroyed, not just hidden, so it is watched through a reference that turns
    // false instead of the raw pointer.
    ObjectRef starRef = starObj->ref();
    // 185 frames, five more than three seconds, leave room for the timer to run out.
    for (int i = 0; i < 60 * 3 + 5; ++i) world->frame(1.0 / 60);
    EXPECT_FALSE(starRef);

    // Enough bullets: the stock is kept and nothing is shown.
    delete world;
    store.setInt("TotalBullets", 70);
    world = new World();
    GameObject* s2 = world->createObject("Star");
    s2->setActive(false);
    GameObject* g2 = world->createObject("gun");
    Gun* r2 = g2->add<Gun>();
    r2->star = s2->ref();
    world->frame(1.0 / 60);
    EXPECT_EQ(store.getInt("TotalBullets"), 70);
    // At start the clip takes the whole stock, even above the 30 rounds that a reload draws.
    EXPECT_EQ(Gun::Clip, 70);
    EXPECT_FALSE(s2->activeSelf());
}

TEST_F(RifleTest, ZoomStepsStayInTheListAndTheScopeEasesTheView) {
    build(1, 0, 30);
    // Twenty steps are more than the list holds, so both loops must run into an end and stay
    // there.
    for (int i = 0; i < 20; ++i) gun->ZoomDelta(-1);
    EXPECT_EQ(gun->IndexZoom, 0);
    for (int i = 0; i < 20; ++i) gun->ZoomDelta(1);
    EXPECT_EQ(gun->IndexZoom, 12);
    gun->IndexZoom = 6;  // 8 degrees
    holder->Zoom();
    frame();
    // Each frame closes a fifth of the remaining gap: 60 - 52 / 5 = 49.6 after the first.
    EXPECT_NEAR(cam->fieldOfView, 60 + (8 - 60) / 5.0f, 1e-3);
    EXPECT_TRUE(look->Noise);
    seconds(1);
    EXPECT_NEAR(cam->fieldOfView, 8, 0.01);
    // Mouse sensitivity shrinks with the field of view while scoped: 8 * 0.016 = 0.128. Leaving
    // the scope restores 1.
    EXPECT_NEAR(look->sensitivityXMult, 8 * 0.016f, 1e-4);
    holder->Zoom();
    seconds(1);
    EXPECT_NEAR(cam->fieldOfView, 60, 0.01);
    EXPECT_FALSE(look->Noise);
    EXPECT_FLOAT_EQ(look->sensitivityXMult, 1);
}

TEST_F(RifleTest, BulletCameraShotsAlternateTheDeathAnimation) {
    build(1, 0, 30);
    aimAtEnemy = true;
    std::vector<int> seen;
    for (int shot = 0; shot < 3; ++shot) {
        // A bullet-camera shot uses the flag up, so it is set again for each round.
        flow::mission().FireActionCameraBullet = true;
        gun->Shoot();
        EXPECT_FALSE(flow::mission().FireActionCameraBullet);
        EXPECT_EQ(gun->Bullets.get(), camBullet.get());
        seen.push_back(flow::mission().actionCameraAnimation);
        // Long enough for cool-down and bolt; an earlier Shoot() would fire nothing.
        seconds(2.5);
    }
    EXPECT_EQ(seen, (std::vector<int>{4, 3, 4}));

    // Without the flag, or with nothing under the crosshair, the ordinary bullet leaves.
    gun->Shoot();
    EXPECT_EQ(gun->Bullets.get(), bullet.get());
    seconds(2.5);
    aimAtEnemy = false;
    flow::mission().FireActionCameraBullet = true;
    gun->Shoot();
    EXPECT_EQ(gun->Bullets.get(), bullet.get());
    // Without a target the request is kept for a later shot, and the animation stays at the 4
    // chosen by the third one.
    EXPECT_TRUE(flow::mission().FireActionCameraBullet);
    EXPECT_EQ(flow::mission().actionCameraAnimation, 4);
}
