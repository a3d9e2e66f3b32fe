// Two texts of the main menu that write themselves: the frame-rate counter ("FPS_TEXT", shown
// while the menu's switch is on) and the build's version on the about panel.
#pragma once

#include "engine/core/component.h"

/// The frame rate, counted over half a second of real time, on its object's text. The text is
/// drawn only while the main menu's frame-rate switch (MenuController::OnFPS) is on, whichever
/// scene is open: put it on a persistent object to see it in every scene.
class FrameRateText : public eng::Component {
public:
    void onFrame() override;

private:
    int frames_ = 0;
    double since_ = -1;
};

/// The build's own version ("0.2.0", the project's version), never a number typed into a scene;
/// the word before it is a localized label of its own.
class VersionText : public eng::Component {
public:
    void onCreate() override;
    /// The build's version, as --version prints it.
    static const char* buildVersion();
};
