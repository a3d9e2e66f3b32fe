// SirenSound: the base's alarm siren. It waits, silent, until the player's first shot; a second
// later its audio source starts (only with sound on; switching sound on later in the fight
// starts it a second after that), and the siren object goes once it has wailed twice over.
#pragma once

#include "engine/core/component.h"
#include "engine/data/assets.h"

class SirenSound : public eng::Component {
public:
    eng::SoundRef siren;

    void SirenStart();
    void onFrame() override;

private:
    bool started_ = false;
};
