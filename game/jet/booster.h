// The speed booster of a rail flight: a held button (or Left Shift) pushes the jet forward in its
// box for `BoostTime` seconds per boost; a release keeps the rest of the boost for the next press.
// Boosts are counted in the saved "boosts" (4 on a new install; nothing adds more).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/registry.h"

class Booster : public eng::Component {
public:
    float BoostTime = 5;
    float RemainingTime = 0;
    float tt = 0;
    float t = 0;
    bool boost = false;
    int BoosterCount = 0;
    int Forwarddeviation = 40;
    int forwardLimit = 60;
    eng::ObjectRef BoosterImage, BoosterBundle, topBar, BoosterSound, Player;
    float blur = 0;  ///< the speed effect's strength, 0..1

    void onEnable() override;
    void onFrame() override;
    void BoostStart();
    void BoostStop();
    void showBoosterBundle();
    void HideBoosterBundle();

private:
    bool begun_ = false;
};
