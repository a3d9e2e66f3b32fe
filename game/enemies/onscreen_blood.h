// OnscreenBlood: a full-screen blood overlay that fades in and out, and the timed health drain
// some missions run (a repeating hit while enemies live, armour first), the dog attack, and the
// tank hit that empties both bars. Several copies serve different missions.
#pragma once

#include "engine/core/component.h"
#include "engine/data/assets.h"

class OnscreenBlood : public eng::Component {
public:
    eng::TextureRef fadeOutTexture;
    float fadeSpeed = 0.3f;
    int drawDepth = -1;
    float alpha = 0;
    int fadeDir = 1;
    bool isFadeIn = false, isFadeOut = false;
    bool isDestroyMe = false, isSetActiveFalse = false;
    bool isShowMeAgainNagain = false;
    float repeatAfterTime = 0, fadeAfterTime = 0;
    eng::ObjectRef healthBarWidth, ArmourBarWidth;
    float HealthSubtractFactor = 0.166f;
    float ArmourSubtractFactor = 0.166f;
    bool armourEquipped = false;
    eng::SoundRef playerGetHit, vestGetHit;
    eng::ObjectRef lowHealthSound;
    eng::ObjectRef playerEffects;
    eng::ObjectRef armourHealthText;
    eng::ObjectRef increaseHealthBtn;
    bool isTank = false;
    bool isDogAttacking = false;
    eng::ObjectRef dog;
    bool otherThanEnemy = false;
    /// The armour count shown by the drain.
    static int hitsRemaining;

    void fadeIn() { fadeDir = 1; }
    void fadeOut() { fadeDir = -1; }
    void tankHit();
    void HealthDecreaser();
    void ArmourHealthDecreaser();
    void DoItAgain();
    void AfterMe();
    void setMeActiveFalse();

    void onStart() override;
    void onEnable() override;
    void onFrame() override;
    void onGui() override;

private:
    void shake();
    void play(const eng::SoundRef& clip, float volume);
};

/// startDecreasingHealth: once the player has fired, activates `decreaser` after `timer` seconds
/// (a drain that starts late) and removes its own object 2 s later.
class startDecreasingHealth : public eng::Component {
public:
    eng::ObjectRef decreaser;
    float timer = 2;
    void StartDec();
    void onFrame() override;
};

/// BloodSpread: a blood pool decal that darkens after a few seconds and grows for 30 s.
class BloodSpread : public eng::Component {
public:
    float myTimer = 0;
    float growth = 0.01f;
    void onFrame() override;
};
