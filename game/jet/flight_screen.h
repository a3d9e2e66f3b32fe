// The flight screen: the calibrate-then-fly panel and the altitude and speed texts
// (ImpFunctions_jet), the jet's three launchers (JetFireScript), the desktop and game-pad flight
// keys (PlayerController), the heads-up display with its pause and game-over screens (GameUI),
// the first-flight help (GameplayHelp) and press-and-hold buttons (HoldButton).
//
// Desktop and game-pad controls of a flight:
//   arrows / W A S D / left stick   steer (up pushes the nose down)
//   E, Q / right, left trigger       throttle up, down
//   Space / pad A                    fire the current weapon;  R / pad Y  next weapon
//   F / pad X                        rocket;  G / pad B  guided missile
//   B (held)                         wheel brake;  Left Shift (held)  boost
//   C                                cockpit view;  Escape  pause
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/registry.h"
#include "engine/data/assets.h"

class JetController;
class JetFireScript;
class CameraSwitch;
class WeaponLauncher;

class ImpFunctions_jet : public eng::Component {
public:
    std::vector<eng::ObjectRef> AllJets;
    eng::ObjectRef jetAltitude, jetSpeed, calliberatePanel, gamePlayPanel, GameHelpGO;
    static bool isCalliberated;

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;

    void startBrake();
    void stopBrake();
    void ShootwithGun();
    void ShootwithRocket();
    void ShootwithGuidedMissile();
    void SwitchCamera();
    void CalliberateBtn();
    void LandingButton() {}
    /// The altitude the flight screen shows: whole units above the ground (height 0), never below it.
    static int altitude(const eng::GameObject& jet);
    /// The speed it shows: the jet's `sp`, or on a rail the rail's speed on the same scale.
    static float speed(const eng::GameObject& jet);

private:
    eng::ObjectRef player_;
    bool found_ = false;
};

class JetFireScript : public eng::Component {
public:
    eng::ObjectRef jetNormalGun, jetNormalRocket, jetGuidedMissile;

    void onEnable() override;
    void onFrame() override;
    void ShootWithGun();
    void ShootWithRocket();
    void ShootWithGuidedMissile();
    /// The gun fires for as long as its button or key is held.
    void StartGun() { gunHeld_ = true; }
    void StopGun() { gunHeld_ = false; }
    /// Launcher 0 gun, 1 rocket, 2 guided missile (null when the scene has none).
    WeaponLauncher* launcher(int i) const;

private:
    std::vector<eng::Ref<WeaponLauncher>> launchers_;
    bool gunHeld_ = false;
};

class PlayerController : public eng::Component {
public:
    bool Active = true;
    int currentWeapon = 0;
    float throttleRate = 0.5f;  ///< of the slider's range per second

    void onFrame() override;
    void SwitchWeapon();
    WeaponLauncher* current() const;
};

class GameUI : public eng::Component {
public:
    int Mode = 0;     ///< 0 playing, 1 game over, 2 paused
    bool won = false; ///< the game-over screen shows a cleared mission
    std::string nextScene = "JetMissionMap";

    void onFrame() override;
    void onGui() override;
    void Resume();
    void Pause();
    void Restart();
    void MainMenu();
    void Continue();
    /// The flight's canvas (readouts, buttons, crosshair): the one that holds the flight
    /// screen's panel. Null when the scene has none.
    static eng::GameObject* flightCanvas();

private:
    // The result and pause screens stand alone: the flight's canvas goes while one is up and
    // comes back when the flight goes on.
    void showFlightCanvas(bool on);
    eng::ObjectRef hiddenCanvas_;
};

class GameplayHelp : public eng::Component {
public:
    eng::ObjectRef gameHelpPanel, helpHand, FlightText, breakBtn, gamehelpHandFake;
    void onStart() override;
    void onFrame() override;
    void StartHelp();
    void sliderSwipe();
    void showFlightText();

private:
    bool swiped_ = false;
};

/// Calls one method on a press of its object's button and another on the release.
class HoldButton : public eng::Component {
public:
    eng::ObjectRef target;
    std::string downMethod, upMethod;
    void onPointerDown() override;
    void onPointerUp() override;
};
