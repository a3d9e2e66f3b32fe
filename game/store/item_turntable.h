// ItemTurntable: turns the store's item models slowly about the up axis, so the player sees
// each gun, vest and pack from every side.
#pragma once

#include "engine/core/component.h"

class ItemTurntable : public eng::Component {
public:
    float degreesPerSecond = 35;
    void onFrame() override;
};
