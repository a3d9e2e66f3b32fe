// FPSInputController: turns the player's touches and game-pad input into look input for the look
// controller and into shots. The aim area's smoothed drag becomes the look input in touch mode;
// the fire area at the bottom right fires while a finger is on it (the rifle limits the rate).
// The first shot raises the mission's first-fire alarm.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/data/assets.h"
#include "engine/ui/touch_area.h"

class FPSController;
class GunHanddle;

class FPSInputController : public eng::Component {
public:
    eng::ui::TouchArea touchMove, touchAim;
    eng::ui::TouchArea touchShoot, touchZoom;  ///< made when the component starts
    float TouchSensMult = 0.05f;
    eng::TextureRef ImgButton, imgbg, firebtn, scopebtn;
    eng::Ref<FPSController> myFpsController;

    // The control choice and the first-fire flag are the mission state's (game/flow/mission_state.h).

    /// The on-screen scope button.
    void zoombtnpress();
    /// Fire once, as the fire control does (the rifle decides whether a bullet leaves).
    void ShotSteps();

    /// How much the canvas is scaled on this screen (1 at 1280 x 720).
    static float hudScale();
    /// Touch mode set and game-pad mode clear.
    static bool touchMode();
    static bool gamepadMode();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onFrame() override;
    void onGui() override;

private:
    void showFirePicture(bool on);
    eng::Ref<GunHanddle> gunHanddle_;
    eng::Ref<eng::Component> gyro_;  // the device-tilt controller, when the rig has one
    float cachedAxes_[6] = {};
};
