// FiringScript: an enemy's gun. While enabled it launches a bullet from a launch point that always
// points at the player, at a whole-second interval fixed for its life (2, 3 or 4 s), and only at
// the moment its fire clip is visibly shooting (past 15 % of the clip). Never in its first 2 s,
// never while the hit reaction or the hiding clip plays. The patrol behaviour switches it on and
// off every frame; being disabled makes it ready again.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/data/assets.h"

class FiringScript : public eng::Component {
public:
    eng::ObjectRef bulletFiredPos;
    eng::TemplateRef BulletPrefab;
    eng::ObjectRef PlayerPos;
    eng::TemplateRef FireEffectPrefab;
    float fireRate = 2;
    float nextFire = 2;
    bool allowFire = false;
    std::vector<eng::SoundRef> fireSounds;
    std::string fireAnimation;
    std::string fireAnimationOfMobileAI;

    /// Bullets launched so far (for tests and the benchmark).
    int shotsFired = 0;

    void AllowFireNow() { allowFire = true; }

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void onLateFrame() override;

private:
    void setUp();
    void launch();
    bool setUp_ = false;
    bool warnedNoPlayer_ = false;
};
