/*
 * Runs a repeating timed hit that lowers a health or armour bar while counted enemies remain, and
 * draws a fading full-screen texture in the GUI pass. DoItAgain keeps rescheduling itself and
 * picks the bar by armourEquipped; the armour path hands over to the health path once its bar is
 * nearly empty. Hits set alpha and fadeDir, AfterMe later reverses the fade, and onGui advances
 * it. The bars' fills are read back as the current health and armour, so no separate number is
 * kept here. Two smaller components start such a drain late and grow a blood decal.
 */
#include "game/enemies/onscreen_blood.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/flow/pref_keys.h"
#include "engine/data/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/gui.h"
#include "game/enemies/bars.h"
#include "game/enemies/damage_tables.h"
#include "game/enemies/mission_link.h"
#include "game/enemies/shakers.h"

using namespace eng;
namespace m = enemies::mission;
namespace bars = enemies::bars;

int OnscreenBlood::hitsRemaining = 0;
// The count is static and so outlives any one overlay; this registered reset puts it back to zero.
static const bool hitsReset = registerStaticReset([] { OnscreenBlood::hitsRemaining = 0; });

ENG_COMPONENT(OnscreenBlood) {
    t.field("fadeOutTexture", &OnscreenBlood::fadeOutTexture);
    t.field("fadeSpeed", &OnscreenBlood::fadeSpeed);
    t.field("drawDepth", &OnscreenBlood::drawDepth);
    t.field("alpha", &OnscreenBlood::alpha);
    t.field("fadeDir", &OnscreenBlood::fadeDir);
    t.field("isFadeIn", &OnscreenBlood::isFadeIn);
    t.field("isFadeOut", &OnscreenBlood::isFadeOut);
    t.field("isDestroyMe", &OnscreenBlood::isDestroyMe);
    t.field("isSetActiveFalse", &OnscreenBlood::isSetActiveFalse);
    t.field("isShowMeAgainNagain", &OnscreenBlood::isShowMeAgainNagain);
    t.field("repeatAfterTime", &OnscreenBlood::repeatAfterTime);
    t.field("fadeAfterTime", &OnscreenBlood::fadeAfterTime);
    t.field("healthBarWidth", &OnscreenBlood::healthBarWidth);
    t.field("ArmourBarWidth", &OnscreenBlood::ArmourBarWidth);
    t.field("HealthSubtractFactor", &OnscreenBlood::HealthSubtractFactor);
    t.field("playerGetHit", &OnscreenBlood::playerGetHit);
    t.field("vestGetHit", &OnscreenBlood::vestGetHit);
    t.field("playerEffects", &OnscreenBlood::playerEffects);
    t.field("armourHealthText", &OnscreenBlood::armourHealthText);
    t.field("increaseHealthBtn", &OnscreenBlood::increaseHealthBtn);
    t.field("isTank", &OnscreenBlood::isTank);
    t.field("isDogAttacking", &OnscreenBlood::isDogAttacking);
    t.field("dog", &OnscreenBlood::dog);
    t.field("otherThanEnemy", &OnscreenBlood::otherThanEnemy);
    t.method("fadeIn", &OnscreenBlood::fadeIn);
    t.method("fadeOut", &OnscreenBlood::fadeOut);
    t.method("tankHit", &OnscreenBlood::tankHit);
    t.method("HealthDecreaser", &OnscreenBlood::HealthDecreaser);
    t.method("ArmourHealthDecreaser", &OnscreenBlood::ArmourHealthDecreaser);
    t.method("DoItAgain", &OnscreenBlood::DoItAgain);
    t.method("AfterMe", &OnscreenBlood::AfterMe);
    t.method("setMeActiveFalse", &OnscreenBlood::setMeActiveFalse);
}

// Looks the camera rig up by name at each hit, and does nothing if the object or its shaker is
// missing.
void OnscreenBlood::shake() {
    if (GameObject* f = eng::find("FPSmain"))
        if (auto* s = f->get<shakerJS>()) s->shake = 0.35f;
}

void OnscreenBlood::play(const SoundRef& clip, float volume) {
    if (!clip || !m::soundOn()) return;
    if (auto* src = get<AudioSource>()) src->playOneShot(clip, volume);
}

void OnscreenBlood::onStart() {
    lowHealthSound = eng::find("LowHealthSound");
    // Without equipped armour the defaults stay and armourEquipped remains false, which sends the
    // drain straight to health.
    enemies::Armour a = enemies::armourFor(prefkeys::read(prefkeys::ArmourEquipped));
    if (a.equipped) {
        ArmourSubtractFactor = a.perHit;
        hitsRemaining = a.hitsRemaining;
        armourEquipped = true;
    }
    // Must follow the armour lookup, because DoItAgain reads armourEquipped at once to choose the
    // bar for the first hit.
    if (isShowMeAgainNagain) DoItAgain();
    if (GameObject* fx = playerEffects.get()) fx->setActive(true);
    // This empties the bar but leaves armourEquipped alone. With a vest on, the first armour tick
    // therefore finds nothing to take and passes to HealthDecreaser.
    if (otherThanEnemy) {
        ArmourSubtractFactor = 0.5f;
        bars::setFill(ArmourBarWidth, 0);
        bars::setText(armourHealthText, "0");
    }
}

// Both modes start at full alpha: isFadeIn falls from there, isFadeOut is held at the cap, and
// AfterMe reverses either one after fadeAfterTime. If both flags are set, isFadeIn wins.
void OnscreenBlood::onEnable() {
    if (isFadeIn) alpha = 1, fadeDir = -1;
    else if (isFadeOut) alpha = 1, fadeDir = 1;
    invoke("AfterMe", fadeAfterTime);
}

void OnscreenBlood::AfterMe() {
    // The two-second delay leaves time for the reversed fade below to be seen. Destroying takes
    // precedence over deactivating.
    if (isDestroyMe) eng::destroy(&object(), 2);
    else if (isSetActiveFalse) invoke("setMeActiveFalse", 2);
    if (isFadeIn) fadeDir = 1;
    else if (isFadeOut) fadeDir = -1;
}

void OnscreenBlood::setMeActiveFalse() { object().setActive(false); }

// Schedules its own next run first, so the cycle goes on whatever the hit does; the decreasers
// themselves check whether enemies are left. With armour on during a dog attack no hit is queued,
// as onFrame already drains health then.
void OnscreenBlood::DoItAgain() {
    invoke("DoItAgain", repeatAfterTime);
    if (!armourEquipped) invoke("HealthDecreaser", 0.5f);
    else if (!isDogAttacking) invoke("ArmourHealthDecreaser", 0.5f);
}

void OnscreenBlood::HealthDecreaser() {
    // From here on DoItAgain chooses health, and onGui, which holds the texture back while armour
    // is on, begins to draw it.
    armourEquipped = false;
    float health = bars::fill(healthBarWidth);
    if (health < 0.5f && prefkeys::read(prefkeys::TotalHealthKits) > 0) bars::enableAnimator(increaseHealthBtn);
    // With the default 0.166 a full bar goes 0.834, 0.668, 0.502, 0.336, 0.17, 0.004 and then
    // stays, since hits stop at 0.1 or below. The low-health sound condition is first met after
    // the fourth hit.
    if (health > 0.1f && m::enemyRoots() > 0) {
        shake();
        play(playerGetHit, 2);
        if (isFadeIn) {
            alpha = 1, fadeDir = -1;
            invoke("AfterMe", fadeAfterTime);
        } else if (isFadeOut) {
            alpha = 1, fadeDir = 1;
            invoke("AfterMe", fadeAfterTime);
        }
        bars::setFill(healthBarWidth, health - HealthSubtractFactor);
    }
    // Read again so that the sound follows the fill after this hit, and is switched off once
    // health is back up or no enemy is left.
    health = bars::fill(healthBarWidth);
    bars::setSound(lowHealthSound, health < 0.35f && lowHealthSound && m::soundOn() && m::enemyRoots() > 0);
    if (isDogAttacking) {
        bars::setFill(ArmourBarWidth, 0);
        hitsRemaining = 0;
        bars::setText(armourHealthText, "0");
    }
}

void OnscreenBlood::ArmourHealthDecreaser() {
    float armour = bars::fill(ArmourBarWidth);
    if (armour > 0.1f && m::enemyRoots() > 0) {
        bars::setFill(ArmourBarWidth, armour - ArmourSubtractFactor);
        // The label takes the count before it drops: at 5 it shows 5, and 4 is kept for the next
        // hit.
        bars::setText(armourHealthText, std::to_string(hitsRemaining));
        --hitsRemaining;
        shake();
    }
    armour = bars::fill(ArmourBarWidth);
    if (armour > 0.1f) play(vestGetHit, 2);
    // HealthDecreaser is what clears armourEquipped, so the switch to health happens only when
    // this delayed call runs.
    if (armour < 0.1f) invoke("HealthDecreaser", 3);
}

void OnscreenBlood::tankHit() {
    bars::setFill(healthBarWidth, 0);
    bars::setFill(ArmourBarWidth, 0);
}

// A dog attack bypasses the timer and takes one health step per frame while the dog exists; when
// the dog is gone the overlay removes itself.
void OnscreenBlood::onFrame() {
    if (!isDogAttacking) return;
    if (dog) HealthDecreaser();
    else eng::destroy(&object());
}

void OnscreenBlood::onGui() {
    alpha += fadeSpeed * float(fadeDir) * eng::time().deltaTime;
    // Storing the clamped value lets a reversed fade show at once instead of first working off an
    // overshoot. An alpha of 1 set by a hit becomes at most 0.8 here.
    alpha = std::min(clamp01(alpha), 0.8f);
    Color c = gui::color();
    c.a = alpha;
    gui::setColor(c);
    if (!armourEquipped) {
        gui::setDepth(drawDepth);
        const Screen& s = eng::world().screen();
        gui::drawTexture(Rect{0, 0, float(s.width), float(s.height)}, fadeOutTexture);
    }
}

ENG_COMPONENT(startDecreasingHealth) {
    t.field("decreaser", &startDecreasingHealth::decreaser);
    t.field("timer", &startDecreasingHealth::timer);
    t.method("StartDec", &startDecreasingHealth::StartDec);
}

void startDecreasingHealth::onFrame() {
    if (m::firstFire()) invoke("StartDec", timer);
}

void startDecreasingHealth::StartDec() {
    if (GameObject* d = decreaser.get()) d->setActive(true);
    eng::destroy(&object(), 2);
}

ENG_COMPONENT(BloodSpread) {
    t.field("myTimer", &BloodSpread::myTimer);
    t.field("growth", &BloodSpread::growth);
}

void BloodSpread::onFrame() {
    float dt = eng::time().deltaTime;
    // The threshold is drawn anew each frame from the whole numbers 3 to 6, so darkening starts at
    // a varying moment after 3 s and at the latest just past 6 s. Each success adds 0.5 alpha, up
    // to 1.
    myTimer += dt;
    // The decal's colour lives on its mesh renderer.
    if (myTimer > float(eng::random().range(3, 7)))
        if (auto* r = get<MeshRenderer>())
            if (r->color.a < 1) r->color.a = std::min(1.0f, r->color.a + 0.5f);
    // Growth is per second and per axis: the default 0.01 adds about 0.3 to each axis over 30 s.
    if (myTimer < 30) transform().setLocalScale(transform().localScale() + Vec3{1, 1, 1} * (growth * dt));
}
