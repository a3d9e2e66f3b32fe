// SmokingAI: a soldier smoking before the alarm. Everything follows where his smoking clip is
// (t, its normalized time, looped back to 0 past 1): while he draws on the cigarette (t in
// 0.23..0.33 or 0.8..0.9) its smoke stops rising, he breathes the puff out after each draw (0.35..0.5
// and 0.85..0.99) and the tip glows as he draws (0.23..0.27). Once the clip no longer plays (the
// alarm turned him to the fight) neither the puff nor the glow shows.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class SmokingAI : public eng::Component {
public:
    eng::ObjectRef SmokeOfCigarette;  ///< the cigarette's thin smoke (a particle emitter)
    eng::ObjectRef PuffSmoke, burningObject;
    std::string playerSmoking = "Smoking";
    float smokeSpeed = 0;  ///< the emitter's rising speed as the scene set it

    void onStart() override;
    void onFrame() override;

    /// What shows at a point t of the clip: the smoke rising, the puff, the glow.
    struct Looks {
        bool rising, puff, glow;
    };
    static Looks at(float t);
};
