// TextFaderScript: a text that fades in after a delay each time it is shown: at every enabling
// its opacity goes to alphaValStart (its colour kept), and `timerOfFadeStart` seconds later it
// rises by fadingSpeed a second up to fully opaque. Switched off, the text goes back to its start
// opacity; a fade once begun stays begun, so shown again it fades in at once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Text;
}

class TextFaderScript : public eng::Component {
public:
    eng::ObjectRef TextGO;
    eng::Ref<eng::ui::Text> myText;
    float alphaValStart = 0;
    float fadingSpeed = 0.5f;
    float timerOfFadeStart = 1;
    bool startFade = false;

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void FadeTrue() { startFade = true; }
};
