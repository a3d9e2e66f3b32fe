/*
 * Takes hits off the armour and health bars, which are themselves the store: a hit reads a bar's
 * fill, subtracts a step and writes it back. Step sizes and armour hits come from the saved
 * preferences and the mission number, loaded once before the first hit can land. A hit starts in
 * onEnable, runs through HitArmour, and reaches HitPlayer only when no armour is equipped or its
 * count is used up. The dog of Level8 takes a separate path in onFrame, which ignores the step
 * sizes and empties a whole bar at once.
 */
#include "game/enemies/health_handler.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/flow/pref_keys.h"
#include "engine/data/prefs.h"
#include "game/enemies/bars.h"
#include "game/enemies/damage_tables.h"
#include "game/enemies/mission_link.h"
#include "game/enemies/shakers.h"

using namespace eng;
namespace m = enemies::mission;
namespace bars = enemies::bars;

// HitArmour and DisableMe are passed to invoke as strings, so a rename must change both places.
// ArmourSubtractFactor, IhaveArmour and armourHitsRemaining are not registered, since
// setUpFromStore supplies them.
ENG_COMPONENT(HealthHandler) {
    t.field("bloodTextureGO", &HealthHandler::bloodTextureGO);
    t.field("healthBarWidth", &HealthHandler::healthBarWidth);
    t.field("ArmourBarWidth", &HealthHandler::ArmourBarWidth);
    t.field("armourHealthText", &HealthHandler::armourHealthText);
    t.field("vestGetHit", &HealthHandler::vestGetHit);
    t.field("increaseHealthBtn", &HealthHandler::increaseHealthBtn);
    t.field("playerGetHit", &HealthHandler::playerGetHit);
    t.field("HealthSubtractFactor", &HealthHandler::HealthSubtractFactor);
    t.field("lowHealthSound", &HealthHandler::lowHealthSound);
    t.field("iNeedMedicSound", &HealthHandler::iNeedMedicSound);
    t.field("dogGO", &HealthHandler::dogGO);
    t.field("player", &HealthHandler::player);
    t.field("handHelpGO", &HealthHandler::handHelpGO);
    t.method("HitArmour", &HealthHandler::HitArmour);
    t.method("HitPlayer", &HealthHandler::HitPlayer);
    t.method("DisableMe", &HealthHandler::DisableMe);
}

void HealthHandler::setUpFromStore() {
    setUp_ = true;
    // Replaces whatever value the registered field held before. The armour fields keep their
    // defaults when nothing is equipped, and IhaveArmour == false then sends hits straight to
    // health.
    HealthSubtractFactor = enemies::healthPerHit(m::missionNumber());
    enemies::Armour a = enemies::armourFor(prefkeys::read(prefkeys::ArmourEquipped));
    if (a.equipped) {
        armourHitsRemaining = a.hitsRemaining;
        ArmourSubtractFactor = a.perHit;
        IhaveArmour = true;
    }
}

// The first enabling comes before the start; the hit scheduled there must find the tables set,
// so the store is read at whichever comes first.
void HealthHandler::onEnable() {
    if (!setUp_) setUpFromStore();
    invoke("HitArmour", 0.2f);
    invoke("DisableMe", 1);
}

void HealthHandler::onStart() {
    if (!setUp_) setUpFromStore();
}

void HealthHandler::playOnOwnSource(const SoundRef& clip, float volume) {
    if (!clip) return;
    if (auto* src = get<AudioSource>()) src->playOneShot(clip, volume);
}

void HealthHandler::HitArmour() {
    // Zero still counts as a hit to absorb, so a count of 3 takes four hits: the text shows 3, 2,
    // 1, 0, the count ends at -1, and the fifth hit goes to health.
    if (armourHitsRemaining >= 0 && IhaveArmour) {
        float armour = bars::fill(ArmourBarWidth);
        // An almost empty bar ends the hit here without passing it to health, so the step and the
        // count of an armour must run out together. From a full bar, a step of 0.25 suits a count
        // of 3.
        if (armour <= 0.05f || m::enemyRoots() == 0) return;
        armour -= ArmourSubtractFactor;
        bars::setFill(ArmourBarWidth, armour);
        bars::setText(armourHealthText, std::to_string(armourHitsRemaining));
        --armourHitsRemaining;
        if (armour > 0.1f && m::soundOn()) playOnOwnSource(vestGetHit, 2);
        return;
    }
    HitPlayer();
}

void HealthHandler::HitPlayer() {
    float health = bars::fill(healthBarWidth);
    bool touch = true;  // the touch control mode is the only one the phone build offers by default
    // Judged on the health before this hit. With a step of 0.166, a hit at 0.6 leaves 0.434 but
    // shows no prompt; the next hit does.
    if (health < 0.57f && prefkeys::read(prefkeys::TotalHealthKits) > 0 && touch) {
        bars::enableAnimator(increaseHealthBtn);
        if (prefkeys::read(prefkeys::HandHelpDone) != prefkeys::Done)
            if (GameObject* hand = handHelpGO.get()) hand->setActive(true);
    }
    if (GameObject* blood = bloodTextureGO.get()) blood->setActive(true);
    GameObject* fpsMain = eng::find("FPSmain");
    auto shake = [&] {
        if (fpsMain)
            if (auto* s = fpsMain->get<shakerJS>()) s->shake = 0.35f;
    };
    shake();
    if (health > 0 && m::soundOn()) playOnOwnSource(playerGetHit, 0.1f);
    if (health > 0.05f) bars::setFill(healthBarWidth, health - HealthSubtractFactor);
    else bars::setFill(healthBarWidth, 0);  // the player dies
    // Read again because the warning depends on the health after the hit: 0.434 - 0.166 = 0.268 is
    // below 0.35 and asks for it. Both sounds get the same flag, which also needs lowHealthSound
    // to be set.
    health = bars::fill(healthBarWidth);
    bool warn = health < 0.35f && lowHealthSound && m::soundOn() && m::enemyRoots() > 0;
    bars::setSound(lowHealthSound, warn);
    bars::setSound(iNeedMedicSound, warn);
}

void HealthHandler::onFrame() {
    if (m::sceneName() != "Level8") return;
    GameObject* dog = dogGO.get();
    GameObject* p = player.get();
    if (!dog || !p || distance(dog->transform().position(), p->transform().position()) > 4.4f) return;
    // The bite takes the armour whole and then the health. Emptying the armour bar without using
    // the armour up would leave an empty bar that swallows every later hit.
    if (armourHitsRemaining >= 0 && IhaveArmour) {
        // Setting the count to -1 as well makes the next frame in range take the health branch, so
        // a player with armour survives the first frame of the bite only.
        bars::setFill(ArmourBarWidth, 0);
        bars::setText(armourHealthText, "0");
        armourHitsRemaining = -1;
    } else {
        bars::setFill(healthBarWidth, 0);
    }
}
