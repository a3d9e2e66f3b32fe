// The map-style mission screens beside the mission grid: a 3D mission map whose places show
// open, closed and current missions (MissionActivator), the marker looks of a five-mission map
// (LevelSelectorActivator), a briefing screen that starts its mission with loading tips
// (MissionSelection_CS), and small display pieces of those screens.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/data/assets.h"
#include "game/flow/flow_support.h"

/// The 3D mission map: writes the cleared defaults, shows every place open, closed or current,
/// puts the blinker and the camera on the next mission to play; back goes to the store through a
/// short counted progress.
class MissionActivator : public eng::Component {
public:
    std::vector<eng::ObjectRef> openPlaces, closedPlaces, currentPlaces;  // entry i is mission i + 1
    int currentOpenMission = 0;
    eng::ObjectRef blinkerGO, BGmusicGO, BackButtonGO, LoadingTextGO;
    eng::ObjectRef LoadingPercentage;  // text
    eng::ObjectRef LoadingFiller;      // filled image

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void BackClicked();
    /// Loads a scene; a mission scene ("Level" + n) gets its number in "LoadLevelNow" first.
    void LoadLevel(std::string name);
    /// Mission n's briefing: "LoadLevelNow" = n, then `briefingScene`. Ignored while leaving.
    void OpenBriefing(int n);
    std::string briefingScene = "MissionBriefing";

private:
    int LoadedPercent = 0;
    bool isLoading = false, isloaded = false, gotNextOpenMission = false;
    flow::PendingLoad load_;
};

/// A tappable place of the 3D map: a press and release on it opens its mission's briefing through
/// the map (only open and current places carry one, so a locked mission cannot be tapped).
class MapPlace : public eng::Component {
public:
    int mission = 1;
    eng::ObjectRef map;  // the object with the MissionActivator
    void onPointerUp() override;
};

/// One marker of a five-mission map ("Level1" to "Level5"), showing its saved status.
class LevelSelectorActivator : public eng::Component {
public:
    eng::ObjectRef currentPlane, lockedPlane, UnlockedPlane, rotator;
    void onCreate() override;
};

/// A briefing screen: shows its mission's text and starts the mission with the activation held
/// back until the load is nearly done, while three loading tips follow each other.
class MissionSelection_CS : public eng::Component {
public:
    static inline eng::Ref<MissionSelection_CS> instance;

    std::string message;
    std::string chineseMessage;  // shown instead when the stored language is Chinese (if set)
    float letterPause = 0;
    eng::ObjectRef AllText;  // text
    int LevelSelected = 1;
    eng::ObjectRef LoadingTexture, loadingBarGO, foji, glowBehindPlayBtn;
    eng::ObjectRef loadingDailougeAsync, loadingAsyncText1, loadingAsyncText2, loadingAsyncText3;
    eng::ObjectRef Loadingtext;  // text
    eng::ObjectRef LoadingBar;   // filled image

    void onStart() override;
    void onFrame() override;
    void PlayClicked();
    void ActivateScene();
    void LoadLevel(std::string name);
    void asyncLoadingTips();
    void tip1();
    void tip2();
    void tip3();
    const std::string& shownText() const { return textAdded; }
    bool loadPending() const { return load_.pending(); }

private:
    std::string textAdded;
    bool playclickedbool = false;
    flow::PendingLoad load_;
};

/// Shows the first of its groups when created.
class LevelManagerActivator : public eng::Component {
public:
    std::vector<eng::ObjectRef> AllLevels;
    void onCreate() override;
};

/// Flips the fill origin (0 and 1) of a filled image each time it is shown.
class GridGlow : public eng::Component {
public:
    eng::ObjectRef GridTextureGO;
    void onEnable() override;
};

/// Browsing view (next, previous, play shown) or free look (the camera's drag-to-turn on).
class ShowCase : public eng::Component {
public:
    eng::ObjectRef Nextb, Previousb, Play;
    void onFrame() override;
    void changeView();

private:
    bool freeLook_ = false;
};

/// The pointing hand on the mission screen until the first mission button press.
class MissionSelectionHelp : public eng::Component {
public:
    eng::ObjectRef HelpHand;
    void onStart() override;
    void onFrame() override;
};

/// The help arrow of a first install.
class GameHelpSelectionLevel : public eng::Component {
public:
    eng::ObjectRef arrowHelp;
    void onStart() override;
};

/// The locked and unlocked pictures of missions 1 to 4, entry n - 1 following "level" + n + "Clear".
class UnlockedMissionImageSelector : public eng::Component {
public:
    std::vector<eng::ObjectRef> lockedImageGO, unlockedImageGO;
    void onCreate() override;
};
