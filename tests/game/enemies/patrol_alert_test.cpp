// Patrol and alert: the one alarm wakes every enemy at once and each starts running 0.75 s
// later; the patrol wait is a whole number of seconds from the lower bound to the upper bound
// minus one; a sit-and-stand enemy fires only between 4.4 s and 6 s of its cycle.
#include <set>

#include "tests/game/enemies/soldier_fixture.h"

using namespace eng;
using namespace enemytest;

TEST_F(EnemyTest, FirstShotAlertsEveryEnemyAndEachRunsThreeQuartersOfASecondLater) {
    // Near and far, walking and standing: distance plays no part.
    Soldier near = makeSoldier(world, {.name = "Near", .position = {0, 0, 10}, .firePos = {5, 0, 30},
                                       .patrol = {{0, 0, 10}, {6, 0, 10}}});
    Soldier far = makeSoldier(world, {.name = "Far", .position = {300, 0, 400}, .firePos = {280, 0, 380},
                                      .patrol = {{300, 0, 400}, {320, 0, 400}}});
    Soldier post = makeSoldier(world, {.name = "Post", .position = {-40, 0, 50}, .isStatic = true, .hasFirePos = false});
    run(3);
    for (Soldier* s : {&near, &far}) EXPECT_FALSE(s->anim->isPlaying("Run")) << s->root->name();

    enemies::mission::firstFire() = true;  // the player's first shot
    double shot = now();
    run(0.70);
    for (Soldier* s : {&near, &far, &post}) {
        EXPECT_FALSE(s->ai->ActivateForFire) << s->root->name();
        EXPECT_FALSE(s->anim->isPlaying("Run")) << s->root->name();
    }
    run(0.1);
    ASSERT_LT(now() - shot, 0.85);
    for (Soldier* s : {&near, &far, &post}) EXPECT_TRUE(s->ai->ActivateForFire) << s->root->name();
    for (Soldier* s : {&near, &far}) {
        EXPECT_TRUE(s->anim->isPlaying("Run")) << s->root->name();
        EXPECT_FLOAT_EQ(s->agent->speed, 4) << s->root->name();
        EXPECT_FALSE(s->gun->enabled()) << "still far from its fire position";
    }
    EXPECT_TRUE(post.anim->isPlaying("StandingFireLoop"));
    EXPECT_TRUE(post.gun->enabled());

    // The runner reaches its fire position, stops and turns to the player with its gun on.
    run(12);
    EXPECT_LE(distance(near.root->transform().position(), Vec3{5, 0, 30}), 3.0f);
    EXPECT_TRUE(near.agent->isStopped);
    EXPECT_TRUE(near.gun->enabled());
    Vec3 toPlayer = (player->transform().position() - near.root->transform().position());
    toPlayer.y = 0;
    EXPECT_GT(dot(near.root->transform().forward(), toPlayer.normalized()), 0.95f);

    // The mission failed: the alarm is cleared and the enemy goes back to its patrol.
    enemies::mission::firstFire() = false;
    frame();
    EXPECT_FALSE(near.ai->ActivateForFire);
    EXPECT_FALSE(near.gun->enabled());
}

TEST_F(EnemyTest, PatrolWaitRunsFromTheLowerBoundToTheUpperBoundMinusOne) {
    struct Case {
        int least, most;
        std::set<int> expected;
    };
    for (const Case& c : {Case{2, 5, {2, 3, 4}}, Case{3, 3, {3}}}) {
        // One patrol point under its feet: it arrives at once, idles, draws again, and so on.
        Soldier s = makeSoldier(world, {.name = "Guard", .position = {0, 0, 0}, .patrol = {{0, 0, 0}}});
        s.ai->patrolPointLeastDelay = c.least;
        s.ai->patrolPointMostDelay = c.most;
        std::set<int> seen;
        bool wasPending = false;
        double idleSince = -1;
        for (int f = 0; f < 60 * 200; ++f) {
            frame();
            bool pending = s.ai->getInDestSelection;
            if (wasPending && !pending) idleSince = now();  // arrival handled: the wait starts
            if (!wasPending && pending && idleSince >= 0) seen.insert(int(std::lround(now() - idleSince)));
            wasPending = pending;
        }
        EXPECT_EQ(seen, c.expected) << c.least << ".." << c.most;
        EXPECT_TRUE(s.anim->isPlaying("Idle1") || s.anim->isPlaying("Idle2"));
        EXPECT_FALSE(s.gun->enabled());
        world.destroy(s.root);
        frame();
    }
}

TEST_F(EnemyTest, SitAndStandEnemyFiresOnlyBetweenFourPointFourAndSixSeconds) {
    // Already at its fire position, so the cycle starts with the alert.
    Soldier s = makeSoldier(world, {.name = "Sitter", .position = {0, 0, 20}, .sitStand = true, .firePos = {0, 0, 20},
                                    .patrol = {{0, 0, 20}}});
    enemies::mission::firstFire() = true;
    run(1);
    ASSERT_TRUE(s.ai->ActivateForFire);
    int firingFrames = 0, hidingFrames = 0;
    for (int f = 0; f < 60 * 18; ++f) {
        frame();
        float t = s.ai->myTimer;
        bool on = s.gun->enabled();
        if (on) {
            ++firingFrames;
            EXPECT_GT(t, 4.4f);
            EXPECT_LT(t, 6.0f);
            EXPECT_TRUE(s.anim->isPlaying("StandingFireLoop"));
        } else if (t > 0 && t < 4.4f) {
            ++hidingFrames;
            EXPECT_TRUE(s.anim->isPlaying("SittingLookingAround"));
        }
    }
    // Three cycles of 6 s: each with about 1.6 s of fire and 4.4 s of hiding.
    EXPECT_NEAR(firingFrames, 3 * 1.6 * 60, 12);
    EXPECT_NEAR(hidingFrames, 3 * 4.4 * 60, 12);
    // The name alone makes a sit-and-stand enemy.
    Soldier named = makeSoldier(world, {.name = "SitStandEnemy", .position = {10, 0, 20}, .firePos = {10, 0, 20}});
    named.ai->SittingLookingAround = "SittingLookingAround";
    run(3);
    EXPECT_TRUE(named.anim->isPlaying("SittingLookingAround"));
    EXPECT_FALSE(named.gun->enabled());
}
