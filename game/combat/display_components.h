// Small display pieces: the frames-per-second counter (FPS), the mission-picture magnifier of the
// mission screen (MagnifierController) and the jet cockpit camera switch (CameraSwitch).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class FPS : public eng::Component {
public:
    float frequency = 0.5f;
    int nbDecimal = 1;
    bool updateColor = true;
    float accum = 0;
    int frames = 0;
    std::string sFPS;
    eng::Color color = eng::Color::white();

    /// The counter's colour for an average: green at 30 and above, yellow at 10 and below, red between.
    static eng::Color colorFor(float fps);
    void onFrame() override;
    void onGui() override;

private:
    float sinceUpdate_ = 0;
    float x_ = 10, y_ = 10;
};

class MagnifierController : public eng::Component {
public:
    eng::ObjectRef LevelImage, MagnifierScreen, magnifierBackupPlane, fakeCross, blurSheetGO;
    void MagnifierClicked();
    void MagnifierCrossClicked();
};

class CameraSwitch : public eng::Component {
public:
    eng::ObjectRef CrossHairCam;
    bool cockpit = false;
    void CockPitView();
    void onStart() override;
    void onFrame() override;

private:
    eng::ObjectRef cockpitCam_, crosshair_;
};
