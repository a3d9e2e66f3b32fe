// LevelSpecificWorks: one mission's setup when its scene is created. It activates the mission's
// own objects, puts the player at its start marker, places the aerial follow camera and gives it
// its target, and fills the briefing (in the player's language) and the mission picture.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/data/assets.h"

class LevelSpecificWorks : public eng::Component {
public:
    std::vector<eng::ObjectRef> ActivateThem;
    eng::ObjectRef Sniper, playerpos;
    eng::ObjectRef AirCamera, CameraInitialPosTop, PlayerPosAerialView;
    std::string MissionText, MissionTextChinese;
    /// The briefing's text object: its typewriter takes the briefing as its first page
    /// ("message1"); without a typewriter the text element shows it directly.
    eng::ObjectRef MissionTextGO;
    eng::TextureRef MissionImage;
    eng::ObjectRef MissionImageGO;

    void onCreate() override;

private:
    void fillBriefing(eng::GameObject& go);
};
