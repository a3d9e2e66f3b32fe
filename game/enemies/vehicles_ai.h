// VehiclesAi: a patrolling vehicle on the walkable mesh. It drives to one of its destinations
// drawn at random, waits there a whole number of seconds, and draws the next; a static vehicle
// stands where it was placed. Unlike a soldier it takes no notice of the alarm.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace eng { class NavAgent; }

class VehiclesAi : public eng::Component {
public:
    std::vector<eng::ObjectRef> AllDestinations;
    eng::Ref<eng::NavAgent> navAgent;
    eng::ObjectRef currentDest;
    bool getInDestSelection = false;
    int patrolPointLeastDelay = 2, patrolPointMostDelay = 5;  ///< seconds; the upper bound is never drawn
    float patrolspeed = 1.5f;
    float patrolPointDist = 3;
    bool isStaticEnemy = false;

    void SelectFirstDest();

    void onEnable() override;
    void onFrame() override;
};
