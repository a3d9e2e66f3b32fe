/*
 * Runs idle clips on a self-renewing timer until the first shot is fired. NextAnimation plays one
 * entry and queues itself for the next, while the subclasses supply the clip list and start the
 * chain once. LeaderAddressSwitcher polls the leader's distance to his spot and swaps which of his
 * two behaviours is enabled. All three components watch the same firstFire() flag and destroy
 * themselves when it is set.
 */
#include "game/enemies/idle_behaviours.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/enemies/clips.h"
#include "game/enemies/enemy_patrol_ai.h"
#include "game/enemies/mission_link.h"

using namespace eng;

ENG_COMPONENT(LeaderAddressing) {
    t.field("lookDirection", &LeaderAddressing::lookDirection);
    t.field("Anims", &LeaderAddressing::Anims);
    t.field("timers", &LeaderAddressing::timers);
    t.field("index", &LeaderAddressing::index);
    t.method("NextAnimation", &LeaderAddressing::NextAnimation);
}

ENG_COMPONENT(LeaderAddressSwitcher) { t.field("destination", &LeaderAddressSwitcher::destination); }

ENG_COMPONENT(BeforeFireIdleAnims) {
    t.field("idleAnims", &BeforeFireIdleAnims::idleAnims);
    t.field("timers", &BeforeFireIdleAnims::timers);
    t.field("index", &BeforeFireIdleAnims::index);
    t.method("NextAnimation", &BeforeFireIdleAnims::NextAnimation);
}

void IdleClipCycle::NextAnimation() {
    // Without timers there is no delay to queue with, so the cycle does not start. The timers, not
    // the clips, set its length: with {4, 6} entry 0 lasts 4 s, entry 1 lasts 6 s, then index 2
    // wraps to 0.
    if (timers.empty()) return;
    if (index >= int(timers.size())) index = 0;
    const std::vector<std::string>& list = clips();
    if (index < int(list.size()) && !list[std::size_t(index)].empty()) {
        enemies::Clips c = enemies::Clips::of(object());
        c.stopAll();
        c.crossFade(list[std::size_t(index)], 0.7f);
    }
    invoke("NextAnimation", float(timers[std::size_t(index)]));
    // Between calls index names the next entry, not the one playing.
    ++index;
}

void LeaderAddressing::onEnable() {
    // The switcher enables this component on every frame at the spot, and a second start would run
    // two timer chains side by side.
    if (started_) return;
    started_ = true;
    if (!Anims.empty()) enemies::Clips::of(object()).setSpeed(Anims[0], 0.5f);
    NextAnimation();
}

void LeaderAddressing::onFrame() {
    if (enemies::mission::firstFire()) {
        destroy(this);
        return;
    }
    if (GameObject* look = lookDirection.get()) {
        Transform& tr = transform();
        Vec3 to = look->transform().position() - tr.position();
        if (to.sqrLength() > 1e-6f)
            tr.setRotation(slerp(tr.rotation(), Quat::lookRotation(to, Vec3::up()), time().deltaTime * 6));
        // Keeps the yaw only, so a target higher or lower than the leader does not tilt him.
        tr.setEulerAngles({0, tr.eulerAngles().y, 0});
    }
}

void LeaderAddressSwitcher::onFrame() {
    auto* patrol = get<EnemypetrolAI>();
    auto* speech = get<LeaderAddressing>();
    if (enemies::mission::firstFire()) {
        // The patrol comes back on at the shot whether or not he had reached the spot.
        if (patrol) patrol->setEnabled(true);
        if (speech) {
            speech->setEnabled(false);
            destroy(speech);
        }
        destroy(this);
        return;
    }
    GameObject* spot = destination.get();
    if (spot && distance(transform().position(), spot->transform().position()) < 0.99f) {
        if (patrol) patrol->setEnabled(false);
        if (speech) speech->setEnabled(true);
    }
}

void BeforeFireIdleAnims::onEnable() {
    if (started_) return;
    started_ = true;
    NextAnimation();
}

void BeforeFireIdleAnims::onFrame() {
    if (enemies::mission::firstFire()) destroy(this);
}
