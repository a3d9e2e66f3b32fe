// RandomDeathAnims: the dead body that replaces a killed enemy. It plays the death clip the shot
// chose (AnimationofIndex), cries out, reports the kill to the mission one scaled second after it
// appeared (only when AddScore is set: hostages and civilians do not count) and disappears after
// five seconds. Dead bodies never carry the "EnemyRoot" tag.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/data/assets.h"

class RandomDeathAnims : public eng::Component {
public:
    std::vector<std::string> deathAnims;
    bool AddScore = true;
    bool isRagdoll = false;
    eng::ObjectRef bloodSpreadGO;
    eng::TemplateRef skeletonPrefab;
    int AnimationofIndex = 0;
    std::vector<eng::SoundRef> deathSounds;

    /// Playback speed of death clip `index` (0..4).
    static float clipSpeed(int index);

    void AddScoreNow();
    void InstantiateSkeleton();

    void onStart() override;
};
