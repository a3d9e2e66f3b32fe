// Shot resolution: bullets sweep their path and the hit receivers decide by tag. Head shots kill
// with any gun, body hits count per gun with at most one counted hit per 0.2 s, the death
// animation follows the enemy's pose, surface tags pick their effect, a metal barrel kills every
// enemy root within 50 units, and the lock gives way (and completes the mission) only without enemies.
#include <gtest/gtest.h>

#include <cmath>

#include "bare_clips.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "game/combat/hit_receivers.h"
#include "game/combat/object_hit.h"
#include "game/combat/ray_bullet.h"
#include "game/combat/shot_rays.h"
#include "game/flow/mission_state.h"

using namespace eng;

namespace {
// A round collider for the test's own ray world.
struct SphereTarget : Component {
    float radius = 0.3f;
};
ENG_COMPONENT(SphereTarget) { t.field("radius", &SphereTarget::radius); }

// What a dead body carries: the death animation it was told to play.
struct BodySpy : Component {
    int AnimationofIndex = -1;
};
ENG_COMPONENT(BodySpy) { t.field("AnimationofIndex", &BodySpy::AnimationofIndex); }

struct ShotTest : ::testing::Test {
    Prefs store;
    World* world = nullptr;
    combat::RayWorld rays;
    TemplateRef bulletT, bodyT, bannerT, ragdollT;
    std::map<std::string, TemplateRef> effects;

    void SetUp() override {
        setPrefs(&store);
        rays.all = [](Vec3 o, Vec3 d, float maxDist, int) {
            std::vector<combat::ShotHit> out;
            d = d.normalized();
            for (SphereTarget* s : World::current()->findComponents<SphereTarget>()) {
                Vec3 c = s->transform().position();
                float t = dot(c - o, d);
                if (t < 0 || t > maxDist + s->radius) continue;
                float miss = (o + d * t - c).length();
                if (miss > s->radius) continue;
                float back = std::sqrt(s->radius * s->radius - miss * miss);
                float enter = std::max(0.0f, t - back);
                if (enter > maxDist) continue;
                combat::ShotHit h;
                h.point = o + d * enter;
                h.normal = -d;
                h.distance = enter;
                h.collider = s;
                h.object = &s->object();
                h.root = &s->object().root();
                out.push_back(h);
            }
            return out;
        };
        rays.closest = [this](Vec3 o, Vec3 d, float m, int mask, combat::ShotHit& h) {
            auto all = rays.all(o, d, m, mask);
            if (all.empty()) return false;
            h = all.front();
            for (auto& x : all)
                if (x.distance < h.distance) h = x;
            return true;
        };
        combat::setRayWorld(&rays);
    }
    void TearDown() override {
        combat::setRayWorld(nullptr);
        delete world;
        setPrefs(nullptr);
    }
    TemplateRef makeTemplate(const std::string& name) {
        GameObject* o = world->createObject(name);
        world->makeTemplate(o);
        return TemplateRef(o->ref());
    }
    void build(int gun) {
        store.setInt("GunEquipped", gun);
        world = new World();
        GameObject* b = world->createObject("AS_Bullet");
        b->setTag("PlayerBullet");  // a bullet passes colliders that share its own tag
        auto* rb = b->add<RayBullet>();
        for (const char* e : {"ParticleHit", "WoodHit", "ConcreteHit", "MetalHit", "SnowHit", "RedRockHit"})
            effects[e] = makeTemplate(e);
        rb->ParticleHit = effects["ParticleHit"];
        rb->WoodHit = effects["WoodHit"];
        rb->ConcreteHit = effects["ConcreteHit"];
        rb->MetalHit = effects["MetalHit"];
        world->makeTemplate(b);
        bulletT = TemplateRef(b->ref());
        GameObject* body = world->createObject("DeadBody");
        body->add<BodySpy>();
        world->makeTemplate(body);
        bodyT = TemplateRef(body->ref());
        bannerT = makeTemplate("HeadShotCanvas");
        ragdollT = makeTemplate("DeadBodyRagdoll");
    }
    // A stand-in soldier: root tagged "EnemyRoot" with Hit_Body, a body and a head collider.
    GameObject* soldier(const std::string& name, Vec3 at) {
        GameObject* root = world->createObject(name);
        root->setTag("EnemyRoot");
        root->transform().setPosition(at);
        using W = eng::anim::WrapMode;
        combattest::addBareClips(*root, {{"Idle", 1, W::Loop}, {"HitFromFront", 1, W::Once},
                                         {"StandingFireLoop", 1, W::Loop}, {"SittingFireLoop", 1, W::Loop}});
        auto* hb = root->add<Hit_Body>();
        hb->deadBodyPrefab = bodyT;
        hb->HeadShotCanvas = bannerT;
        GameObject* chest = world->createObject("Chest", root);
        chest->setTag("Enemy");
        chest->transform().setLocalPosition({0, 1.2f, 0});
        chest->add<SphereTarget>()->radius = 0.3f;
        chest->add<Hit_Body>()->RootObject = root->ref();
        GameObject* head = world->createObject("Head", root);
        head->setTag("EnemyHead");
        head->transform().setLocalPosition({0, 1.75f, 0});
        head->add<SphereTarget>()->radius = 0.15f;
        head->add<Hit_Body>()->RootObject = root->ref();
        return root;
    }
    void fireAt(Vec3 target, Vec3 from = {0, 1.5f, 0}) {
        GameObject* b = world->spawn(*bulletT.get(), from, Quat::lookRotation(target - from));
        ASSERT_NE(b, nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->frame(1.0 / 60);
    }
    int countNamed(const std::string& name) const {
        int n = 0;
        for (GameObject* r : world->roots())
            if (r->name() == name && !r->destroyRequested()) ++n;
        return n;
    }
};
}  // namespace

TEST_F(ShotTest, HeadShotKillsWithEveryGunShowsTheBannerAndResetsTheTimeScale) {
    for (int gun = 0; gun <= 4; ++gun) {
        SCOPED_TRACE(gun);
        delete world;
        world = nullptr;
        build(gun);
        GameObject* enemy = soldier("Enemy_1", {0, 0, 80});
        ObjectRef ref = enemy->ref();
        frames(2);
        world->clock().timeScale = 0.3f;
        fireAt({0, 1.75f, 80});
        frames(20);
        EXPECT_FALSE(ref);
        EXPECT_EQ(countNamed("DeadBody(Clone)"), 1);
        EXPECT_EQ(countNamed("HeadShotCanvas(Clone)"), 1);
        EXPECT_FLOAT_EQ(world->clock().timeScale, 1);
        EXPECT_EQ(countNamed("AS_Bullet(Clone)"), 0);  // the bullet ended on its hit
    }
}

TEST_F(ShotTest, BodyHitsNeededPerGunCountingOncePerFifthOfASecond) {
    struct Case {
        int gun;
        bool diesOnFirst;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE(c.gun);
        delete world;
        world = nullptr;
        build(c.gun);
        GameObject* enemy = soldier("Enemy_1", {0, 0, 60});
        ObjectRef ref = enemy->ref();
        frames(2);
        // The chest collider carries Hit_Body, so one bullet reaches ApplyDamage twice (base and
        // own dispatch): it still counts once.
        fireAt({0, 1.2f, 60});
        frames(4);
        EXPECT_EQ(bool(ref), !c.diesOnFirst);
        if (c.diesOnFirst) continue;
        EXPECT_TRUE(enemy->get<eng::Animation>()->isPlaying("HitFromFront"));
        EXPECT_EQ(countNamed("DeadBody(Clone)"), 0);
        // A second hit within 0.2 s of the first counts for nothing.
        fireAt({0, 1.2f, 60});
        frames(4);
        EXPECT_TRUE(ref);
        frames(12);  // past 0.2 s
        fireAt({0, 1.2f, 60});
        frames(4);
        EXPECT_FALSE(ref);
        EXPECT_EQ(countNamed("DeadBody(Clone)"), 1);
        EXPECT_EQ(countNamed("HeadShotCanvas(Clone)"), 0);  // no banner for a body kill
    }
}

TEST_F(ShotTest, DeathAnimationFollowsTheEnemysPose) {
    build(0);
    GameObject* a = soldier("Enemy_1", {0, 0, 50});
    GameObject* b = soldier("Enemy_2", {20, 0, 50});
    frames(2);
    // Sitting and firing: 2, whatever else.
    a->get<eng::Animation>()->play("SittingFireLoop");
    EXPECT_EQ(a->get<Hit_Body>()->chooseDeathAnimation(), 2);
    EXPECT_EQ(bodyT->get<BodySpy>()->AnimationofIndex, 2);
    // Standing and firing with another enemy still up: a random 0 or 1.
    a->get<eng::Animation>()->play("StandingFireLoop");
    for (int i = 0; i < 20; ++i) {
        int k = a->get<Hit_Body>()->chooseDeathAnimation();
        EXPECT_TRUE(k == 0 || k == 1) << k;
    }
    // The last enemy standing and firing: 3.
    world->destroy(b);
    frames(1);
    EXPECT_EQ(a->get<Hit_Body>()->chooseDeathAnimation(), 3);
    fireAt({0, 1.75f, 50});
    frames(20);
    EXPECT_EQ(countNamed("DeadBody(Clone)"), 1);
    EXPECT_EQ(bodyT->get<BodySpy>()->AnimationofIndex, 3);
}

TEST_F(ShotTest, SurfaceTagsPickTheirEffectAndDestroyerTagsEndTheBullet) {
    struct Case {
        const char* tag;
        const char* effect;  // nullptr: none
    };
    const Case cases[] = {{"Concrete", "ConcreteHit(Clone)"}, {"Wood", "WoodHit(Clone)"},
                          {"DirtAndDust", "ParticleHit(Clone)"}, {"MetalEffectOnly", "MetalHit(Clone)"},
                          {"Untagged", nullptr}, {"Snow", nullptr} /* the bullet has no snow effect */};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        delete world;
        world = nullptr;
        build(0);
        GameObject* wall = world->createObject("Wall");
        wall->setTag(c.tag);
        wall->transform().setPosition({0, 1.5f, 40});
        wall->add<SphereTarget>()->radius = 1;
        frames(1);
        fireAt({0, 1.5f, 40});
        frames(10);
        for (const char* e : {"ConcreteHit(Clone)", "WoodHit(Clone)", "ParticleHit(Clone)", "MetalHit(Clone)"})
            EXPECT_EQ(countNamed(e), c.effect && std::string(c.effect) == e ? 1 : 0) << e;
        EXPECT_EQ(countNamed("AS_Bullet(Clone)"), 0);
    }
    // A bullet that passes through (DestroyWhenHit off) still stops at a destroyer tag.
    delete world;
    world = nullptr;
    build(0);
    bulletT->get<RayBullet>()->DestroyWhenHit = false;
    GameObject* wall = world->createObject("Crate");
    wall->setTag("Wood");
    wall->transform().setPosition({0, 1.5f, 30});
    wall->add<SphereTarget>()->radius = 0.5f;
    GameObject* ground = world->createObject("Hill");
    ground->setTag("scene");
    ground->transform().setPosition({0, 1.5f, 90});
    ground->add<SphereTarget>()->radius = 2;
    GameObject* beyond = world->createObject("Beyond");
    beyond->setTag("Concrete");
    beyond->transform().setPosition({0, 1.5f, 150});
    beyond->add<SphereTarget>()->radius = 2;
    frames(1);
    fireAt({0, 1.5f, 30});
    frames(30);
    EXPECT_EQ(countNamed("WoodHit(Clone)"), 1);
    EXPECT_EQ(countNamed("AS_Bullet(Clone)"), 0);
    EXPECT_EQ(countNamed("ConcreteHit(Clone)"), 0);
}

TEST_F(ShotTest, MetalBarrelKillsEveryEnemyRootWithinFiftyUnits) {
    build(0);
    GameObject* barrel = world->createObject("Barrel");
    barrel->transform().setPosition({0, 0.5f, 100});
    auto* boom = barrel->add<ObjectHit>();
    boom->EnemyRagdoll = bodyT;
    GameObject* metal = world->createObject("Drum", barrel);
    metal->setTag("Metal");
    metal->add<SphereTarget>()->radius = 0.5f;
    ObjectRef near1 = soldier("Enemy_1", {10, 0, 100})->ref();
    ObjectRef near2 = soldier("Enemy_2", {-30, 0, 130})->ref();
    ObjectRef far = soldier("Enemy_3", {60, 0, 100})->ref();
    ObjectRef barrelRef = barrel->ref();
    frames(2);
    fireAt({0, 0.5f, 100});
    frames(20);
    EXPECT_FALSE(near1);
    EXPECT_FALSE(near2);
    EXPECT_TRUE(far);
    EXPECT_FALSE(barrelRef);
    EXPECT_EQ(countNamed("DeadBody(Clone)"), 2);
    EXPECT_EQ(world->countWithTag("EnemyRoot"), 1);
    EXPECT_EQ(countNamed("MetalHit(Clone)"), 1);
}

TEST_F(ShotTest, TheLockBreaksAndCompletesTheMissionOnlyWithoutEnemies) {
    for (bool enemiesLeft : {true, false}) {
        SCOPED_TRACE(enemiesLeft);
        delete world;
        world = nullptr;
        build(0);
        flow::mission().isMissionComplete = false;
        flow::mission().lockBroken = false;
        if (enemiesLeft) soldier("Guard", {50, 0, 0});
        GameObject* lock = world->createObject("Lock");
        lock->setTag("Lock");
        lock->transform().setPosition({0, 1.5f, 20});
        lock->add<SphereTarget>()->radius = 0.3f;
        lock->add<Hit_Normal>();
        ObjectRef lockRef = lock->ref();
        frames(1);
        fireAt({0, 1.5f, 20});
        frames(10);
        // With an enemy left the shot changes nothing: the lock stays whole, so the mission can
        // still be won once the last enemy is down.
        EXPECT_EQ(flow::mission().lockBroken, !enemiesLeft);
        EXPECT_EQ(bool(lockRef), enemiesLeft);
        EXPECT_EQ(flow::mission().isMissionComplete, !enemiesLeft);
    }
    flow::mission().isMissionComplete = false;
    flow::mission().lockBroken = false;
}

// A long frame holds several physics steps, and the bullet's stretch reaches back to the step
// before: at 20 frames a second a head at any range still takes the shot (it flew through heads
// between its first look-ahead and its second step's short stretch).
TEST_F(ShotTest, AHeadAtAnyRangeTakesTheShotAtLowAndHighFrameRates) {
    for (int fps : {60, 20, 15}) {
        for (float range : {15.0f, 25.0f, 48.0f, 75.0f, 150.0f}) {
            SCOPED_TRACE(std::to_string(fps) + " fps, " + std::to_string(int(range)) + " m");
            delete world;
            world = nullptr;
            build(0);
            ObjectRef ref = soldier("Enemy_1", {0, 0, range})->ref();
            world->frame(1.0 / fps);
            fireAt({0, 1.75f, range});
            for (int i = 0; i < fps; ++i) world->frame(1.0 / fps);
            EXPECT_FALSE(ref);
            EXPECT_EQ(countNamed("HeadShotCanvas(Clone)"), 1);
        }
    }
}
