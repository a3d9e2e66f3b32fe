// HeroAnimationHandler: the soldier figure beside the main menu's panel. The first time it is
// shown in a run it stands up from a crouch, then idles; every later showing idles at once.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class HeroAnimationHandler : public eng::Component {
public:
    eng::ObjectRef HeroGO;                // the figure, with its Animation
    std::string HeroFromSitToStandAnim;   // clip names
    std::string HeroIdleAnim;
    /// True until the figure has stood up once in this run.
    static bool firstTimeInMenu;

    void onEnable() override;
    void StartIdleAnim();

private:
    bool enabledBefore_ = false;
};
