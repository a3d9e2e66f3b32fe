/*
 * Runs the boost as a clock measured from the last press. BoostStart stamps the time, onFrame
 * derives RemainingTime from it, moves the jet and spends boosts, and BoostStop stores what is
 * left as the next press's length. The saved count is the lasting one and BoosterCount is its
 * working copy. The bundle panel stops game time while open and rereads the count on closing.
 */
#include "game/jet/booster.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/flow/flow_support.h"
#include "game/flow/pref_keys.h"

using namespace eng;
using namespace prefkeys;

void Booster::onEnable() {
    // Set-up happens once, so switching the object off and on does not hand back a partly used
    // boost.
    if (begun_) return;
    begun_ = true;
    if (GameObject* p = findWithTag("Player")) Player = p->ref();
    writeDefaultIfAbsent(boosts);
    BoosterCount = read(boosts);
    // tt keeps the full length for the meter and for refills, since BoostTime shrinks with each
    // release.
    tt = RemainingTime = BoostTime;
    if (BoosterCount != 0) {
        flow::setFill(BoosterImage, 1);
    } else {
        flow::setFill(BoosterImage, 0);
        RemainingTime = 0;
    }
}

void Booster::BoostStart() {
    boost = true;
    t = float(time().time);
    if (BoosterCount != 0 && read(boosts) != 0) flow::setAudioEnabled(BoosterSound, true);
}

void Booster::BoostStop() {
    boost = false;
    // Released 2 s into a 5 s boost, BoostTime becomes 3, the meter shows 3 / 5 = 0.6, and the
    // next press counts down from 3.
    BoostTime = RemainingTime;
    flow::setAudioEnabled(BoosterSound, false);
}

void Booster::onFrame() {
    const float dt = time().deltaTime;
    if (RemainingTime > 0) flow::setFill(BoosterImage, tt > 0 ? RemainingTime / tt : 0);
    else {
        // With nothing left, a press is dropped here before it can push the jet.
        boost = false;
        blur = 0;
        flow::setFill(BoosterImage, 0);
    }
    GameObject* p = Player.get();
    if (boost) {
        RemainingTime = BoostTime - (float(time().time) - t);
        if (RemainingTime > 0 && BoosterCount > 0) {
            if (p) {
                Vec3 lp = p->transform().localPosition();
                if (lp.z < float(forwardLimit)) {
                    // Works out as 80 units a second with a deviation of 40: at dt 0.02 the step
                    // is 1.6. The limit is tested before the step, so the last one may pass it
                    // slightly.
                    lp.z = lerp(lp.z, lp.z + float(Forwarddeviation), 2 * dt);
                    p->transform().setLocalPosition(lp);
                }
            }
            blur = lerp(0, 1, 40 * dt);
            return;
        }
        // Reached with a boost in hand only once its time has run out, as the branch above returns
        // until then.
        if (RemainingTime <= 0.1f && BoosterCount > 0) {
            BoosterCount -= 1;
            if (read(boosts) > 0) {
                write(boosts, read(boosts) - 1);
                BoosterCount = read(boosts);
                log::info("boosts_cycle" + std::to_string(BoosterCount));
            }
            if (BoosterCount > 0) {
                // A button still held runs straight on into the next boost at full length. After
                // the last boost RemainingTime stays at or below zero, and the next frame ends the
                // press.
                BoostTime = RemainingTime = tt;
                t = float(time().time);
            }
        }
        return;
    }
    if (p) {
        Vec3 lp = p->transform().localPosition();
        if (lp.z > 0) lp.z = lerp(lp.z, lp.z - float(Forwarddeviation), 2 * dt);
        // Stops the drift back exactly at the rest position.
        if (lp.z < 0) lp.z = 0;
        p->transform().setLocalPosition(lp);
    }
    blur = 0;
}

void Booster::showBoosterBundle() {
    flow::setTimeScale(0);
    flow::setActive(BoosterBundle, true);
    flow::setActive(topBar, false);
}

void Booster::HideBoosterBundle() {
    // Cleared so that a press held when the panel opened does not resume on closing.
    boost = false;
    flow::setTimeScale(1);
    BoosterCount = read(boosts);
    log::info("boosts_hide" + std::to_string(BoosterCount));
    if (BoosterCount > 0) {
        tt = RemainingTime = BoostTime;
        flow::setFill(BoosterImage, 1);
    }
    flow::setActive(BoosterBundle, false);
    flow::setActive(topBar, true);
}

ENG_COMPONENT(Booster) {
    t.field("BoostTime", &Booster::BoostTime);
    t.field("Forwarddeviation", &Booster::Forwarddeviation);
    t.field("forwardLimit", &Booster::forwardLimit);
    t.field("BoosterImage", &Booster::BoosterImage);
    t.field("BoosterBundle", &Booster::BoosterBundle);
    t.field("topBar", &Booster::topBar);
    t.field("BoosterSound", &Booster::BoosterSound);
    t.field("Player", &Booster::Player);
    t.method("BoostStart", &Booster::BoostStart);
    t.method("BoostStop", &Booster::BoostStop);
    t.method("showBoosterBundle", &Booster::showBoosterBundle);
    t.method("HideBoosterBundle", &Booster::HideBoosterBundle);
}
