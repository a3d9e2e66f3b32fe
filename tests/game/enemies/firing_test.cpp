// Enemy fire: shots only at the visible moment of the fire clip, at the enemy's own interval,
// never in the first 2 s, never while the hit reaction plays; bullets fly at the player and a
// bullet that reaches the player is a hit request to the health handler.
#include "engine/core/registry.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/small_effects.h"
#include "game/enemies/health_handler.h"
#include "tests/game/enemies/soldier_fixture.h"

using namespace eng;
using namespace enemytest;

namespace {
struct FiringTest : EnemyTest {
    GameObject* bulletTemplate = nullptr;
    GameObject* handlerObj = nullptr;
    HealthHandler* handler = nullptr;
    void SetUp() override {
        EnemyTest::SetUp();
        handlerObj = world.createObject("HealthHandler");
        handler = handlerObj->add<HealthHandler>();
        handler->setEnabled(false);
        bulletTemplate = world.createObject("EnemyBullet");
        bulletTemplate->setActive(false);  // a template runs no hooks of its own
        // The mission's enemy bullet: a light body without gravity that hits through contacts.
        auto* body = bulletTemplate->add<Rigidbody>();
        body->mass = 0.1f;
        body->useGravity = false;
        bulletTemplate->add<SphereCollider>()->radius = 0.1f;
        bulletTemplate->add<BulletDamage>();
        world.makeTemplate(bulletTemplate);
        bulletTemplate->setActive(true);  // copies come out active
    }
    Soldier post() {
        Soldier s = makeSoldier(world, {.name = "Post", .position = {0, 0, 40}, .isStatic = true, .hasFirePos = false});
        s.gun->BulletPrefab = TemplateRef(bulletTemplate->ref());
        return s;
    }
};
}  // namespace

TEST_F(FiringTest, ShootsAtItsOwnIntervalAndItsBulletsReachThePlayer) {
    Soldier s = post();
    enemies::mission::firstFire() = true;
    int enablings = 0;
    bool wasOn = false;
    std::vector<double> shots;
    int last = 0;
    for (int f = 0; f < 60 * 30; ++f) {
        frame();
        if (s.gun->shotsFired != last) shots.push_back(now()), last = s.gun->shotsFired;
        if (handler->enabled() && !wasOn) ++enablings;
        wasOn = handler->enabled();
    }
    ASSERT_GE(shots.size(), 5u);
    EXPECT_GT(shots[0], 2.0);  // never in its first 2 s
    float rate = s.gun->fireRate;
    EXPECT_TRUE(rate == 2 || rate == 3 || rate == 4) << rate;
    for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i] - shots[i - 1], rate - 1e-3);
    // A bullet reached the player each time; the handler takes at most one hit a second.
    EXPECT_GE(enablings, int(shots.size()) - 1);
}

TEST_F(FiringTest, NoShotAndNoFireClipWhileTheHitReactionPlays) {
    Soldier s = post();
    enemies::mission::firstFire() = true;
    run(8);
    ASSERT_GT(s.gun->shotsFired, 0);
    int before = s.gun->shotsFired;
    for (int f = 0; f < 60 * 10; ++f) {
        if (!s.anim->isPlaying("HitFromFront")) s.anim->play("HitFromFront");  // hit after hit
        frame();
        EXPECT_FALSE(s.anim->isPlaying("StandingFireLoop"));
    }
    EXPECT_EQ(s.gun->shotsFired, before);
    run(10);  // the reactions end: fire resumes
    EXPECT_GT(s.gun->shotsFired, before);
}

TEST_F(FiringTest, AMovingEnemyFarFromItsFirePositionNeverFires) {
    Soldier s = makeSoldier(world, {.name = "Runner", .position = {0, 0, 40}, .firePos = {0, 0, 400}});
    s.gun->BulletPrefab = TemplateRef(bulletTemplate->ref());
    s.agent->speed = 0;
    enemies::mission::firstFire() = true;
    for (int f = 0; f < 60 * 15; ++f) {
        frame();
        s.agent->speed = 0;  // pinned, so it never arrives
        s.ai->runningSpeed = 0;
        ASSERT_FALSE(s.gun->enabled());
    }
    EXPECT_EQ(s.gun->shotsFired, 0);
}
