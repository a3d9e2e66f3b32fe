#include "game/combat/desktop_controls.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "game/combat/fps_controller.h"
#include "game/combat/fps_input_controller.h"
#include "game/combat/game_play_help.h"
#include "game/combat/gun.h"
#include "game/combat/gun_handdle.h"
#include "game/combat/imp_functions.h"
#include "game/flow/mission_state.h"
#include "game/flow/pref_keys.h"

using namespace eng;

namespace combat::desktop {

bool available() { return !platform::isAndroid(); }

namespace {
ImpFunctions* impFunctions() {
    GameObject* o = find("ImpFunctions");
    return o ? o->get<ImpFunctions>() : nullptr;
}

// A pop-up of the mission (a reward offer, a notice, the controls dialog) waits for a click.
bool popupShowing() {
    if (GameObject* popups = find("PopupCanvas"))
        for (const ObjectRef& c : popups->children())
            if (GameObject* o = c.get(); o && o->activeSelf()) return true;
    return false;
}

// The first-mission tutorial asks for touches until its last gesture is done.
bool tutorialShowing() {
    GamePlayHelp* help = world().findComponent<GamePlayHelp>();
    return help && !help->fireDone;
}
}  // namespace

bool wantMouseLook(const FPSInputController& controls) {
    if (!available() || !FPSInputController::touchMode() || !controls.isActiveAndEnabled()) return false;
    const flow::MissionState& m = flow::mission();
    if (m.isPause || m.isMissionComplete || m.isGameOver || time().timeScale <= 0) return false;
    if (platform::overlayBlocksInput() || tutorialShowing() || popupShowing()) return false;
    if (FPSController* look = controls.myFpsController.get())
        if (Camera* view = look->FPSCamera.get())
            if (!view->enabled()) return false;  // the bullet camera holds the view
    return true;
}

int nextOwnedGun(int current, int count) {
    for (int k = 1; k < count; ++k) {
        const int i = (current + k) % count;
        if (i == 0 || prefs().getString(prefkeys::gunBought(i), "") == "True") return i;
    }
    return current;
}

void play(FPSInputController& controls, FPSController* look, float perPixel) {
    const bool mouse = wantMouseLook(controls);
    input::setMouseLook(mouse);
    if (!mouse) return;
    GunHanddle* guns = controls.get<GunHanddle>();
    ImpFunctions* imp = impFunctions();

    if (look) {
        // "Mouse X/Y" are a tenth of a pixel: a pixel of mouse turns as far as a pixel of drag.
        const Vec2 turn{input::getAxis("Mouse X") * 10, input::getAxis("Mouse Y") * 10};
        look->mouseDirection = look->mouseDirection + turn * perPixel;
    }
    if (input::getMouseButtonDown(0) && flow::mission().AllowedFire) controls.ShotSteps();
    if (input::getButtonDown("Fire2")) controls.zoombtnpress();

    // The wheel moves the zoom slider a step a notch; up from nothing the scope comes in.
    const float wheel = input::getAxis("Mouse ScrollWheel");
    if (wheel != 0 && imp)
        if (ui::Slider* s = imp->zoomSlider.get())
            s->setValue(std::clamp(s->value() + wheel, s->minValue, s->maxValue));

    // The health-kit button cannot be clicked while the pointer is held: H uses a kit.
    if (input::getKeyDown("H"))
        if (GameObject* controller = find("GameController")) controller->send("IncreaseHealthBtn");

    if (guns) {
        if (input::getKeyDown("Left Shift")) guns->HoldBreath(0);
        if (input::getKeyUp("Left Shift")) guns->HoldBreath(1);
        // A rifle changes with the scope out, so the scope and the slider start afresh with it.
        Gun* held = guns->CurrentGun.get();
        if (input::getKeyDown("Q") && !(held && held->Zooming)) {
            const int next = nextOwnedGun(guns->GunIndex, int(guns->Guns.size()));
            if (next != guns->GunIndex) {
                guns->SwitchGun(next);
                prefkeys::write(prefkeys::GunEquipped, next);
                if (imp) {
                    imp->gunScript = guns->CurrentGun;
                    imp->zoomDivisor = next == 4 ? 3 : 4;
                }
            }
        }
    }
}

}  // namespace combat::desktop
