// Drag-to-pan camera controllers (TM, TM_jet, TM_Jet): the main camera moves inside a pan box
// while a finger drags; after the first lift the accumulated drag decays every frame. TM and
// TM_jet also watch for two-finger pinches and double taps. CameraZoomPinch zooms a camera's
// field of view with two fingers; AssignAimVal copies a slider's value when enabled.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/data/assets.h"

namespace eng {
class Camera;
}

class TM : public eng::Component {
public:
    eng::Vec2 Previous, Current, Mag;
    float StartTime = 0;
    bool FingerUp = false;
    bool zoom = false;
    float _doubleTapTimeD = -1000;
    bool dt = false;
    eng::Vec2 temp;
    float leftside = -10, rightside = 10, downside = -10, upside = 10;
    float prevDist = 0, curDist = 0, touchDelta = 0, speedTouch0 = 0, speedTouch1 = 0;
    float zoomspeed = 3, MINSCALE = 2, MAXSCALE = 5, minPinchSpeed = 5, varianceInDistances = 5;
    eng::Ref<eng::Camera> selectedCamera;
    eng::ObjectRef boundaryLeft, boundaryRight, boundaryUp, boundaryDown, boundaryUpRight, boundaryUpLeft,
        boundaryDownRight, boundaryDownLeft;

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    // The touch handlers.
    void began(int finger, eng::Vec2 pos);
    void moved(int finger, eng::Vec2 pos);
    void ended(int finger, eng::Vec2 pos);

protected:
    struct Tuning {
        float decayRate, panRate;
        bool secondAxisIsY;  ///< TM_Jet pans x and y; the others x and z
        bool pinchAndDoubleTap;
        float margin;        ///< how far inside the box a camera pushed out is put back
    };
    virtual Tuning tuning() const { return {3, 0.025f, false, true, 0.01f}; }
    virtual void limits(float& lo1, float& hi1, float& lo2, float& hi2) const {
        lo1 = leftside;
        hi1 = rightside;
        lo2 = downside;
        hi2 = upside;
    }
};

class TM_jet : public TM {
protected:
    Tuning tuning() const override { return {9, 0.15f, false, true, 0.01f}; }
};

class TM_Jet : public TM {
public:
    float minX = -10, maxX = 10, minY = -10, maxY = 10;
    eng::TextureRef Gradient;

protected:
    Tuning tuning() const override { return {50, 0.9f, true, false, 0}; }
    void limits(float& lo1, float& hi1, float& lo2, float& hi2) const override {
        lo1 = minX;
        hi1 = maxX;
        lo2 = minY;
        hi2 = maxY;
    }
};

class CameraZoomPinch : public eng::Component {
public:
    eng::Ref<eng::Camera> selectedCamera;
    float zoomspeed = 4, minPinchSpeed = 5, MINSCALE = 2, MAXSCALE = 5, varianceInDistances = 5;
    float prevDist = 0, curDist = 0, touchDelta = 0, speedTouch0 = 0, speedTouch1 = 0;
    void onFrame() override;
};

class AssignAimVal : public eng::Component {
public:
    eng::ObjectRef ActiveSlider;
    void onEnable() override;
};
