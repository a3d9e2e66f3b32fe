/*
 * Sends the helicopter along one of two paths and makes it attack from firing points. onCreate
 * stores a path without starting it, onFrame starts it once the mission's first shot is recorded,
 * and a distance check on each frame decides firing_. StartHeli works on its own, turning the
 * rotors frame by frame.
 */
#include "game/jet/enemy_heli.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/flow/mission_state.h"
#include "game/enemies/path_manager.h"
#include "game/enemies/waypath.h"
#include "game/flow/flow_support.h"

#include "game/flow/pref_keys.h"

using namespace eng;
using namespace prefkeys;

void EnemyHeliAI::onCreate() {
    if (auto* w = object().get<Waypath>()) {
        // The coin favours one path, and the other stands in when that one is not set. With
        // neither set, the Waypath keeps the container it had.
        PathManager* chosen = eng::random().coin() ? pathcon2.get() : pathcon1.get();
        if (!chosen) chosen = pathcon1 ? pathcon1.get() : pathcon2.get();
        // Chosen now, flown only from the first shot on (SetPath would start it at once).
        if (chosen) w->pathContainer = chosen;
    }
}

void EnemyHeliAI::onFrame() {
    const bool over = flow::mission().isGameOver || flow::mission().isMissionComplete;
    if (flow::mission().firstFire && !moving_) {
        // moving_ lets this run once, so for heliSound the sound setting is read only at take-off.
        moving_ = true;
        if (auto* w = object().get<Waypath>()) w->StartMove();
        if (isTrue(SoundOn)) flow::setAudioEnabled(heliSound, true);
    }
    const Vec3 me = transform().position();
    bool atPoint = false;
    // Within 1 unit of either target counts as being at a firing point; unset targets are skipped.
    for (ObjectRef t : {target1, target2})
        if (GameObject* g = t.get(); g && distance(me, g->transform().position()) <= 1) atPoint = true;
    firing_ = atPoint && !over;
    if (firing_) {
        for (ObjectRef f : {fireEffect1, fireEffect2, fireEffect3}) flow::setActive(f, true);
        flow::setActive(healthDecreaser, true);
        if (isTrue(SoundOn)) flow::setAudioEnabled(fireSound, true);
    } else {
        // Switched off as soon as the helicopter leaves the point or the mission ends.
        flow::setActive(healthDecreaser, false);
    }
    if (over) flow::setAudioEnabled(fireSound, false);
}

ENG_COMPONENT(EnemyHeliAI) {
    t.field("pathcon1", &EnemyHeliAI::pathcon1);
    t.field("pathcon2", &EnemyHeliAI::pathcon2);
    t.field("target1", &EnemyHeliAI::target1);
    t.field("target2", &EnemyHeliAI::target2);
    t.field("fireEffect1", &EnemyHeliAI::fireEffect1);
    t.field("fireEffect2", &EnemyHeliAI::fireEffect2);
    t.field("fireEffect3", &EnemyHeliAI::fireEffect3);
    t.field("healthDecreaser", &EnemyHeliAI::healthDecreaser);
    t.field("heliSound", &EnemyHeliAI::heliSound);
    t.field("fireSound", &EnemyHeliAI::fireSound);
}

void StartHeli::onStart() {
    if (isTrue(SoundOn) && activeMyRootSound)
        if (auto* a = object().root().get<AudioSource>()) a->setEnabled(true);
}

void StartHeli::onFrame() {
    // The speeds are angles per frame: at 20 degrees, a rotor comes round every 18 frames.
    if (GameObject* t = topFan.get()) t->transform().rotate({0, speedTopFan, 0});
    if (GameObject* b = backFan.get()) b->transform().rotate({speedBackFan, 0, 0});
}

ENG_COMPONENT(StartHeli) {
    t.field("topFan", &StartHeli::topFan);
    t.field("backFan", &StartHeli::backFan);
    t.field("speedTopFan", &StartHeli::speedTopFan);
    t.field("speedBackFan", &StartHeli::speedBackFan);
    t.field("activeMyRootSound", &StartHeli::activeMyRootSound);
}
