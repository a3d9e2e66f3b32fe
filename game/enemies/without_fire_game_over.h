// WithoutFireGameOver: a proximity trigger; when `mover` comes within 3 units of this object the
// mission is over (no banner: the player simply let it get there).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

class WithoutFireGameOver : public eng::Component {
public:
    eng::ObjectRef mover;
    void onFrame() override;
};
