// BinocAnimSkipBtn: the mission's opening seen through binoculars, on the intro's skip button.
// While the intro runs the gameplay objects (player, in-play interface, rifle functions, mission
// controller) stay off; SkipAnimation ends it: the overlay and intro sounds go, the gameplay
// objects come on, the intro camera goes and radio chatter starts 4 s later, repeating.
// The briefing typewriter calls SkipAnimation too when its last page is typed.
//
// A restart of the mission whose intro last ended in this run of the game (SkipLevelDescNum)
// skips the intro at once, while the scene is being created. Whether the intro has ended, and
// which mission's intro ended last, live in the mission state (skipClicked, SkipLevelDescNum).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/random.h"

class BinocAnimSkipBtn : public eng::Component {
public:
    eng::ObjectRef player, GOplayer, canvas, GOMaincanvas;
    eng::ObjectRef BinocularCanvas, AnimBGSound, typingSoundGO;
    eng::ObjectRef GOimpFunctions, GOgameController;
    eng::ObjectRef envSoundGO1, envSoundGO2, firstTimeCheckerGO;
    eng::ObjectRef skyCamera;
    eng::ObjectRef BinocCamera, LeftBinocCameraGO, RightBinocCameraGO, LeftMainCamera, RightMainCamera;
    eng::ObjectRef descriptionTimeMusic, descriptionTypingMusic;
    std::vector<eng::ObjectRef> radioSoundsGO;
    int randomRadioSound = 0;
    std::string currentLevel;

    /// The mission number of a scene: "LoadLevelNow" when stored, else the number in a "Level" + n
    /// scene's name (as the mission controller takes it), else 0.
    static int missionNumber(const std::string& sceneName);

    void onCreate() override;
    void onEnable() override;

    void SkipAnimation();
    void RadioSoundOn();
    void OffCurrentRadioSound();

private:
    bool enabledOnce_ = false;
    // The chatter draws from its own generator, so it never shifts the fight's random draws.
    eng::Random chatterRandom_{7};
};
