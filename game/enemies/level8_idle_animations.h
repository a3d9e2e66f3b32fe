// Level8IdleAnimations: a soldier of mission 8 idling before the alarm. It changes between its
// idle clips, played slowly, every 5 to 14 s, while its patrol behaviour is off (the scene places
// it disabled); 0.7 s after the player's first shot it hands over to its EnemypetrolAI and
// removes itself.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"

class Level8IdleAnimations : public eng::Component {
public:
    std::vector<std::string> idleClips;
    int tempAnim = 0;

    void ChangeAnimation();
    void ActivateMyAI();

    void onEnable() override;
    void onFrame() override;
};
