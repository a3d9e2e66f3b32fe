// The store screen "Store": the hub between the main menu, mission selection and the operations
// screen. This slice carries the navigation and the cash display; the catalogue comes later.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/data/assets.h"
#include "game/flow/flow_support.h"

class StoreController : public eng::Component {
public:
    eng::ObjectRef totalCashText;  // text showing "TotalCash"
    eng::ObjectRef fadeInGO;       // cover shown as the scene opens, hidden after a second
    eng::ObjectRef fadeOutGO;      // cover shown before leaving
    eng::ObjectRef BGmusic;
    eng::SoundRef buttonClick;

    void onStart() override;
    void onFrame() override;

    /// Back to the main menu at once.
    void BackToMainMenu();
    /// On to mission selection in the background; repeated taps start one load.
    void LevelSelectionLoad();
    /// On to mission selection at once.
    void LoadSelection();
    /// Loads a named scene in the background ("OperationsSelect" from the operations button).
    void LoadLevel(std::string name);
    void OffFader();
    void OnFader();

    bool loadPending() const { return load_.pending(); }

private:
    void clickSound();
    void showCash();

    flow::PendingLoad load_;
};
