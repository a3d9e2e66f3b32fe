/*
 * Keeps the zoom slider, the gun's scope and the HUD texts in step. onStart looks up the scene
 * objects by name or tag, and later code tests each handle before use, so a scene may lack some of
 * them. Slider changes arrive in sliderMoved, which compares the value with the gun's Zooming
 * state and toggles the scope when they disagree. onFrame turns the slider or the gamepad stick
 * into IndexZoom and refreshes the texts. Separately, FirstFireDone starts a delayed stop of the
 * vehicles.
 */
#include "game/combat/imp_functions.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/binding.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/combat/fps_input_controller.h"
#include "game/combat/game_play_help.h"
#include "game/combat/gun.h"
#include "game/combat/gun_handdle.h"
#include "game/flow/mission_state.h"
#include "game/flow/pref_keys.h"

using namespace eng;

const char* ImpFunctions::moverType = "Waypath";

double ImpFunctions::Round(double value, int digits) { return roundHalfEven(value, digits); }

// Values from 0 up to 1 select nothing, so a slider at 0.5 leaves the step alone; 10.9 gives 10.
// From 11 on the gun matters: 11.5 gives 11 for guns 1 to 4 and -1 for other guns, and step 12
// needs exactly 12 with gun 4.
int ImpFunctions::zoomStepFor(float v, int gun) {
    if (v >= 1 && v < 11) return int(std::floor(v));
    if (v >= 11 && v < 12 && gun >= 1 && gun <= 4) return 11;
    if (v == 12 && gun == 4) return 12;
    return -1;
}

// Ties round to the even digit: value 1 over divisor 4 is 0.25 and shows as 0.2x. A zero divisor
// gives an empty text instead of a division by zero.
std::string ImpFunctions::zoomText(float sliderValue, int divisor) {
    if (divisor == 0) return "";
    return formatNumber(roundHalfEven(double(sliderValue) / divisor, 1)) + "x";
}

std::string ImpFunctions::healthPercent(float fill) { return std::to_string(int(fill * 100)) + "%"; }

std::string ImpFunctions::armourText(int armour) {
    switch (armour) {
    case 0: return "3";
    case 1: return "4";
    case 2:
    case 3: return "5";
    case 4: return "6";
    default: return "";
    }
}

// Gives an empty Ref when the named object is missing, so callers need only one null check for
// object and component together.
template <class T>
static Ref<T> componentOn(const char* name) {
    GameObject* o = find(name);
    return o ? Ref<T>(o->get<T>()) : Ref<T>();
}

void ImpFunctions::onStart() {
    // The list is filled once here; StopTheVehicles does not search again, so vehicles that appear
    // later are not in it.
    Waypathrs.clear();
    for (GameObject* o : findAllWithTag("Waypathr")) Waypathrs.push_back(o->ref());
    if (GameObject* g = findWithTag("gun")) {
        gunActive = g->ref();
        gunScript = g->get<Gun>();
    }
    zoomSlider = componentOn<ui::Slider>("Slider");
    // The slider's value-changed event reaches sliderMoved; a scene that has not bound it gets
    // the same call from code, so the scope still follows the slider.
    if (ui::Slider* s = zoomSlider.get()) {
        bool bound = false;
        for (const ui::Binding& b : s->onValueChanged) bound = bound || b.calls("sliderMoved");
        if (!bound) {
            // The listener holds a Ref and not a bare this, so a slider that outlives this
            // component calls nothing.
            Ref<ImpFunctions> self(this);
            s->addListener([self](float) {
                if (ImpFunctions* imp = self.get()) imp->sliderMoved();
            });
        }
    }
    gunHanddle = componentOn<GunHanddle>("Player");
    ZoomLevel = componentOn<ui::Text>("ZoomValueText");
    healthText = componentOn<ui::Text>("HealthText");
    healthBar = componentOn<ui::Image>("HealthBar");
    leftGlow = find("LeftGlow");
    RightGlow = find("RightGlow");
    leftArrow = find("LeftArrow");
    RightArrow = find("RightArrow");
    const int gun = prefkeys::read(prefkeys::GunEquipped);
    // The divisor turns slider values into the magnification shown, and it is also the value
    // ScopeButton starts from, which reads as 1x.
    zoomDivisor = gun == 4 ? 3 : 4;
    // The first text is rounded to whole tenths, so a fill of 0.64 shows 60%; onFrame then
    // replaces it with the truncated percentage.
    if (ui::Text* t = healthText.get())
        if (ui::Image* bar = healthBar.get())
            t->setText(formatNumber(std::round(Round(bar->getFillAmount(), 1) * 100)) + "%");
    // This text is not looked up by name; it comes from the registered field. An empty result
    // leaves the scene's own text in place.
    if (ui::Text* t = armourHealthText.get()) {
        std::string a = armourText(prefkeys::read(prefkeys::ArmourEquipped));
        if (!a.empty()) t->setText(a);
    }
}

void ImpFunctions::toggleZoom() {
    if (GunHanddle* h = gunHanddle.get()) h->Zoom();
}

void ImpFunctions::showArrows(bool on) {
    for (ObjectRef* r : {&leftArrow, &leftGlow, &RightArrow, &RightGlow})
        if (GameObject* o = r->get()) o->setActive(on);
}

void ImpFunctions::onFrame() {
    Gun* gun = gunScript.get();
    ui::Slider* slider = zoomSlider.get();
    // Testing Zooming keeps this from toggling a scope that is already closed, which would open it
    // at the end of the mission.
    if ((flow::mission().isMissionComplete || flow::mission().isGameOver) && gun && gun->Zooming) {
        toggleZoom();
        // The slider goes back to 0 and the scope state with it, in one step: a notified change
        // would run sliderMoved and toggle the scope straight back on.
        if (slider) slider->setValueWithoutNotify(0);
        isZoomIn = true;
        isZoomOut = false;
        showArrows(true);
    }
    if (ui::Text* t = healthText.get())
        if (ui::Image* bar = healthBar.get()) t->setText(healthPercent(bar->getFillAmount()));

    const int gunNumber = prefkeys::read(prefkeys::GunEquipped);
    if (FPSInputController::touchMode() && slider && gun) {
        const int step = zoomStepFor(slider->value(), gunNumber);
        // A result of -1 keeps the gun's current step, as when the slider passes between 0 and 1.
        if (step >= 0) gun->IndexZoom = step;
        if (slider->value() != 0) GamePlayHelp::zoomDone = true;  // the tutorial's zoom step is met
    }
    if (FPSInputController::gamepadMode()) {
        if (input::getButtonUp("joystick button 6") || input::getKeyUp("Z")) {
            toggleZoom();
            isZoomIn = !isZoomIn;
        }
        if (gun && gun->Zooming) {
            const float y = input::getAxis("Y axis");
            // The cast drops fractions, so a stick at 0.6 adds 0 and only a deflection of about 1
            // moves a whole step per frame. Negative y zooms in. The tests before each change let
            // the step run from 0 to 12.
            const int amount = int(std::fabs(y) + 0.02f * time().deltaTime);
            if (y < -0.1f && gun->IndexZoom <= 11) gun->IndexZoom += amount;
            if (y > 0.1f && gun->IndexZoom > 0) gun->IndexZoom -= amount;
            // The slider only mirrors the step here. A notified change would run sliderMoved,
            // which would toggle the scope when the step reaches 0.
            if (slider) slider->setValueWithoutNotify(float(gun->IndexZoom));
        }
    }
    // Out of the scope the slider rests at 0; the eye sees at 1x, not "0x".
    if (ui::Text* t = ZoomLevel.get())
        if (slider) t->setText(zoomed() ? zoomText(slider->value(), zoomDivisor) : "1x");
}

// The gun's own flag wins; isZoomOut stands in only while there is no gun, so the slider logic
// still has a state to compare with.
bool ImpFunctions::zoomed() const {
    if (Gun* g = gunScript.get()) return g->Zooming;
    return isZoomOut;
}

void ImpFunctions::ScopeButton() {
    ui::Slider* slider = zoomSlider.get();
    if (!slider) return;
    // A slider above 0 with the scope already closed also takes this branch: that press only
    // returns the slider to 0, and the next one enters the scope.
    if (zoomed() || slider->value() > 0) {
        // Saved before the slider is cleared, and only when above 0, so the next press returns to
        // the same step.
        if (slider->value() > 0) lastScopeValue_ = slider->value();
        slider->setValue(0);
        if (zoomed()) sliderMoved();  // already at 0: no change to notify
    } else {
        slider->setValue(lastScopeValue_ > 0 ? lastScopeValue_ : float(zoomDivisor));
    }
}

// The scope follows the gun's own state, not a remembered one: a reload that drops the scope
// leaves the slider where it was, and the next move of the slider brings the scope back.
void ImpFunctions::sliderMoved() {
    ui::Slider* slider = zoomSlider.get();
    if (!slider) return;
    const float v = slider->value();
    // isZoomIn means the next toggle enters the scope and isZoomOut that it leaves. Both are
    // refreshed from the gun first, so moving from 3 to 5 while scoped toggles nothing.
    isZoomIn = !zoomed();
    isZoomOut = zoomed();
    if (v > 0 && isZoomIn) {
        toggleZoom();
        isZoomIn = false;
        isZoomOut = true;
        showArrows(false);
    } else if (v == 0 && isZoomOut) {
        toggleZoom();
        isZoomIn = true;
        isZoomOut = false;
        showArrows(true);
    }
}

void ImpFunctions::FirstFireDone() { invoke("StopTheVehicles", 1.5f); }

void ImpFunctions::StopTheVehicles() {
    // The speed is set to 0 before the mover is destroyed, because afterwards nothing is left to
    // take the call. Vehicles already gone give a null handle and are skipped.
    for (ObjectRef& r : Waypathrs) {
        GameObject* o = r.get();
        if (!o) continue;
        if (Component* mover = o->getByTypeName(moverType)) {
            mover->call("ChangeSpeed", Value(0.0f));
            eng::destroy(mover);
        }
    }
    if (GameObject* d = find("DrivingSoldier")) eng::destroy(d);
}

// The code above also uses some of these names as strings: sliderMoved in the binding check and
// StopTheVehicles in the delayed call. Rename them together.
ENG_COMPONENT(ImpFunctions) {
    t.field("armourHealthText", &ImpFunctions::armourHealthText);
    t.field("isZoomIn", &ImpFunctions::isZoomIn);
    t.method("sliderMoved", &ImpFunctions::sliderMoved);
    t.method("ScopeButton", &ImpFunctions::ScopeButton);
    t.method("FirstFireDone", &ImpFunctions::FirstFireDone);
    t.method("StopTheVehicles", &ImpFunctions::StopTheVehicles);
}
