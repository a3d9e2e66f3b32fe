// HealthHandler: the player's side of an enemy hit. It sits disabled on the object
// "HealthHandler"; an enemy bullet enables it, and enabling is the whole hit request. 0.2 s later
// the hit lands on the armour while any is left, else on health (shake, hit sound, blood overlay,
// the health-kit prompt, the low-health warning); 1 s after enabling it switches itself off
// again, so at most one hit lands per second.
#pragma once

#include "engine/core/component.h"
#include "engine/data/assets.h"

class HealthHandler : public eng::Component {
public:
    eng::ObjectRef bloodTextureGO;
    eng::ObjectRef healthBarWidth;
    eng::ObjectRef ArmourBarWidth;
    float ArmourSubtractFactor = 0;
    eng::ObjectRef armourHealthText;
    bool IhaveArmour = false;
    int armourHitsRemaining = 0;
    eng::SoundRef vestGetHit;
    eng::ObjectRef increaseHealthBtn;
    eng::SoundRef playerGetHit;
    float HealthSubtractFactor = 0.166f;
    eng::ObjectRef lowHealthSound;
    eng::ObjectRef iNeedMedicSound;
    eng::ObjectRef dogGO;
    eng::ObjectRef player;
    eng::ObjectRef handHelpGO;

    void HitArmour();
    void HitPlayer();
    void DisableMe() { setEnabled(false); }

    void onEnable() override;
    void onStart() override;
    void onFrame() override;

private:
    void setUpFromStore();
    void playOnOwnSource(const eng::SoundRef& clip, float volume);
    bool setUp_ = false;
};
