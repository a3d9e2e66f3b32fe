/*
 * Keeps the dialog's widgets and the control flags in flow::mission() in step. onEnable freezes
 * the game and fills the widgets from the saved sensitivity and the flags; picking touch or pad
 * writes the flags at once, while the sensitivity is stored only by applyChoice on confirmation.
 * Two confirmations share applyChoice: SensitivityOK restarts time and allows fire after a delay,
 * and SensitivityOKAtPause returns to the pause panel. Tilt is tied to the pad, so each path to
 * touch also clears it.
 */
#include "game/flow/controller_sensitivity.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "engine/input/input.h"
#include "engine/ui/selectable.h"
#include "game/flow/mission_state.h"
#include "game/flow/flow_support.h"
#include "game/flow/pref_keys.h"

using namespace prefkeys;


// Handles an object carrying a button or a toggle, so callers need not know which; an empty
// reference is ignored.
static void setInteractable(eng::ObjectRef obj, bool on) {
    if (!obj) return;
    if (auto* s = obj->get<eng::ui::Button>()) s->interactable = on;
    if (auto* s = obj->get<eng::ui::Toggle>()) s->interactable = on;
}

// Only the first name counts: a list holding an empty name and then a real one reads as not
// connected.
bool ControllerSensitivity::gamepadConnected() {
    const std::vector<std::string> names = eng::input::connectedPadNames();
    return !names.empty() && !names.front().empty();
}

// Without a slider the saved preference is returned, so applyChoice then writes back the value
// already stored.
float ControllerSensitivity::sliderValue() const {
    if (SliderVal)
        if (auto* s = SliderVal->get<eng::ui::Slider>()) return s->value();
    return prefkeys::read(PlayerSensitivity);
}

bool ControllerSensitivity::gyroToggleOn() const {
    if (GyroToggleButton)
        if (auto* t = GyroToggleButton->get<eng::ui::Toggle>()) return t->isOn();
    return false;
}

// Set without notification, so that bringing the toggle in line with the flags does not run its
// change handler.
void ControllerSensitivity::setGyroToggle(bool on) {
    if (GyroToggleButton)
        if (auto* t = GyroToggleButton->get<eng::ui::Toggle>()) t->setIsOnWithoutNotify(on);
}

void ControllerSensitivity::showGyroToggle(bool shown) { flow::setActive(GyroToggleButton, shown); }

void ControllerSensitivity::refreshTicks() {
    flow::setActive(GamepadTick, flow::mission().PlayWithGamepad);
    flow::setActive(TouchpadTick, flow::mission().PlayWithTouchControls);
}

// Widgets are set from the saved state before the choice is examined, because SelectTouchpad may
// then correct them.
void ControllerSensitivity::onEnable() {
    writeDefaultIfAbsent(PlayerSensitivity);
    flow::setTimeScale(0);
    if (SliderVal)
        if (auto* s = SliderVal->get<eng::ui::Slider>()) s->setValueWithoutNotify(prefkeys::read(PlayerSensitivity));

    const bool gyro = eng::input::gyroSupported();
    setInteractable(GyroToggleButton, gyro);
    flow::setActive(ActiveGYRO_Label, gyro);
    flow::setActive(DeActiveGYRO_Label, !gyro);
    setGyroToggle(flow::mission().PlayWithGyrocontrols);
    // The usable slider and its greyed twin swap places, so just one of them shows: the greyed one
    // while tilt is on.
    flow::setActive(SliderVal, !gyroToggleOn());
    flow::setActive(DeactiveSlider, gyroToggleOn());

    const bool pad = gamepadConnected();
    showPadStatus(pad);
    showGyroToggle(pad);

    // Neither flag set means no choice in this run yet, so the hardware decides: with a pad
    // connected the gamepad flag becomes true and touch false, without one the reverse.
    if (!flow::mission().PlayWithTouchControls && !flow::mission().PlayWithGamepad) {
        flow::mission().PlayWithGamepad = pad;
        flow::mission().PlayWithTouchControls = !pad;
        refreshTicks();
        return;
    }
    // The pad chosen before is gone: touch is all that can aim now.
    if (flow::mission().PlayWithGamepad && !pad) SelectTouchpad();
    // If SelectTouchpad has just run, the flags already say touch and the branch below hides the
    // tilt toggle. The same happens when a pad is connected but touch was chosen, undoing the
    // earlier showGyroToggle(pad).
    refreshTicks();
    if (flow::mission().PlayWithGamepad) {
        showPadStatus(pad);
        showGyroToggle(true);
    } else {
        showGyroToggle(false);
    }
}

// The tilt toggle needs both a pad and a gyroscope to be usable. This overrides the gyroscope-only
// setting made earlier in onEnable.
void ControllerSensitivity::showPadStatus(bool pad) {
    setInteractable(GamepadButton, pad);
    setInteractable(GyroToggleButton, pad && eng::input::gyroSupported());
    flow::setActive(GamepadConnectedText, pad);
    flow::setActive(GamepadDisconnectedText, !pad);
}

void ControllerSensitivity::onFrame() {
    // A pad plugged in or pulled out while the dialog is open: its button follows at once, and a
    // chosen pad that went away gives the choice back to touch (nothing else could aim).
    if (!eng::input::padsChanged()) return;
    // A newly connected pad only enables its button; the player's choice stays as it is until
    // SelectGamepad is called.
    const bool pad = gamepadConnected();
    showPadStatus(pad);
    if (!pad && flow::mission().PlayWithGamepad) SelectTouchpad();
}

// Besides swapping the flags, this turns tilt off in both the widget and the mission state, and
// brings back the usable slider that tilt had replaced.
void ControllerSensitivity::SelectTouchpad() {
    flow::mission().PlayWithTouchControls = true;
    flow::mission().PlayWithGamepad = false;
    refreshTicks();
    setGyroToggle(false);
    showGyroToggle(false);
    flow::mission().PlayWithGyrocontrols = false;
    flow::setActive(SliderVal, true);
    flow::setActive(DeactiveSlider, false);
}

// Tilt stays as it was; the toggle merely becomes visible, and ToggleGyro records a change to it.
void ControllerSensitivity::SelectGamepad() {
    flow::mission().PlayWithGamepad = true;
    flow::mission().PlayWithTouchControls = false;
    refreshTicks();
    showGyroToggle(true);
}

// Takes the state from the widget instead of flipping the flag, so the two cannot drift apart.
void ControllerSensitivity::ToggleGyro() {
    flow::mission().PlayWithGyrocontrols = gyroToggleOn();
    flow::setActive(SliderVal, !gyroToggleOn());
    flow::setActive(DeactiveSlider, gyroToggleOn());
}

// Shared by both confirmations. The listed touch controls are hidden for a pad and shown again for
// touch, so confirming a changed choice also undoes the earlier one.
void ControllerSensitivity::applyChoice() {
    prefkeys::write(PlayerSensitivity, sliderValue());
    save();
    const bool pad = flow::mission().PlayWithGamepad;
    for (auto& o : OfftheseThings) flow::setActive(o, !pad);
    // Tilt aims only through a pad's mode; with touch controls the toggle is hidden and off.
    flow::mission().PlayWithGyrocontrols = pad && gyroToggleOn();
}

// Only the box is hidden now; the object itself stays active until AllowedFireTrue, 0.7 seconds
// later, permits fire and switches it off. The time scale is restored before that wait begins.
void ControllerSensitivity::SensitivityOK() {
    applyChoice();
    flow::setTimeScale(1);
    flow::setActive(BaseBox, false);
    invoke("AllowedFireTrue", 0.7f);
}

// The time scale is left alone here, so the freeze set in onEnable continues behind the pause
// panel.
void ControllerSensitivity::SensitivityOKAtPause() {
    applyChoice();
    flow::setActive(PausePanelGO, true);
    object().setActive(false);
}

void ControllerSensitivity::TimeScaleZero() { flow::setTimeScale(0); }
void ControllerSensitivity::BackToLevelselction() {
    // The dialog froze the mission; the screens after it run on game time.
    flow::setTimeScale(1);
    eng::scenes::load("LevelSelectionStarter");
}

void ControllerSensitivity::AllowedFireTrue() {
    flow::mission().AllowedFire = true;
    object().setActive(false);
}

ENG_COMPONENT(ControllerSensitivity) {
    t.field("SliderVal", &ControllerSensitivity::SliderVal);
    t.field("DeactiveSlider", &ControllerSensitivity::DeactiveSlider);
    t.field("GamepadTick", &ControllerSensitivity::GamepadTick);
    t.field("TouchpadTick", &ControllerSensitivity::TouchpadTick);
    t.field("GamepadButton", &ControllerSensitivity::GamepadButton);
    t.field("GamepadConnectedText", &ControllerSensitivity::GamepadConnectedText);
    t.field("GamepadDisconnectedText", &ControllerSensitivity::GamepadDisconnectedText);
    t.field("GyroToggleButton", &ControllerSensitivity::GyroToggleButton);
    t.field("ActiveGYRO_Label", &ControllerSensitivity::ActiveGYRO_Label);
    t.field("DeActiveGYRO_Label", &ControllerSensitivity::DeActiveGYRO_Label);
    t.field("OfftheseThings", &ControllerSensitivity::OfftheseThings);
    t.field("PausePanelGO", &ControllerSensitivity::PausePanelGO);
    t.field("BaseBox", &ControllerSensitivity::BaseBox);
    t.method("SelectTouchpad", &ControllerSensitivity::SelectTouchpad);
    t.method("SelectGamepad", &ControllerSensitivity::SelectGamepad);
    t.method("ToggleGyro", &ControllerSensitivity::ToggleGyro);
    t.method("SensitivityOK", &ControllerSensitivity::SensitivityOK);
    t.method("SensitivityOKAtPause", &ControllerSensitivity::SensitivityOKAtPause);
    t.method("TimeScaleZero", &ControllerSensitivity::TimeScaleZero);
    t.method("BackToLevelselction", &ControllerSensitivity::BackToLevelselction);
    // SensitivityOK requests this method by its string name, so both must be renamed together.
    t.method("AllowedFireTrue", &ControllerSensitivity::AllowedFireTrue);
}
