// The enemy helicopter of the sniper missions and operations: it takes off along one of two
// paths at the player's first shot and, hovering at a firing point, fires and hurts the player
// (EnemyHeliAI); and the turning rotors of any helicopter (StartHeli).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/registry.h"

class PathManager;
class Waypath;

class EnemyHeliAI : public eng::Component {
public:
    eng::Ref<PathManager> pathcon1, pathcon2;
    eng::ObjectRef target1, target2;
    eng::ObjectRef fireEffect1, fireEffect2, fireEffect3, healthDecreaser;
    eng::ObjectRef heliSound, fireSound;  ///< objects with audio sources

    void onCreate() override;
    void onFrame() override;
    bool firing() const { return firing_; }

private:
    bool moving_ = false;
    bool firing_ = false;
};

class StartHeli : public eng::Component {
public:
    eng::ObjectRef topFan, backFan;
    float speedTopFan = 20, speedBackFan = 20;
    bool activeMyRootSound = true;
    void onStart() override;
    void onFrame() override;
};
