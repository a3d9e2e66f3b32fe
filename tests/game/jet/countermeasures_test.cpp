// Guided missiles, flares and the hit points of targets: a missile homes on a jet that drops no
// flare and hits it; a flare turns the same missile into a dumb round that flies past; one flare
// at a time; damage, death, reward and retaliation.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "game/flow/pref_keys.h"
#include "game/jet/damage.h"
#include "game/jet/enemy_aircraft.h"
#include "game/jet/weapons.h"
#include "jet_fixture.h"

using namespace eng;

namespace {

/// A bandit that flees at 75 units a second and weaves 40 a second to either side, 100 units ahead
/// of a launcher whose guided missile flies at 100: it closes slowly enough for a flare's two
/// seconds to matter, and a missile that stops steering loses it at the next weave.
struct Chase : JetWorld {
    GameObject* bandit = nullptr;
    WeaponLauncher* launcher = nullptr;
    Vec3 velocity{40, 0, 75};

    explicit Chase(bool flares) {
        bandit = make("Bandit", {0, 0, 100}, "EnemyJet");
        bandit->add<DamageManager>()->radius = 6;
        if (flares) bandit->add<FlaresActivation>();
        GameObject* shooter = make("Shooter");
        launcher = shooter->add<WeaponLauncher>();
        launcher->kind = int(jet::WeaponKind::GuidedMissile);
        launcher->speed = 100;
        launcher->damage = 100;
        launcher->turnRate = 180;
        launcher->lifetime = 30;
        launcher->targetTags = {"EnemyJet"};
        launcher->lockAngle = 60;
        frame();
    }
    /// Flies for up to `s` seconds; true when the bandit was destroyed.
    bool fly(double s) {
        ObjectRef b = bandit->ref();
        for (int i = 0; i < int(s * 60); ++i) {
            if (!b || b->destroyRequested()) return true;
            const bool left = (i / 60) % 2 == 1;  // a new side every second
            b->transform().translate(Vec3{left ? -velocity.x : velocity.x, velocity.y, velocity.z} * (1.0f / 60), true);
            frame();
        }
        return !b || b->destroyRequested();
    }
};

}  // namespace

TEST(GuidedMissile, HomesOnAJetThatDropsNoFlareAndKillsIt) {
    Chase c(false);
    ASSERT_TRUE(c.launcher->Shoot());
    GameObject* m = c.launcher->lastShot();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->tag(), jet::kHomingTag);
    EXPECT_TRUE(m->get<Projectile>()->homing());
    EXPECT_TRUE(c.fly(15));
}

TEST(GuidedMissile, AFlareBreaksTheLockAndTheMissileFliesPast) {
    Chase c(true);
    ASSERT_TRUE(c.launcher->Shoot());
    ObjectRef m = c.launcher->lastShot()->ref();
    ASSERT_FALSE(c.fly(15));
    EXPECT_EQ(c.bandit->get<DamageManager>()->HP, 100);
    EXPECT_EQ(c.bandit->get<FlaresActivation>()->flaresStarted(), 1);
    if (GameObject* left = m.get()) {  // still flying, straight on, no longer a missile
        EXPECT_EQ(left->tag(), "Bullet");
        EXPECT_FALSE(left->get<Projectile>()->homing());
    }
}

TEST(Flares, OneFlareAtATimeEachDecoyingOneMissile) {
    JetWorld w;
    GameObject* jet = w.make("Bandit", {0, 0, 0}, "EnemyJet");
    auto* flares = jet->add<FlaresActivation>();
    for (float x : {-10.0f, 10.0f}) w.make("Incoming", {x, 0, 40}, jet::kHomingTag);
    w.make("FarAway", {0, 0, 200}, jet::kHomingTag);
    w.frame();
    EXPECT_EQ(flares->flaresStarted(), 1);  // two missiles in range in one frame: one flare
    w.seconds(2.1);
    EXPECT_EQ(w.world->countWithTag(jet::kHomingTag), 2);  // the first is decoyed, the far one untouched
    w.seconds(1);  // the flare has burnt out: the second missile in range gets the next one
    EXPECT_EQ(flares->flaresStarted(), 2);
    w.seconds(2.1);
    EXPECT_EQ(w.world->countWithTag(jet::kHomingTag), 1);
}

TEST(DamageManager, DeathPaysTheRewardOfItsNameOnceAndRemovesTheTarget) {
    struct Case {
        const char* name;
        int reward;
    };
    for (Case c : {Case{"FighterAI(Clone)", 1000}, Case{"Mi24", 800}, Case{"turretsmisile", 500}, Case{"APC", 250},
                   Case{"OilTank", 100}, Case{"FighterAI(Clone)(Clone)", 0}}) {
        JetWorld w;
        GameObject* t = w.make(c.name);
        auto* d = t->add<DamageManager>();
        w.frame();
        d->ApplyDamage(100, ObjectRef());  // 100 - 100 = 0: dead
        d->ApplyDamage(100, ObjectRef());  // a second hit in the same frame pays nothing more
        EXPECT_EQ(w.store.getInt("cash", 0), c.reward) << c.name;
        EXPECT_TRUE(t->destroyRequested()) << c.name;
    }
}

TEST(DamageManager, ATargetAlreadyBelowZeroTakesNoHitButStillShootsBack) {
    JetWorld w;
    w.make("Player", {0, 0, -200}, "Player");
    GameObject* turret = w.make("Turret");
    auto* d = turret->add<DamageManager>();
    auto* gun = w.make("Gun", {0, 2, 0}, nullptr, turret)->add<WeaponLauncher>();
    gun->infiniteAmmo = true;
    gun->fireRate = 0;
    w.frame();
    d->HP = -5;
    d->ApplyDamage(20, ObjectRef());
    EXPECT_EQ(d->HP, -5);
    EXPECT_EQ(gun->shotsFired(), 1);
    w.seconds(3.2);  // at once, then every half second until three seconds have passed
    EXPECT_EQ(gun->shotsFired(), 6);
    w.seconds(2);
    EXPECT_EQ(gun->shotsFired(), 6);
}

TEST(DamageManager, ThePlayersJetStaysWhenItsHitPointsRunOut) {
    JetWorld w;
    GameObject* p = w.make("Player", {}, "Player");
    auto* d = p->add<DamageManager>();
    w.frame();
    d->ApplyDamage(150, ObjectRef());
    w.frame();
    EXPECT_TRUE(p->ref());
    EXPECT_TRUE(d->dead());
}

TEST(EnemyDead, OnlyThePlayersShotsScore) {
    JetWorld w;
    auto* gm = w.make("GameManager")->add<GameManager>();
    GameObject* player = w.make("Player", {}, "Player");
    player->add<PlayerManager>();
    GameObject* other = w.make("Turret");
    for (GameObject* killer : {player, other}) {
        GameObject* e = w.make("Bandit");
        e->add<DamageManager>();
        e->add<EnemyDead>();
        w.frame();
        e->get<DamageManager>()->ApplyDamage(100, killer->ref());
    }
    EXPECT_EQ(gm->Score, 250);
    EXPECT_EQ(gm->Killed, 1);
}

TEST(EnemyJetAI, RollsOnlyWhenItSwitchesSides) {
    struct Case {
        int before, after;
        const char* roll;  // the boolean that goes up, or none
    };
    using M = EnemyJetAI;
    for (Case c : {Case{M::L, M::R, "Multiroling"}, Case{M::LU, M::RD, "Multiroling"}, Case{M::R, M::L, "MultirolingN"},
                   Case{M::R, M::R, nullptr}, Case{M::U, M::R, nullptr}, Case{M::L, M::D, nullptr}}) {
        JetWorld w;
        GameObject* j = w.make("Bandit");
        auto* anim = j->add<Animator>();
        anim->parameters = {{"Multiroling", "bool"}, {"MultirolingN", "bool"}};
        auto* ai = j->add<EnemyJetAI>();
        ai->jet = j->ref();
        w.frame();
        ai->decide(c.before);
        anim->setBool("Multiroling", false);
        anim->setBool("MultirolingN", false);
        ai->cancelInvoke("reset");
        ai->decide(c.after);
        EXPECT_EQ(anim->getBool("Multiroling"), c.roll && std::string(c.roll) == "Multiroling") << c.before << ">" << c.after;
        EXPECT_EQ(anim->getBool("MultirolingN"), c.roll && std::string(c.roll) == "MultirolingN") << c.before << ">" << c.after;
        EXPECT_EQ(ai->isInvoking("reset"), c.roll != nullptr);
    }
}

TEST(EnemyJetAI, StaysInsideItsBox) {
    JetWorld w;
    GameObject* box = w.make("Box", {0, 200, 500});
    GameObject* j = w.make("Bandit", {0, 0, 0}, nullptr, box);
    auto* ai = j->add<EnemyJetAI>();
    ai->FixedTime = 0.5f;
    ai->RandomTime = 0.2f;
    for (int i = 0; i < 60 * 40; ++i) {
        w.frame();
        Vec3 p = j->transform().localPosition();
        ASSERT_GE(p.x, ai->LowerX);
        ASSERT_LE(p.x, ai->UpperX);
        ASSERT_GT(p.y, ai->LowerY);
        ASSERT_LT(p.y, ai->UpperY);
        ASSERT_EQ(p.z, 0);
    }
}

TEST(Rocket, ABlastOnTheGroundClearsTheLightPropsRoundIt) {
    JetWorld w;
    GameObject* ground = w.make("Ground", {0, -0.5f, 0}, "ground");
    ground->add<BoxCollider>()->size = {400, 1, 400};
    GameObject* nearCrate = w.make("NearCrate", {5, 0.5f, 60}, "cub");
    GameObject* farCrate = w.make("FarCrate", {60, 0.5f, 60}, "cub");
    GameObject* shooter = w.make("Shooter", {0, 20, 0});
    shooter->transform().lookAt({0, 0, 60});
    auto* rockets = shooter->add<WeaponLauncher>();
    rockets->kind = int(jet::WeaponKind::Rocket);
    rockets->speed = 200;
    w.frame();
    ASSERT_TRUE(rockets->Shoot());
    rockets->lastShot()->add<missile>();
    w.seconds(1.5);
    EXPECT_FALSE(nearCrate->ref());
    EXPECT_TRUE(farCrate->ref());
}
