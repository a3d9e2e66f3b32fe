// Combat effects: the hide-out strikes and where their chain ends, timed removal and what a
// removed object leaves behind, the random spray (a start drawn after the stop never shows), the
// signal traces, the first-shot helpers and the desktop card's preset switch; and in the real
// "Level1", a soldier firing at the player shows a muzzle flash, plays his fire sound and sends a
// tracer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/input/scripted_input.h"
#include "engine/render/particles.h"
#include "game/combat/action_camera.h"
#include "game/combat/combat_effects.h"
#include "game/combat/first_shot_helpers.h"
#include "game/combat/gun.h"
#include "game/combat/signal_traces.h"
#include "game/enemies/firing_script.h"
#include "game/flow/mission_state.h"

#include "tests/support/bare_world.h"
#include "tests/support/mission_world.h"

using namespace eng;

namespace {
// Runs small combat helpers alone in a bare world, then checks enemy fire in a loaded level. The
// bare tests share one pattern: set a component's fields before the first frame, step the clock to
// just before and just after a deadline, and look at what exists or emits. Templates stand in for
// the effects that components spawn, and the copies are found among the root objects by their
// "(Clone)" names. The level test instead waits for a soldier to fire and inspects what that shot
// produced.
struct Bare : testsupport::BareWorld {
    TemplateRef templ(const std::string& name) {
        GameObject* t = world.createObject(name);
        world.makeTemplate(t);
        return TemplateRef(t->ref());
    }
    // Counts root objects with exactly this name, so "Smoke" does not match "Smoke(Clone)". An
    // object already asked to go is left out even if the world still lists it.
    int count(const std::string& name) {
        int n = 0;
        for (GameObject* o : world.roots()) n += o->name() == name && !o->destroyRequested();
        return n;
    }
};
}  // namespace

TEST(CombatEffects, HideOutStrikesComeAtTheMarksAndStopForGoodOnceTheMissionIsPaused) {
    Bare b;
    GameObject* mark = b.world.createObject("Mark");
    mark->transform().setPosition({3, 0, 4});
    auto* fx = b.world.createObject("HideOutEffects")->add<PlayerHideOutEffects>();
    fx->AllEffects = {b.templ("DirtStrike")};
    fx->effectPositions = {mark->ref()};
    fx->minTimeInterval = 0.5f;
    fx->maxTimeInterval = 1;
    b.seconds(3.1);
    // Waits of 0.5 to 1 s fit into 3.1 s at least 3 times (3.1 / 1) and at most 6 times (3.1 /
    // 0.5).
    EXPECT_GE(fx->produced, 3);
    EXPECT_LE(fx->produced, 6);
    for (GameObject* o : b.world.roots())
        if (o->name() == "DirtStrike(Clone)") EXPECT_LT(distance(o->transform().position(), Vec3{3, 0, 4}), 1e-4f);
    flow::mission().isPause = true;
    // The pause must outlast the longest wait of 1 s, so that the pending strike comes due while
    // the mission is paused and the chain ends there. A shorter pause could fall between two
    // strikes and go unnoticed.
    b.seconds(1.1);
    const int atPause = fx->produced;
    flow::mission().isPause = false;
    // A chain still running would add several strikes in 5 s, as no wait is longer than 1 s.
    b.seconds(5);
    EXPECT_EQ(fx->produced, atPause) << "a paused mission does not restart them";
}

TEST(CombatEffects, TimedRemovalAndWhatARemovedObjectLeavesBehind) {
    Bare b;
    TemplateRef smoke = b.templ("Smoke");
    GameObject* o = b.world.createObject("Crate");
    o->transform().setPosition({1, 2, 3});
    // The crate is turned so that a copied rotation would show: a quarter turn has w of about
    // 0.707, while no rotation has w = 1.
    o->transform().setRotation(Quat::euler(0, 90, 0));
    o->add<AutoDestroy>()->time = 0.5f;
    o->add<SpawnOnRemoval>()->templates = {smoke};
    // The removal is due at 0.5 s, so the two checks at 0.4 s and 0.6 s bracket it.
    b.seconds(0.4);
    EXPECT_EQ(b.count("Crate"), 1);
    b.seconds(0.2);
    EXPECT_EQ(b.count("Crate"), 0);
    ASSERT_EQ(b.count("Smoke(Clone)"), 1);
    for (GameObject* r : b.world.roots())
        if (r->name() == "Smoke(Clone)") {
            EXPECT_LT(distance(r->transform().position(), Vec3{1, 2, 3}), 1e-4f);
            // The absolute value is needed because a quaternion and its negative describe the same
            // rotation.
            EXPECT_GT(std::fabs(r->transform().rotation().w), 0.9999f) << "no rotation";
        }

    GameObject* burst = b.world.createObject("Burst");
    auto* p = burst->add<ParticleSystem>();
    burst->add<AutoDestroyParticle>()->lifetime = 1;
    b.seconds(0.5);
    EXPECT_TRUE(p->isEmitting());
    // This brings the total to 1.1 s, just past the lifetime of 1 s.
    b.seconds(0.6);
    EXPECT_EQ(b.count("Burst"), 0);
}

TEST(CombatEffects, ASprayShowsBetweenItsStartAndStopAndNeverWhenItsStartComesAfterItsStop) {
    struct Case {
        float start, stop;
        // Both times count from the same beginning. The first spray runs from 0.5 s to 2 s, so it
        // shows at 1 s and is off at 3 s. The second would start at 2.5 s, but its stop at 1 s has
        // already passed; if the start still took effect, the check at 3 s would find it emitting.
        bool showsAt1, showsAt3;
    } cases[] = {{0.5f, 2, true, false}, {2.5f, 1, false, false}};
    for (const Case& c : cases) {
        Bare b;
        GameObject* o = b.world.createObject("Spray");
        auto* p = o->add<ParticleSystem>();
        auto* s = o->add<SprayTimer>();
        // Equal minimum and maximum leave the random draw a single possible value.
        s->startTimeMin = s->startTimeMax = c.start;
        s->stopTimeMin = s->stopTimeMax = c.stop;
        b.seconds(0.1);
        EXPECT_FALSE(p->isEmitting()) << "off until its start";
        b.seconds(0.9);
        EXPECT_EQ(p->isEmitting(), c.showsAt1) << c.start << " .. " << c.stop;
        b.seconds(2);
        EXPECT_EQ(p->isEmitting(), c.showsAt3) << c.start << " .. " << c.stop;
    }
}

TEST(CombatEffects, AHeartMonitorMarkerWithNoDelayJumpsEveryFrameOnlyWhileTheSignalIsOn) {
    Bare b;
    GameObject* o = b.world.createObject("Pulse");
    auto* ecg = o->add<ECG>();
    ecg->delay = 0;
    ecg->zMovementSpeed = 6;
    b.seconds(0.5);
    EXPECT_EQ(o->transform().position().y, 0.0f) << "on the line";
    // 0.5 s at speed 6 is 3 units, along x despite the field's name. One frame covers 0.1, so the
    // tolerance forgives a frame more or less.
    EXPECT_NEAR(o->transform().position().x, 3.0f, 0.15f) << "it runs along its right axis";
    // Holding A turns the signal on; until then the marker stayed at height 0.
    input::scripted::keyDown("A");
    int moves = 0;
    float last = o->transform().position().y;
    for (int i = 0; i < 30; ++i) {
        b.world.frame(1.0 / 60);
        const float y = o->transform().position().y;
        EXPECT_LE(std::fabs(y), 3.0f);
        moves += y != last;
        last = y;
    }
    // Scripted keys are not part of this test's world, so the key is released here.
    input::scripted::keyUp("A");
    // Two of the 30 frames may leave the height unchanged.
    EXPECT_GE(moves, 28);
    b.seconds(10);
    EXPECT_EQ(b.count("Pulse"), 0) << "a marker goes after 10 s";
}

TEST(CombatEffects, FirstShotHelpersRevealObjectsAndSwitchRiflesOn) {
    Bare b;
    GameObject* hidden = b.world.createObject("Flare");
    hidden->setActive(false);
    auto* reveal = b.world.createObject("Reveal")->add<ActiveAfterFirstFire>();
    reveal->activeThese = {hidden->ref(), ObjectRef()};  // a missing entry is skipped
    GameObject* rifle = b.world.createObject("Rifle");
    auto* gun = rifle->add<Gun>();
    gun->setEnabled(false);
    // The rifle switch runs on its own timer and does not wait for the first shot: the gun is on
    // at 1.1 s, before firstFire is set below.
    b.world.createObject("Resolver")->add<FirstFireHitIssueResolver>()->AllGuns = {rifle->ref()};
    b.seconds(0.9);
    EXPECT_FALSE(gun->enabled());
    EXPECT_FALSE(hidden->activeSelf());
    b.seconds(0.2);
    EXPECT_TRUE(gun->enabled()) << "one second after it is enabled";
    flow::mission().firstFire = true;
    b.seconds(0.1);
    EXPECT_TRUE(hidden->activeSelf());
    // With the 0.1 s above, this is 2.1 s after the flag was set, just past the helper's removal.
    b.seconds(2);
    EXPECT_TRUE(b.world.findComponents<ActiveAfterFirstFire>(true).empty()) << "gone 2 s later";
}

TEST(CombatEffects, TheDesktopCardStepsThroughThePresetsThenBackToRandom) {
    Bare b;
    auto* cam = b.world.createObject("ActionCamera")->add<ActionCamera>();
    auto* card = b.world.createObject("HowTo")->add<HowTo>();
    EXPECT_EQ(card->presetname, "Random Presets");
    const int n = int(ActionCamera::presets().size());
    // The card is not given the camera, yet each step must reach it at once, with no frame in
    // between. With n presets, n presses go through 0 to n - 1, and one more returns to -1, which
    // means random.
    for (int i = 0; i < n; ++i) {
        card->nextPreset();  // what F does (the desktop controls test presses it in a mission)
        EXPECT_EQ(card->presetname, "Preset " + std::to_string(i));
        EXPECT_EQ(cam->currentPreset, i);
    }
    card->nextPreset();
    EXPECT_EQ(card->presetname, "Random Presets");
    EXPECT_EQ(cam->currentPreset, -1);
    EXPECT_NE(card->cardText().find("Change Bullet Action :F \n     Random Presets"), std::string::npos);
}

TEST(CombatEffects, ASoldierFiringAtThePlayerShowsAFlashPlaysHisShotAndSendsATracer) {
    testsupport::MissionWorld m;
    {
        ASSERT_TRUE(m.loadAsReturningPlayer("Level1", 1));
        World& world = *m.world;
        for (int i = 0; i < 60; ++i) world.frame(1.0 / 60);
        flow::mission().firstFire = true;  // the alarm
        FiringScript* shooter = nullptr;
        // The search stops in the very frame the first shot is seen. The checks below depend on
        // that, because the flash is short-lived and must still be at the muzzle.
        for (int i = 0; i < 20 * 60 && !shooter; ++i) {
            world.frame(1.0 / 60);
            for (FiringScript* f : world.findComponents<FiringScript>())
                if (f->shotsFired > 0) shooter = f;
        }
        ASSERT_TRUE(shooter) << "someone fires within 20 s of the alarm";
        GameObject* flash = world.find("EnemyMuzzleFlash(Clone)");
        ASSERT_TRUE(flash);
        EXPECT_LT(distance(flash->transform().position(), shooter->bulletFiredPos->transform().position()), 0.01f);
        auto* voice = shooter->get<AudioSource>();
        ASSERT_TRUE(voice);
        EXPECT_GT(voice->voiceCount(), 0) << "his shot is heard";
        // A blend above 0 gives the shot a place in the world, so it fades with distance.
        EXPECT_GT(voice->spatialBlend, 0.0f);
        EXPECT_GE(voice->minDistance, 25.0f) << "loud enough across the ground";
        GameObject* bullet = world.find("EnemyBullet(Clone)");
        ASSERT_TRUE(bullet);
        EXPECT_TRUE(bullet->findChild("Tracer"));
        // The reference is taken while the flash exists. It turns false once the object is
        // destroyed, whereas the raw pointer could not be tested after that.
        ObjectRef flashRef = flash->ref();
        for (int i = 0; i < 30; ++i) world.frame(1.0 / 60);
        EXPECT_FALSE(flashRef) << "the flash goes by itself";
    }
}
