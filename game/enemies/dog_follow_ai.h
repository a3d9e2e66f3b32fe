// DogFollowAI: the attack dog of mission 8. It heels at its handler's side until the player's
// first shot or the handler's death, then runs at full speed to the start of its attack path and
// from there follows its own waypoint mover (disabled until then) up to the player, barking. The
// player's health handler empties armour and health once the dog is close (see HealthHandler).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/data/assets.h"

namespace eng { class NavAgent; }

class DogFollowAI : public eng::Component {
public:
    eng::ObjectRef target;  ///< the handler
    eng::Ref<eng::NavAgent> myNavmesh;
    float stopHereDist = 0;
    std::string walkAnim, idleAnim, attakAnim, runAnim, barkAnim;
    eng::ObjectRef attackPathStart;
    bool goAfterPlayer = true;
    eng::SoundRef dogBark;
    bool isPlaybarkSound = true;

    void isPlaybarkSoundTrue() { isPlaybarkSound = true; }

    void onEnable() override;
    void onFrame() override;

private:
    void bark();
    bool handedOver_ = false;
};
