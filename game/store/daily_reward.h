// The store's daily reward button: once a day (23 hours after the last one) a rewarded video pays
// 1000 coins.
//
// DateTimeCalculator, on the button, unlocks it when no daily reward was ever taken
// ("sysStringNew" absent) or more than 23 hours have passed since the stored moment.
//
// PrioritizedRewardedVideo_DailyReward drives the video itself: it requests one when enabled and
// shows it on a press (or shows `ErrorText` when none is loaded). The watched video hands the
// reward over ("GiveReward" = "true" for "RewardedID" = "Coins"), and the store pays it: the
// video pays through that one path only.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class DateTimeCalculator : public eng::Component {
public:
    void onStart() override;
    /// Whether the daily reward may be taken at `now` given the stored moment text.
    static bool unlocked(const std::string& stored, long long now);
};

class PrioritizedRewardedVideo_DailyReward : public eng::Component {
public:
    std::string rewardedVideoUnitID;
    eng::ObjectRef DailyRewardButton, ErrorText;
    bool AllowGiveRewards = false;  // between the video opening and its reward

    void onStart() override;
    void onDestroy() override;

    void ShowRewardBasedVideo();
    void ShowRewardedVideo() { ShowRewardBasedVideo(); }
    void TryForAdsAgain();
    void RequestRewardBasedVideo(std::string rewardedID);
    void HideErrorText();

private:
    int subscription_ = 0;
    std::string rewardedVideoID_;
};
