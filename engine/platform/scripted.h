// The scripted platform for tests: each outcome is set per test, and every call is recorded.
//
//   platform::useScripted();
//   auto& s = platform::script();
//   s.fill = false; s.noFillMessage = "No fill";
//   ... the game asks for a video ...
//   EXPECT_EQ(s.placements.back().name, "LevelWon");
#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace eng::platform {

/// How a shown video ends; Pending keeps it open until finishPendingVideo().
enum class VideoOutcome { Watched, ClosedEarly, LeftApplication, Pending };

struct ScriptedPlatform {
    // ---- outcomes -------------------------------------------------------------------------------
    bool fill = true;                        ///< a load finds a video
    std::string noFillMessage = "No fill";   ///< the failedToLoad message without fill
    bool online = true;                      ///< offline loads fail with "Network Error"
    VideoOutcome outcome = VideoOutcome::Watched;
    std::deque<VideoOutcome> outcomes;       ///< taken one per show before `outcome`
    std::string rewardType = "reward";
    double rewardAmount = 1;
    bool purchasesInitialize = true;
    PurchaseResult purchaseResult = PurchaseResult::Completed;
    bool purchaseDeferred = false;           ///< the answer waits for finishPendingPurchase()
    bool android = false;                    ///< pretend to be on Android (package queries)
    std::set<std::string> installedApps;     ///< answered as installed when `android`
    std::string packageQueryError;           ///< non-empty: the package query fails with it
    std::string language;                    ///< non-empty: the system language to report

    // ---- what happened ------------------------------------------------------------------------------
    struct Placement {
        std::string name;
        int banner;
    };
    std::vector<Placement> placements;
    std::vector<std::string> rewardedPlacements;
    std::vector<std::string> loads;          ///< unit ids asked for
    int shows = 0;
    std::vector<std::string> purchases;      ///< product ids asked for
    int restores = 0;
    std::vector<std::vector<std::string>> spawned;  ///< processes that would have been started
    std::vector<std::string> shared;
    int quits = 0;
};

/// The scripted platform's settings and records (reset by useScripted() and by a new World).
ScriptedPlatform& script();
/// Ends the oldest video left open by VideoOutcome::Pending; false when none is open.
bool finishPendingVideo(VideoOutcome outcome);
/// Answers the oldest purchase held by `purchaseDeferred`; false when none waits.
bool finishPendingPurchase(PurchaseResult result);

}  // namespace eng::platform
