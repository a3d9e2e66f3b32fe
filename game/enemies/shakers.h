// Camera shakers (shakerJS on "FPSmain", and ShakeScreen): while `shake` seconds are left and any
// enemy lives, the local z jitters by a random amount; then the object returns to (0, 0, 0).
// Each enemy hit sets 0.35 s of shaking; a mission starts with 1 s.
#pragma once

#include "engine/core/component.h"

class ShakeScreen : public eng::Component {
public:
    eng::ObjectRef camera;  // kept for scene data; the shaker moves its own object
    float shake = 1;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1;

    void onFrame() override;
};

class shakerJS : public ShakeScreen {};
