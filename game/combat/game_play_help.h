// GamePlayHelp: the touch tutorial of a player's first mission. It freezes the game (time scale
// 0) and walks the player through three gestures, each shown by a drawn hand where the control
// is: slide the zoom slider at the left edge, drag in the middle of the screen to aim, tap the
// fire button at the lower right. Each frozen step waits for its gesture, because the tutorial's
// clock runs on scaled time; the fire step runs with the game going. When the fire button is
// tapped the tutorial writes "FirstTime", so the first-time check never shows it again.
//
// Its clock: left-right done by time alone (1 s to 2 s); zoom shown from 2.5 s to 6 s, done by a
// touch in the zoom band or a non-zero zoom slider (the slider sets `zoomDone` too, so moving it
// early skips the step), then the clock jumps to 9; aim shown from 10 s to 12 s, done by a touch in
// the aim band, then 13; fire from 13 s on.
//
// A zoom slider moved while the zoom step holds the game (the finger went down on the slider and
// slid out of the band) finishes the step as a touch in the band does, so the game never stays
// frozen with no step shown.
//
// While it freezes time it switches the scene's bullet-time camera off (that camera pulls the time
// scale back toward 1 every frame) and on again when play resumes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/data/assets.h"
#include "engine/render/draw_list.h"

class FPSInputController;

class GamePlayHelp : public eng::Component {
public:
    enum class Step { None, Zoom, Aim, Fire };

    eng::ObjectRef actionCamera;
    bool activeActionCameraAtEnd = false;
    float myTimer = 0;

    bool leftRightDone = false;
    static bool zoomDone;  ///< also set by the zoom slider
    bool aimDone = false, fireDone = false;

    // Hand positions in screen pixels (origin top left), from the screen when created.
    eng::Vec2 LeftRightHandRight, LeftRightHandLeft, zoomHand, aimHand, fireHand;
    eng::TextureRef helpHandLeftRight, helpHandLeftLeft, helpHandZoom, helpHandAim, helpHandFire;
    eng::TextureRef blackBG, arrow, alterTexture, fireBtnTexture;
    float alterTimer = 0;
    bool drawBlackBG = false;

    // The bands each step watches, in touch coordinates (origin bottom left), from the screen when
    // the tutorial starts.
    eng::Rect rightRect, leftRect, zoomRect, AimRect, fireRect;

    eng::ObjectRef helpBG;
    bool goUp = true, goRight = true;
    eng::ObjectRef Sniper;
    eng::Ref<FPSInputController> controlsScript;

    /// For a button: marks the first step done.
    void ForLeftRightClicks() { leftRightDone = true; }
    /// The hand animation of the first step (no step calls it).
    void AnimateLeftToRight();

    /// The step the tutorial shows now (its hand on screen), or None.
    Step showing() const { return showing_; }

    /// The five bands for a screen of w x h pixels.
    void computeRects(int w, int h);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onGui() override;

private:
    void gameStop();
    void gameResume();
    bool touchIn(const eng::Rect& r) const;
    void caption(eng::Rect at, eng::render::TextAlign align, const char* english, const char* chinese) const;

    Step showing_ = Step::None;
    Step frozenFor_ = Step::None;  // the step that holds the game frozen, if any
};
