// SkipButtonVisibility: prepares the intro's skip button. It writes the missions' "seen" flags
// ("Level1SkipShow" ... "Level9SkipShow", "False" until that intro was watched to its end) and
// makes the button and its image usable when the intro starts.
#pragma once

#include <string>

#include "engine/core/component.h"

class SkipButtonVisibility : public eng::Component {
public:
    std::string currentLevel;

    void onCreate() override;
    void onEnable() override;

private:
    bool enabledOnce_ = false;
};

// EnableWaypathAfterSkipClick: holds a waypoint mover still through the intro and starts it once
// the intro has ended.
class EnableWaypathAfterSkipClick : public eng::Component {
public:
    void onFrame() override;
};
