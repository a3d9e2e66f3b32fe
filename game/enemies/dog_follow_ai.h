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

/// DogBite: the dog's teeth. Within reach of the player it wakes the player's hit handler as an
/// enemy bullet does; awake, the handler empties the armour and then the health while the dog is
/// that close (HealthHandler's dog check). Without it the dog at the player's feet would do
/// nothing unless a bullet had landed in the same second.
class DogBite : public eng::Component {
public:
    float reach = 4.4f;
    void onFrame() override;
};
