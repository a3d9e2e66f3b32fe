// SelectionLevel: the side-scrolling mission carousel drawn in the immediate-mode pass, for a
// scene that holds the nine mission pictures side by side. Next and previous slide to a mission;
// a mission whose predecessor is cleared offers its start button, which loads "Level" + n with
// "LoadLevelNow" = n.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/data/assets.h"
#include "game/flow/flow_support.h"

class SelectionLevel : public eng::Component {
public:
    // Shared by the run: the mission shown (1..9); the main menus set it back to 1 on play.
    // Inline, so the menus reach it through this header alone.
    static inline int imageCount = 1;
    static inline bool isFirstTimeMenuLoaded = true;

    eng::ObjectRef image1, image2, image3, image4, image5, image6, image7, image8, image9;
    eng::ObjectRef TextObj, TextMisObj;  // description and title texts
    eng::ObjectRef LoadingTexture, LoadingGOFull;
    eng::ObjectRef Loadingtext;  // text
    eng::ObjectRef LoadingBar;   // scaled horizontally
    eng::ObjectRef BGMusicGO;
    eng::SoundRef buttonClick;
    eng::ObjectRef mainCanvasText1, mainCanvasText2, major;

    void onStart() override;
    void onFrame() override;
    void onGui() override;
    void leftMove();
    void rightMove();
    void LoadLevel(std::string name);

    static const char* title(int mission);
    static const char* description(int mission);
    bool loadPending() const { return load_.pending(); }

private:
    eng::ObjectRef picture(int k) const;
    void clickSound();
    void startMission(int k);
    flow::PendingLoad load_;
};
