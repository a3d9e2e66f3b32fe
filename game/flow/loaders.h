// Scene loaders of the flow: the operations screen that feeds "MiddleEastScene", the sub-level
// activators of multi-mission scenes, the loading bar animation, the direct mission loaders and
// the texture loader.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/flow/flow_support.h"

/// The operations screen: only the current operation's button is shown; choosing operation n
/// writes "LevelLoadNow" = n and loads "MiddleEastScene".
class SniperOpsManager : public eng::Component {
public:
    eng::ObjectRef halfLineRightOps, halfLineLeftOps, blackImageLoading, loadingText;
    eng::ObjectRef BGmusicGO, loadingClickMusic;
    std::vector<eng::ObjectRef> AllLevelButtons;  // operation n's button at index n - 1
    eng::ObjectRef LoadingBar;                    // filled image

    void onStart() override;
    void onFrame() override;
    void OpsSelected();
    void OPLoad(int n);
    void OP1Load() { OPLoad(1); }
    void OP2Load() { OPLoad(2); }
    void OP3Load() { OPLoad(3); }
    void OP4Load() { OPLoad(4); }
    void OP5Load() { OPLoad(5); }
    void OP6Load() { OPLoad(6); }
    void OP7Load() { OPLoad(7); }
    void OP8Load() { OPLoad(8); }
    void OP9Load() { OPLoad(9); }
    void OP10Load() { OPLoad(10); }
    void backToStore();
    void LoadLevel(std::string name);

private:
    flow::PendingLoad load_;
};

/// In "MiddleEastScene": shows the group of the chosen operation; NextLevelClick replays it at
/// most once per visit.
class LoadLevelManager : public eng::Component {
public:
    std::vector<eng::ObjectRef> Levels;  // one group per operation
    static bool loadedLevelAgain;

    void onCreate() override;
    void onStart() override;
    void NextLevelClick();
    void LoadLevel(std::string name);

private:
    flow::PendingLoad load_;
};

/// Shows the group of the mission numbered by "LoadLevelNow" in a scene holding several.
class Tarnwick_LevelLoader : public eng::Component {
public:
    std::vector<eng::ObjectRef> Levels;
    static int LoadLevelNum;

    void onCreate() override;
};

/// Grows its own width towards 1, flat in depth.
class LoadingBarCode : public eng::Component {
public:
    void onFrame() override;
};

/// Buttons that load "Level1" to "Level5" at once.
class LoadLevelsTemporarily : public eng::Component {
public:
    void loadlevel1();
    void loadlevel2();
    void loadlevel3();
    void loadlevel4();
    void loadlevel5();
};

/// Puts a built-in texture on its own mesh when created.
class LoadFromResouces : public eng::Component {
public:
    std::string nameOfTexture;
    void onCreate() override;
};

namespace flow {
/// Activates `groups[number - 1]`; a number outside the list shows none and logs a warning.
void activateGroup(const std::vector<eng::ObjectRef>& groups, int number, const char* who);
}
