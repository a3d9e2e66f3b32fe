// BinocularCameraScript: an intro run by the binocular camera object itself. Its first enabling
// begins the intro (the player, the in-play canvas and the first environment sound off, the intro
// music on); the intro's animation ends it by switching the camera object off and on again: the
// gameplay objects come on, the camera stops drawing and the binocular overlay goes at once,
// writing "Level" + n + "SkipShow" = "True" for the mission (the intro was watched to its end).
// Its own skip action ends the intro the same way as the skip button does, and then the camera
// object goes.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class BinocularCameraScript : public eng::Component {
public:
    eng::ObjectRef firstTimeCheckerGO, player, canvas, BinocularCanvas;
    eng::ObjectRef EnvSoundsGO1, EnvSoundsGO2, AnimBGSound, typingSoundGO;
    eng::ObjectRef GOimpFunctions, GOplayer, GOgameController, GOMaincanvas;
    eng::ObjectRef envSoundGO1, envSoundGO2;
    std::string currentLevel;
    bool on = true;  ///< flipped at every enabling: false while the intro runs

    void onEnable() override;
    void BinocularCanvasOff();
    void SkipAnimation();

private:
    bool enabledOnce_ = false;
};
