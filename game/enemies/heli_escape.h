// A helicopter that carries a running soldier away. SoldierReachHeli waits at the helicopter's
// door: when the soldier gets there it hides him, starts the rotors and, 2 s later, the flight.
// FlyHeliAtPath then lifts off to its first target point, turns towards the next, and flies on
// only once it faces a marker tagged "HelIForwardPoint"; reaching its second point means the
// target has escaped and the mission is lost.
#pragma once

#include <vector>

#include "engine/core/component.h"

class SoldierReachHeli : public eng::Component {
public:
    eng::ObjectRef heliSoldier;
    eng::ObjectRef Heli;
    eng::ObjectRef rotator;  ///< carries the rotor spinner, switched on at boarding

    void FlyHeli();
    void onFrame() override;
};

class FlyHeliAtPath : public eng::Component {
public:
    std::vector<eng::ObjectRef> targetPoints;  ///< at least two
    float heliMovmentSpeed = 12;
    int currentPoint = 0;
    bool moveTrue = false;
    eng::ObjectRef BaseCommanderInfo;  ///< shown while the helicopter flies away

    void onFrame() override;
};
