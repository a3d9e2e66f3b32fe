// PirateShipAI: a boat closing in on the carrier named "USS_Wasp". It swings its bow towards
// the carrier (keeping yaw and roll, never pitching) and sails on until it is within
// `stopAtDistance`.
#pragma once

#include "engine/core/component.h"

class PirateShipAI : public eng::Component {
public:
    eng::ObjectRef PlayerHeliCarrier;
    float speed = 6;
    float stopAtDistance = 60;

    void onStart() override;
    void onFrame() override;
};
