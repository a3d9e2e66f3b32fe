// The start-up chain: the brand splash of the launch scene, the loading splash with the first-run
// block, the jet-mode splash, a timed scene switch, and the return to the first scene.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "game/flow/flow_support.h"

/// The launch scene's brand splash: loads "SplashScreen" one second after it starts.
class PindleSplash : public eng::Component {
public:
    eng::ObjectRef fadeInGO;

    void onStart() override;
    void LoadSplashScreen();
    void ShowFade();
    void LoadLevel(std::string name);

private:
    flow::PendingLoad load_;
};

/// The loading splash. A run without "LoadLevel1First" is a first run: it writes the first-run
/// keys and goes straight into "Level1"; later runs load the main menu.
class SplashScreen : public eng::Component {
public:
    eng::ObjectRef fadeOutGO;
    eng::ObjectRef LoadingPercentage;   // text
    eng::ObjectRef LoadingFiller;       // filled image
    eng::ObjectRef LoadingPercentage1;  // second text
    eng::ObjectRef LoadingFiller1;      // second image reference
    eng::ObjectRef pindleSplashGO;
    eng::ObjectRef pindleSplashfader;

    void onStart() override;
    void onFrame() override;
    void FadeOnPindleSplash();
    void OffPindleGO();
    void ShowFade();
    void LoadMainMenuOnly();
    /// The first-run block.
    void LoadMainMenu();
    void LoadLevel(std::string name);

private:
    flow::PendingLoad load_;
};

/// The jet mode's splash: "JetAirMainMenu" after 3.5 s, progress as the bar's width.
class Splash : public eng::Component {
public:
    eng::ObjectRef bar;

    void onStart() override;
    void onFrame() override;
    void MenuLoad();

private:
    flow::PendingLoad load_;
};

/// Switches to `SceneName` at once after `loadTimer` seconds, fading to black a second before.
class SplashLoadScene : public eng::Component {
public:
    float loadTimer = 1;
    std::string SceneName;
    eng::ObjectRef faderBlackGO;

    void onStart() override;
    void LoadSceneAfter();
    void StartFadeIn();
};

/// Loads the scene of build index 0 at once.
class ReturnHome : public eng::Component {
public:
    void LoadScence();
};
