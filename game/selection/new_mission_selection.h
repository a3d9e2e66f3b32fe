// The mission selection screen "MissionSelection": pick one of the nine missions and start it.
// Mission n > 1 opens once mission n - 1 is cleared ("level" + (n - 1) + "Clear" is "true").
// The chosen number travels to the mission scene in "LoadLevelNow".
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/data/assets.h"
#include "game/flow/flow_support.h"

class NewMissionSelection : public eng::Component {
public:
    static constexpr int MissionCount = 9;

    int SelectedMission = 1;                           // 1..9
    std::vector<eng::ObjectRef> selectorsOfLevels;     // highlight of each mission button
    std::vector<eng::TextureRef> missionsLargeSprites; // preview of each mission
    std::vector<eng::TextureRef> missionNoSprites;     // number picture of each mission
    std::vector<std::string> MissionDescriptions;
    std::vector<std::string> MissionChineseDescriptions;  // shown when the language is Chinese
    eng::ObjectRef MissionLargeGO, MissionNo;          // images
    eng::ObjectRef MissionDescText;                    // text
    eng::ObjectRef StartButton;                        // button
    eng::ObjectRef LoadingGOFull, loadingTexture;
    eng::ObjectRef Loadingtext;                        // text
    eng::ObjectRef LoadingBar;                         // scaled horizontally with the progress
    eng::ObjectRef MajorGO;                            // content hidden while loading
    eng::ObjectRef BGMusicGO;
    eng::SoundRef buttonClick;
    // The state of every mission on its tile, refreshed when the screen starts: the lock over a
    // mission whose predecessor is not cleared, and the mark of a cleared one (one entry each).
    std::vector<eng::ObjectRef> lockedOverlays, clearedMarks;
    eng::ObjectRef MissionTitleText;  // "MISSION n" of the selected mission
    eng::ObjectRef StartLockedText;   // says what opens a locked mission, in the start button's place
    std::vector<std::string> MissionTitles;  // one per mission; "MISSION n" when missing

    void onStart() override;
    void onFrame() override;

    /// Chooses mission n (1..9): the start button opens only when the mission before it is cleared.
    void levelSelect(int n);
    void level1Select() { levelSelect(1); }
    void level2Select() { levelSelect(2); }
    void level3Select() { levelSelect(3); }
    void level4Select() { levelSelect(4); }
    void level5Select() { levelSelect(5); }
    void level6Select() { levelSelect(6); }
    void level7Select() { levelSelect(7); }
    void level8Select() { levelSelect(8); }
    void level9Select() { levelSelect(9); }
    /// Shows the highlight, pictures and description of the selected mission.
    void MissionSelectorChange();
    /// Starts the selected mission: "LoadLevelNow" = n, then "Level" + n in the background.
    void PlayMission();
    /// Back to the store at once (ignored while a mission loads).
    void BackClicked();
    void LoadLevel(std::string name);

    /// Whether mission n may be started with the current saved progress.
    static bool missionUnlocked(int n);
    /// Whether mission n has been completed ("level" + n + "Clear" is "true").
    static bool missionCleared(int n);
    /// Shows every tile's lock and cleared mark from the saved progress.
    void showProgress();
    bool loadPending() const { return load_.pending(); }

private:
    void clickSound();
    void setStartInteractable(bool on);

    flow::PendingLoad load_;
};
