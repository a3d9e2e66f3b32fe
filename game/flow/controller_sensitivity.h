// ControllerSensitivity: the controls dialog. The player picks touch or game-pad aiming, the
// device's tilt (with a pad or a gyroscope), and the aiming sensitivity ("PlayerSensitivity",
// the multiplier of a pad stick's turn). It opens before a mission's first shot when a pad is
// connected, from the pause menu, and from the main menu's settings; while it is open before
// play the game is frozen.
//
// The choice and `AllowedFire` (set once the dialog has been confirmed) live in the mission state
// for the run of the app.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class ControllerSensitivity : public eng::Component {
public:
    eng::ObjectRef SliderVal;       // the sensitivity slider
    eng::ObjectRef DeactiveSlider;  // greyed slider shown while tilt aims
    eng::ObjectRef GamepadTick, TouchpadTick;
    eng::ObjectRef GamepadButton;   // button
    eng::ObjectRef GamepadConnectedText, GamepadDisconnectedText;
    eng::ObjectRef GyroToggleButton;  // toggle
    eng::ObjectRef ActiveGYRO_Label, DeActiveGYRO_Label;
    std::vector<eng::ObjectRef> OfftheseThings;  // touch controls hidden with a pad
    eng::ObjectRef PausePanelGO;                 // optional
    eng::ObjectRef BaseBox;

    void onEnable() override;
    void onFrame() override;

    void SelectTouchpad();
    void SelectGamepad();
    void ToggleGyro();
    void SensitivityOK();
    void SensitivityOKAtPause();
    void TimeScaleZero();
    void BackToLevelselction();
    void AllowedFireTrue();

    /// A pad counts as connected when the first reported name is not empty.
    static bool gamepadConnected();
    float sliderValue() const;

private:
    void refreshTicks();
    void showPadStatus(bool connected);
    void showGyroToggle(bool shown);
    bool gyroToggleOn() const;
    void setGyroToggle(bool on);
    void applyChoice();
};
