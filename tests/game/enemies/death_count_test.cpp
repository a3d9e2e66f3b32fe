// Deaths and counting: a body counts one scaled second after it appears (only when AddScore is
// set) and disappears after five; the reinforcement waves come in at their living counts.
#include "game/enemies/random_death_anims.h"
#include "game/enemies/reinforcements.h"
#include "tests/game/enemies/soldier_fixture.h"

using namespace eng;
using namespace enemytest;

namespace {
struct DeathTest : EnemyTest {
    GameObject* body = nullptr;
    void SetUp() override {
        EnemyTest::SetUp();
        body = world.createObject("DeadSoldier");
        body->setActive(false);  // a template runs no hooks of its own
        std::vector<std::string> names;
        for (int i = 0; i < 5; ++i) {
            // Death clips hold their last frame: the body lies where it fell.
            anim::AnimationClip c;
            c.name = "Death" + std::to_string(i);
            c.length = 1.5f;
            c.wrap = anim::WrapMode::Clamp;
            anim::registerClip(c);
            names.push_back(c.name);
        }
        addAnimation(*body, names);
        auto* d = body->add<RandomDeathAnims>();
        for (int i = 0; i < 5; ++i) d->deathAnims.push_back("Death" + std::to_string(i));
        world.makeTemplate(body);
        body->setActive(true);  // copies come out active
    }
    GameObject* kill(int index = 3) {
        body->get<RandomDeathAnims>()->AnimationofIndex = index;  // the template is live
        return world.spawn(*body, Vec3{0, 0, 10}, Quat::identity());
    }
};
}  // namespace

TEST_F(DeathTest, CountedOneScaledSecondAfterTheBodyAppears) {
    for (float scale : {1.0f, 0.25f}) {
        world.clock().timeScale = scale;
        int before = enemies::mission::enemyKilled();
        GameObject* b = kill(3);
        frame();
        Animation* a = b->get<Animation>();
        EXPECT_TRUE(a->isPlaying("Death3"));
        EXPECT_FLOAT_EQ(a->speed("Death3"), 0.7f);
        run(0.95);  // scaled seconds
        EXPECT_EQ(enemies::mission::enemyKilled(), before) << "scale " << scale;
        run(0.1);
        EXPECT_EQ(enemies::mission::enemyKilled(), before + 1) << "scale " << scale;
        run(2);
        EXPECT_TRUE(a->isPlaying("Death3")) << "the body holds its last frame";
        ObjectRef ref = b->ref();
        run(3);
        EXPECT_FALSE(ref) << "removed five seconds after it appeared";
        EXPECT_EQ(world.countWithTag("EnemyRoot"), 0);
    }
}

TEST_F(DeathTest, TwoKillsWithinASecondBothCountAndABodyWithoutScoreDoesNot) {
    kill(0);
    run(0.5);
    kill(1);
    run(0.6);
    EXPECT_EQ(enemies::mission::enemyKilled(), 1);
    run(0.5);
    EXPECT_EQ(enemies::mission::enemyKilled(), 2);
    body->get<RandomDeathAnims>()->AddScore = false;  // a hostage's body
    kill(2);
    run(2);
    EXPECT_EQ(enemies::mission::enemyKilled(), 2);
}

TEST_F(EnemyTest, ReinforcementWavesComeInAtTheirLivingCounts) {
    struct Case {
        const char* name;
        int living;
        bool fires;
    };
    for (Case c : {Case{"First 3 Instantiater", 7, false}, {"First 3 Instantiater", 6, true},
                   {"second 3 Instantiater", 5, false}, {"second 3 Instantiater", 4, true},
                   {"Third Instantiater", 0, false}}) {
        std::vector<GameObject*> living;
        for (int i = 0; i < c.living; ++i) {
            living.push_back(world.createObject("Alive" + std::to_string(i)));
            living.back()->setTag("EnemyRoot");
        }
        // Held back, inactive: not counted until the wave comes.
        GameObject* wave = world.createObject("Wave");
        wave->setTag("EnemyRoot");
        wave->setActive(false);
        GameObject* next = world.createObject("Next");
        next->setActive(false);
        GameObject* act = world.createObject(c.name);
        auto* s = act->add<SoldierActivation>();
        s->enemiesFirstActivation = {wave};
        s->nextInstantiator = next;
        const ObjectRef actRef = act->ref();  // the activator may remove itself: ask through the handle
        frame();
        frame();
        EXPECT_EQ(wave->activeSelf(), c.fires) << c.name << " at " << c.living;
        EXPECT_EQ(next->activeSelf(), c.fires) << c.name << " at " << c.living;
        EXPECT_EQ(!actRef, c.fires) << "an activator that fired removes itself";
        for (GameObject* o : living) world.destroy(o);
        world.destroy(wave);
        world.destroy(next);
        if (GameObject* a = actRef.get()) world.destroy(a);
        frame();
    }
}

TEST_F(EnemyTest, EndlessInstantiatorKeepsThreeEnemiesInPlay) {
    GameObject* proto = world.createObject("Mover");
    proto->setActive(false);
    proto->setTag("EnemyRoot");
    world.makeTemplate(proto);
    proto->setActive(true);  // copies come out active
    GameObject* holder = world.createObject("Spawner");
    auto* inst = holder->add<InfiniteEnemyInstantiator>();
    for (int i = 0; i < 3; ++i) {
        inst->MoverEnemy.push_back(TemplateRef(proto->ref()));
        GameObject* p = world.createObject("Spot" + std::to_string(i));
        p->transform().setPosition({float(i) * 10, 0, 0});
        inst->positions.push_back(p);
    }
    for (int f = 0; f < 5; ++f) frame();
    EXPECT_EQ(world.countWithTag("EnemyRoot"), 3);
    GameObject* second = inst->EnemyInstantiated[1].get();
    ASSERT_NE(second, nullptr);
    world.destroy(second);
    frame();  // gone at the end of this frame
    frame();  // refilled in the slot it left
    EXPECT_EQ(world.countWithTag("EnemyRoot"), 3);
    ASSERT_TRUE(inst->EnemyInstantiated[1]);
    EXPECT_FLOAT_EQ(inst->EnemyInstantiated[1]->transform().position().x, 10);
}
