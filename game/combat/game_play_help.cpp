/*
 * Runs the touch tutorial as a small state machine inside onGui. onFrame advances myTimer; each
 * GUI pass compares that clock and the done flags with a step's window, draws the step's hand and
 * tests the touches against its band. gameStop and gameResume bracket the zoom and aim steps, and
 * finishing either one while frozen sets the clock forward. onCreate places the hands; onStart
 * sets the bands, the flags and the controls script that a freeze switches off.
 */
#include "game/combat/game_play_help.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/gui.h"
#include "game/combat/fps_input_controller.h"
#include "game/flow/flow_support.h"
#include "game/flow/mission_state.h"
#include "game/flow/pref_keys.h"
#include "game/localization/language_rule.h"

using namespace eng;

bool GamePlayHelp::zoomDone = false;
// Initialising this constant is what registers the reset, so it must stay although nothing here
// reads its value.
static const bool zoomDoneReset = registerStaticReset([] { GamePlayHelp::zoomDone = false; });

void GamePlayHelp::onCreate() {
    const float W = float(world().screen().width), H = float(world().screen().height);
    LeftRightHandRight = {0.86f * W, 0.485f * H};
    LeftRightHandLeft = {0.09f * W, 0.485f * H};
    zoomHand = {0.02f * W, 0.72f * H};
    aimHand = {0.33f * W, 0.4f * H};
    fireHand = {0.81f * W, 0.77f * H};
    goUp = goRight = true;
}

// Touch y counts up from the bottom while the hands count down from the top. At 1280 x 720
// fireRect spans y 36 to 196, and the fire hand's top edge, 554 from the top, is 166 from the
// bottom, inside that span.
void GamePlayHelp::computeRects(int w, int h) {
    const float W = float(w), H = float(h);
    rightRect = {0.92f * W, 0.42f * H, 0.065f * W, 0.07f * W};
    leftRect = {0.085f * W, 0.42f * H, 0.065f * W, 0.07f * W};
    zoomRect = {0, 0.2f * H, 0.07f * W, 0.6f * H};
    AimRect = {0.15f * W, 0, W / 1.5f, H};
    fireRect = {0.85f * W, 0.05f * H, float(w / 8), float(w / 8)};  // whole pixels, as the button
}

void GamePlayHelp::onStart() {
    // Read before any freeze, because gameStop switches this camera off and gameResume must know
    // whether to bring it back.
    activeActionCameraAtEnd = actionCamera && actionCamera->activeSelf();
    computeRects(world().screen().width, world().screen().height);
    // zoomDone is static, so it could still be true from an earlier mission.
    leftRightDone = zoomDone = aimDone = fireDone = false;
    if (!Sniper) Sniper = find("Player");
    if (GameObject* p = Sniper.get()) controlsScript = p->get<FPSInputController>();
}

void GamePlayHelp::onFrame() { myTimer += time().deltaTime; }

// Runs again on every GUI pass of a frozen step, so each action here must be harmless when
// repeated. showing_ has to be set before the call, since it is copied as the step that holds the
// game.
void GamePlayHelp::gameStop() {
    frozenFor_ = showing_;
    if (GameObject* cam = actionCamera.get(); cam && cam->activeSelf()) cam->setActive(false);
    flow::setTimeScale(0);
    if (FPSInputController* c = controlsScript.get()) c->setEnabled(false);
}

// Time goes back to exactly 1, not to an earlier scale. The listener is released here although the
// steps, not gameStop, pause it.
void GamePlayHelp::gameResume() {
    if (activeActionCameraAtEnd) flow::setActive(actionCamera, true);
    flow::setListenerPaused(false);
    flow::setTimeScale(1);
    if (FPSInputController* c = controlsScript.get()) c->setEnabled(true);
    flow::setActive(helpBG, false);
    frozenFor_ = Step::None;
}

// The touch phase is not looked at, so a finger already resting in the band counts.
bool GamePlayHelp::touchIn(const Rect& r) const {
    for (const input::Touch& t : input::touches())
        if (r.contains(t.position)) return true;
    return false;
}

void GamePlayHelp::AnimateLeftToRight() {
    const float W = float(world().screen().width), H = float(world().screen().height);
    LeftRightHandRight.x += 0.002f * W;
    LeftRightHandRight.y -= 0.002f * H;
    if (LeftRightHandRight.x > 0.87f * W && LeftRightHandRight.y < 0.45f * H) LeftRightHandRight = {0.85f * W, 0.5f * H};
}

// A short line under the hand saying what to do, for a player who has not met the gesture before.
void GamePlayHelp::caption(Rect at, gui::TextAlign align, const char* english, const char* chinese) const {
    const char* text = localization::pick(english, chinese);
    if (!text) text = english;
    const float W = float(world().screen().width);
    gui::Style s;
    s.fontSize = std::max(18.0f, 0.025f * W);
    s.textColor = Color{1, 0.95f, 0.6f, 1};
    s.alignment = align;
    gui::label({at.x, at.y, at.width, s.fontSize * 1.6f}, text, s);
}

void GamePlayHelp::onGui() {
    const float W = float(world().screen().width), H = float(world().screen().height);
    const bool paused = flow::mission().isPause;
    showing_ = Step::None;
    gui::setDepth(-50);  // over the in-play interface

    if (myTimer > 1 && myTimer < 2 && !leftRightDone) leftRightDone = true;
    // A set zoomDone closes the zoom step below, so its own gameResume can no longer run and this
    // one must. The frozenFor_ test keeps a slider move made before the freeze from jumping the
    // clock.
    if (frozenFor_ == Step::Zoom && zoomDone) {  // the slider did it
        myTimer = 9;
        gameResume();
    }

    if (myTimer > 2.5f && myTimer < 6 && leftRightDone && !zoomDone) {
        showing_ = Step::Zoom;
        flow::setListenerPaused(true);
        gameStop();
        flow::setActive(helpBG, true);
        if (!paused) {
            gui::drawTexture({zoomHand.x, zoomHand.y, 0.12f * W * 0.85f, 0.12f * W}, helpHandZoom);
            caption({zoomHand.x + 0.12f * W, zoomHand.y + 0.03f * W, 0.4f * W, 0}, gui::TextAlign::Left, "Slide to zoom",
                    "滑动缩放");
            // Moves by GUI pass rather than by time, which stands still here: 0.01 H a pass, about
            // 52 passes from 0.72 H up to 0.2 H.
            zoomHand.y += (goUp ? -0.01f : 0.01f) * H;
            if (zoomHand.y < 0.2f * H) goUp = false;
            if (zoomHand.y > 0.72f * H) goUp = true;
        }
        if (touchIn(zoomRect)) {
            zoomDone = true;
            // Leaves one second of play before the aim step can open at 10.
            myTimer = 9;
            gameResume();
        }
    }

    if (myTimer > 10 && myTimer < 12 && zoomDone && !aimDone) {
        showing_ = Step::Aim;
        flow::setActive(helpBG, true);
        flow::setListenerPaused(true);
        gameStop();
        if (!paused) {
            gui::drawTexture({aimHand.x, aimHand.y, 0.12f * W * 0.85f, 0.12f * W}, helpHandAim);
            caption({aimHand.x - 0.15f * W, aimHand.y + 0.125f * W, 0.4f * W, 0}, gui::TextAlign::Center, "Drag to aim",
                    "拖动瞄准");
            aimHand.x += (goRight ? 0.02f : -0.02f) * W;
            if (aimHand.x < 0.2f * W) goRight = true;
            if (aimHand.x > 0.65f * W) goRight = false;
        }
        if (touchIn(AimRect)) {
            aimDone = true;
            // The fire step tests for more than 13, so it opens once the resumed clock has moved
            // on.
            myTimer = 13;
            gameResume();
        }
    }

    if (myTimer > 13 && aimDone && !fireDone) {
        showing_ = Step::Fire;
        // The hand blinks, drawn during even whole seconds of realTime and hidden during odd ones,
        // while showing_ stays at Fire throughout.
        if (!paused && long(std::floor(time().realTime)) % 2 == 0) {
            gui::drawTexture({fireHand.x, fireHand.y, 0.135f * W * 0.85f, 0.135f * W}, helpHandFire);
            // Left of the hand: above it sits the scope button.
            caption({fireHand.x - 0.31f * W, fireHand.y + 0.035f * W, 0.3f * W, 0}, gui::TextAlign::Right,
                    "Tap to fire", "点击开火");
        }
        if (touchIn(fireRect)) {
            fireDone = true;
            prefkeys::write(prefkeys::FirstTime, prefkeys::False);
            gameResume();
        }
    }
}

ENG_COMPONENT(GamePlayHelp) {
    t.field("actionCamera", &GamePlayHelp::actionCamera);
    t.field("helpHandLeftRight", &GamePlayHelp::helpHandLeftRight);
    t.field("helpHandLeftLeft", &GamePlayHelp::helpHandLeftLeft);
    t.field("helpHandZoom", &GamePlayHelp::helpHandZoom);
    t.field("helpHandAim", &GamePlayHelp::helpHandAim);
    t.field("helpHandFire", &GamePlayHelp::helpHandFire);
    t.field("blackBG", &GamePlayHelp::blackBG);
    t.field("arrow", &GamePlayHelp::arrow);
    t.field("alterTimer", &GamePlayHelp::alterTimer);
    t.field("alterTexture", &GamePlayHelp::alterTexture);
    t.field("fireBtnTexture", &GamePlayHelp::fireBtnTexture);
    t.field("drawBlackBG", &GamePlayHelp::drawBlackBG);
    t.field("helpBG", &GamePlayHelp::helpBG);
    t.field("Sniper", &GamePlayHelp::Sniper);
    t.method("ForLeftRightClicks", &GamePlayHelp::ForLeftRightClicks);
    t.method("AnimateLeftToRight", &GamePlayHelp::AnimateLeftToRight);
}
