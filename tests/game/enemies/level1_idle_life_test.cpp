// Level1 before and after the alarm: its soldiers talk, smoke and look around (the clips playing
// on the real soldiers), the smoker's glow and puffs follow his clip; the first shot ends all of
// it, the siren starts a second later and every soldier turns to the fight. And the smoker's
// bounds, which are all exclusive.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "game/enemies/idle_behaviours.h"
#include "game/enemies/smoking_ai.h"
#include "game/flow/mission_state.h"
#include "tests/support/mission_world.h"

using namespace eng;

TEST(SmokingAI, WhatShowsAtEachPointOfTheClip) {
    struct Case {
        float t;
        bool rising, puff, glow;
    } cases[] = {
        {0.1f, true, false, false},  {0.23f, true, false, false}, {0.25f, false, false, true},
        {0.3f, false, false, false}, {0.34f, true, false, false}, {0.4f, true, true, false},
        {0.5f, true, false, false},  {0.82f, false, false, false}, {0.87f, false, true, false},
        {0.95f, true, true, false},  {0.99f, true, false, false},
    };
    for (const Case& c : cases) {
        SmokingAI::Looks l = SmokingAI::at(c.t);
        EXPECT_EQ(l.rising, c.rising) << c.t;
        EXPECT_EQ(l.puff, c.puff) << c.t;
        EXPECT_EQ(l.glow, c.glow) << c.t;
    }
}

TEST(Level1IdleLife, SoldiersTalkSmokeAndLookAroundUntilTheFirstShotThenTheSirenWails) {
    testsupport::MissionWorld m;
    {
        ASSERT_TRUE(m.loadAsReturningPlayer("Level1", 1));
        World& world = *m.world;
        std::map<std::string, int> seen;  // clip -> frames it played on some soldier
        bool glowed = false, puffed = false;
        for (int i = 0; i < 16 * 60; ++i) {
            world.frame(1.0 / 60);
            for (GameObject* s : world.findAllWithTag("EnemyRoot"))
                if (auto* a = s->get<Animation>())
                    for (const char* c : {"Talking", "Smoking", "LookAround"}) seen[c] += a->isPlaying(c);
            glowed = glowed || world.find("burningObject");
            puffed = puffed || world.find("PuffSmoke");
        }
        for (const char* c : {"Talking", "Smoking", "LookAround"}) EXPECT_GT(seen[c], 60) << c << " never played";
        EXPECT_TRUE(glowed) << "the cigarette glows as he draws";
        EXPECT_TRUE(puffed) << "and he breathes the smoke out";

        GameObject* siren = world.find("Siren");
        ASSERT_TRUE(siren);
        EXPECT_FALSE(siren->get<AudioSource>()->enabled());
        flow::mission().firstFire = true;  // the player's first shot
        for (int i = 0; i < 90; ++i) world.frame(1.0 / 60);
        EXPECT_TRUE(siren->get<AudioSource>()->enabled()) << "a second after the shot";
        EXPECT_TRUE(world.findComponents<BeforeFireIdleAnims>(true).empty());
        for (int i = 0; i < 60; ++i) world.frame(1.0 / 60);
        for (GameObject* s : world.findAllWithTag("EnemyRoot"))
            if (auto* a = s->get<Animation>())
                for (const char* c : {"Talking", "Smoking"}) EXPECT_FALSE(a->isPlaying(c)) << s->name() << " " << c;
        EXPECT_FALSE(world.find("burningObject"));
        EXPECT_FALSE(world.find("PuffSmoke"));
        flow::mission().firstFire = false;
    }
}
