// VideoManager: the rewarded-video offers of a scene. In the store: free coins (5000 coins, then
// a 120-second cool-down shown as a countdown on the button). In a mission: the revive offer,
// the bullets offer (opened when the rifle is fired empty) and the health-kits offer, and the
// dialog saying no video is available.
//
// Free coins and the revive are paid by the ad layer's reward actions; bullets and health kits go
// through the reward hand-over, paid by the mission controller. Each watched video pays once, and
// only if its offer still stands when it ends.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class VideoManager : public eng::Component {
public:
    static eng::Ref<VideoManager> Static;  // the most recently started one

    eng::ObjectRef buyCoinsButtonText, FreeCoinsButtonText, priceTxt;  // optional texts
    eng::ObjectRef videoButton, VideoButtonFreeCoins;                   // made usable through their canvas groups
    eng::ObjectRef RewardedBulletDialogueGO, RewardedVideoHealthDialogueGO, ErrorText, GameControllerGO, FireWorksGO;
    float rem_time = 0;  // seconds of cool-down left

    void onStart() override;
    void onFrame() override;

    void RewardedVideo_CAll_FreeCoins();
    void GetCoinReward();
    void RewardedVideo_CAll_playerHealth();
    void GetRetriveReward();
    void RewardedVideo_CAll_Bullets();
    void RewardedVideo_CAll_healthKits();
    void RewardUpdate();
    void rewardFail();
    void UpdateStatus();
    void CancelRewardedVideoBulletsDialogue();
    void CancelPlayerHealthRewardedVideoDialogue();
    void rewardedvideoHealthDlgFalse();
    void ShowOopsDialogue();
    void CancelOopsDialogue();
    void cancelRewardedVideoDialogue();
    void RewardedVideoBulletsDialogue();
    void WatchADGetCoin() {}
    void WatchADGetRetrive() {}

    /// "01:05" for 65 seconds.
    static std::string countdownText(float seconds);

private:
    void setButtonsInteractable(bool on);
    bool online() const;
    bool freeCoinsActive() const;
    std::int64_t cooldownStart_ = 0;
};
