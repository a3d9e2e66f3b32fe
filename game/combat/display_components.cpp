/*
 * Drives three separate display pieces. The counter averages the frame rate in onFrame and draws
 * the finished text in onGui, so the text changes once per interval rather than every frame. The
 * magnifier shows and hides its four objects together on clicks. The camera switch keeps one flag,
 * which a key or CockPitView flips and onFrame applies to the camera and crosshairs.
 */
#include "game/combat/display_components.h"

#include <cmath>
#include <cstdio>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui.h"

using namespace eng;

// The order of the tests matters: 30 is green, 29.9 and 10.1 are red, 10 is yellow.
Color FPS::colorFor(float fps) {
    if (fps >= 30) return Color::green();
    if (fps > 10) return Color::red();
    return Color{1, 0.92f, 0.016f, 1};
}

void FPS::onFrame() {
    const Clock& c = time();
    // A frozen game has a zero deltaTime, so such frames are left out rather than divided by.
    if (c.deltaTime > 0) {
        // deltaTime is scaled, so timeScale cancels out: at half speed and 60 real frames, 0.5 /
        // (1/120) is still 60.
        accum += c.timeScale / c.deltaTime;
        ++frames;
    }
    // Real time, so the interval does not stretch in slow motion.
    sinceUpdate_ += c.unscaledDeltaTime;
    // After a freeze longer than the interval, frames may still be 0; the update then waits for
    // the first running frame.
    if (sinceUpdate_ >= frequency && frames > 0) {
        const float avg = accum / float(frames);
        char buf[64];
        // The clamp bounds the text: the largest float has 39 digits, so with ten decimals and the
        // suffix it still fits in 64 characters.
        std::snprintf(buf, sizeof buf, "%.*f FPS", clampi(nbDecimal, 0, 10), double(avg));
        sFPS = buf;
        color = updateColor ? colorFor(avg) : Color::white();
        accum = 0;
        frames = 0;
        sinceUpdate_ = 0;
    }
}

void FPS::onGui() {
    // A copy, so the colour change stays out of the shared skin.
    gui::Style style = gui::skin().window;
    style.textColor = color;
    Rect r = gui::window(0, {x_, y_, 75, 50}, [&](int) {
        gui::label({5, 20, 70, 25}, sFPS);
        gui::dragWindow({0, 0, float(world().screen().width), float(world().screen().height)});
    }, "", style);
    // Keeps the dragged position, which is passed back in on the next draw.
    x_ = r.x;
    y_ = r.y;
}

static void setShown(ObjectRef& r, bool on) {
    if (GameObject* o = r.get()) o->setActive(on);
}

void MagnifierController::MagnifierClicked() {
    GameObject* from = LevelImage.get();
    GameObject* to = MagnifierScreen.get();
    // The picture is copied only when both objects carry an Image; the screen opens either way,
    // with the sprite it already had.
    if (from && to)
        if (auto* a = from->get<ui::Image>())
            if (auto* b = to->get<ui::Image>()) b->sprite = a->sprite;
    setShown(MagnifierScreen, true);
    setShown(magnifierBackupPlane, true);
    setShown(fakeCross, true);
    setShown(blurSheetGO, true);
}

void MagnifierController::MagnifierCrossClicked() {
    setShown(MagnifierScreen, false);
    setShown(magnifierBackupPlane, false);
    setShown(fakeCross, false);
    setShown(blurSheetGO, false);
}

void CameraSwitch::onStart() {
    cockpitCam_ = findWithTag("cockpitcam");
    crosshair_ = findWithTag("Crosshair");
}

// Flips the flag only; the next onFrame shows the result.
void CameraSwitch::CockPitView() { cockpit = !cockpit; }

void CameraSwitch::onFrame() {
    // Read before the flag is applied, so the key takes effect in the same frame.
    if (input::getKeyDown("C")) CockPitView();
    if (GameObject* c = cockpitCam_.get())
        if (auto* cam = c->get<Camera>()) cam->setEnabled(cockpit);
    // Set every frame, so a change made elsewhere to the crosshair's active state lasts only until
    // the next one.
    setShown(crosshair_, !cockpit);
    setShown(CrossHairCam, !cockpit);
}

ENG_COMPONENT(FPS) {
    t.field("frequency", &FPS::frequency);
    t.field("nbDecimal", &FPS::nbDecimal);
    t.field("updateColor", &FPS::updateColor);
}
ENG_COMPONENT(MagnifierController) {
    t.field("LevelImage", &MagnifierController::LevelImage);
    t.field("MagnifierScreen", &MagnifierController::MagnifierScreen);
    t.field("magnifierBackupPlane", &MagnifierController::magnifierBackupPlane);
    t.field("fakeCross", &MagnifierController::fakeCross);
    t.field("blurSheetGO", &MagnifierController::blurSheetGO);
    t.method("MagnifierClicked", &MagnifierController::MagnifierClicked);
    t.method("MagnifierCrossClicked", &MagnifierController::MagnifierCrossClicked);
}
ENG_COMPONENT(CameraSwitch) {
    t.field("CrossHairCam", &CameraSwitch::CrossHairCam);
    t.method("CockPitView", &CameraSwitch::CockPitView);
}
