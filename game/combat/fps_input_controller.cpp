#include "game/combat/fps_input_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "game/combat/desktop_controls.h"
#include "game/combat/fps_controller.h"
#include "game/combat/gun_handdle.h"
#include "game/combat/imp_functions.h"
#include "game/flow/mission_state.h"
#include "game/flow/pref_keys.h"

using namespace eng;

bool FPSInputController::touchMode() { return flow::mission().PlayWithTouchControls && !flow::mission().PlayWithGamepad; }
bool FPSInputController::gamepadMode() { return flow::mission().PlayWithGamepad && !flow::mission().PlayWithTouchControls; }

void FPSInputController::onCreate() {
    if (!myFpsController) myFpsController = get<FPSController>();
    gunHanddle_ = get<GunHanddle>();
    gyro_ = object().getByTypeName("GyroController");
    const char* axes[6] = {"X axis", "Y axis", "3rd axis", "4th axis", "5th axis", "6th axis"};
    for (int i = 0; i < 6; ++i) cachedAxes_[i] = input::getAxis(axes[i]);
}

void FPSInputController::onStart() {
    flow::mission().firstFire = false;
    // The fire and scope buttons sit in one column at the right edge, sized as the canvas is
    // scaled (its 1280 x 720 reference, matched half by width and half by height), so they cover
    // their pictures on the canvas at every screen shape and leave the zoom slider beside them.
    const float s = hudScale();
    touchShoot = ui::TouchArea(ui::TouchAnchor::BottomRight, {-25 * s, -10 * s, 150 * s, 150 * s});
    touchZoom = ui::TouchArea(ui::TouchAnchor::BottomRight, {-45 * s, -180 * s, 110 * s, 110 * s});
    time().targetFrameRate = 60;
    input::setCursorLocked(true);
    prefkeys::writeDefaultIfAbsent(prefkeys::PlayerSensitivity);
    gyro_ = object().getByTypeName("GyroController");
    if (!myFpsController) myFpsController = get<FPSController>();
}

// The fire button's picture belongs to the fire area: it shows while the controls take input and
// goes with them, so nothing of the fight shows through a pause, result or failure screen (they
// switch this component off).
void FPSInputController::showFirePicture(bool on) {
    if (GameObject* pic = object().findChild("ScopeCanvas/FireButton")) pic->setActive(on);
}

void FPSInputController::onEnable() { showFirePicture(true); }
void FPSInputController::onDisable() {
    showFirePicture(false);
    input::setMouseLook(false);  // a pause, result or failure screen is clicked with the pointer
}

void FPSInputController::onFrame() {
    FPSController* look = myFpsController.get();
    const bool touch = touchMode(), pad = gamepadMode();
    eng::Component* gyro = gyro_.get();
    // TouchSensMult is per pixel of the 1280-wide reference: the same swipe across the screen
    // turns the view as far on every screen.
    const float perPixel = TouchSensMult * 1280.0f / float(std::max(1, world().screen().width));
    if (touch) {
        if (gyro) gyro->setEnabled(false);
        if (look) {
            look->setEnabled(true);
            Vec2 d = touchAim.dragDirection();
            look->mouseDirection = Vec2{d.x, -d.y} * perPixel;
        }
        combat::desktop::play(*this, look, perPixel);  // the mouse and keys at a computer
    } else {
        input::setMouseLook(false);
    }
    if (pad) {
        if (flow::mission().PlayWithGyrocontrols) {
            if (gyro) gyro->setEnabled(true);
            if (look) look->setEnabled(false);
        } else {
            const float s = prefkeys::read(prefkeys::PlayerSensitivity);
            if (look) {
                look->mouseDirection = {input::getAxis("3rd axis") * s, input::getAxis("4th axis") * s};
                look->setEnabled(true);
            }
            if (gyro) gyro->setEnabled(false);
        }
    }

    if (look) {
        Vec2 v = touchMove.joystickDirection();
        look->Move({v.x, 0, v.y});
        look->Jump(input::getButton("Jump"));
    }

    if (touch && touchShoot.press() && flow::mission().AllowedFire) ShotSteps();
    if (pad && (input::getButton("joystick button 0") || input::getButton("joystick button 5") ||
                input::getButton("joystick button 7")))
        ShotSteps();
    (void)touchZoom.release();  // the scope button itself calls zoombtnpress
}

void FPSInputController::ShotSteps() {
    if (GunHanddle* h = gunHanddle_.get()) h->Shoot();
    flow::mission().firstFire = true;
    if (GameObject* imp = find("ImpFunctions")) imp->send("FirstFireDone");
    for (const char* mover : {"ClimbingSlodier", "MovingTank"})
        if (GameObject* o = find(mover))
            if (Component* w = o->getByTypeName("Waypath")) w->setEnabled(true);
}

float FPSInputController::hudScale() {
    const Screen& sc = world().screen();
    if (sc.width <= 0 || sc.height <= 0) return 1;
    return std::sqrt(float(sc.width) / 1280.0f * float(sc.height) / 720.0f);
}

void FPSInputController::zoombtnpress() {
    // With the zoom slider on screen the button goes through it, so the two never disagree.
    if (touchMode())
        if (GameObject* o = find("ImpFunctions"))
            if (ImpFunctions* imp = o->get<ImpFunctions>())
                if (imp->zoomSlider) {
                    imp->ScopeButton();
                    return;
                }
    if (GunHanddle* h = gunHanddle_.get()) h->Zoom();
}

void FPSInputController::onGui() {
    // While another camera holds the view (the bullet camera) the touch controls are not drawn.
    if (FPSController* look = myFpsController.get())
        if (Camera* view = look->FPSCamera.get())
            if (!view->enabled()) return;
    touchMove.draw();
    touchAim.draw();
    touchZoom.draw(imgbg, scopebtn);
}

ENG_COMPONENT(FPSInputController) {
    t.field("touchMove", &FPSInputController::touchMove);
    t.field("touchAim", &FPSInputController::touchAim);
    t.field("TouchSensMult", &FPSInputController::TouchSensMult);
    t.field("ImgButton", &FPSInputController::ImgButton);
    t.field("imgbg", &FPSInputController::imgbg);
    t.field("firebtn", &FPSInputController::firebtn);
    t.field("scopebtn", &FPSInputController::scopebtn);
    t.field("myFpsController", &FPSInputController::myFpsController);
    t.method("zoombtnpress", &FPSInputController::zoombtnpress);
    t.method("ShotSteps", &FPSInputController::ShotSteps);
}
