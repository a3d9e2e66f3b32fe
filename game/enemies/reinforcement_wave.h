// ReinforcementWave: a mission's one wave of fresh soldiers. The soldiers wait inactive (so they
// are not yet counted as living enemies); once the player has fired and the living count has
// fallen to `atLiving`, they come in `delay` scaled seconds later. The delay is the time their
// truck takes to reach the gate: a blast that empties the compound does not find them there.
#pragma once

#include <vector>

#include "engine/core/component.h"

class ReinforcementWave : public eng::Component {
public:
    std::vector<eng::ObjectRef> enemies;
    int atLiving = 2;
    float delay = 3;

    bool called() const { return called_; }
    bool arrived() const { return arrived_; }
    void Arrive();

    void onFrame() override;

private:
    bool called_ = false;
    bool arrived_ = false;
};
