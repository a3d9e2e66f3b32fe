/*
 * Opens the daily reward button by elapsed time and runs the rewarded video behind it. The two
 * components share no members: one only compares the stored moment with the clock, the other
 * reports a watched video by writing preference keys. A press runs ShowRewardBasedVideo, which
 * names the reward in RewardedID and passes per-show handlers to the platform. From there
 * AllowGiveRewards carries the state: opening sets it, an accepted reward clears it, and closing
 * with it still set means the video was cut short. No coins are added here; writing GiveReward
 * leaves the payment to the store.
 */
#include "game/store/daily_reward.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "game/flow/flow_support.h"
#include "game/flow/pref_keys.h"
#include "game/store/store_rewards.h"

using namespace prefkeys;

// Both moments count in seconds, and the comparison is strict. With the gate at 23 hours, a
// difference of 82800 s gives exactly 23.0 and stays locked, while 82801 s opens it. A stored
// moment later than `now` gives negative hours, so it stays locked too.
bool DateTimeCalculator::unlocked(const std::string& stored, long long now) {
    if (stored.empty()) return true;
    auto then = store::parseTickText(stored);
    if (!then) {
        eng::log::warning("daily reward: the stored moment \"" + stored + "\" is unreadable; the reward is open");
        return true;
    }
    const double hours = double(now - *then) / 3600.0;
    eng::log::info("oldDate: " + store::localTimeText(*then));
    eng::log::info("Difference: " + std::to_string(now - *then) + " s");
    eng::log::info("total hours: " + std::to_string(hours));
    return hours > store::kDailyGateHours;
}

void DateTimeCalculator::onStart() {
    // The key is tested first, so a player without a stored moment skips the parsing. This only
    // enables: a locked button keeps the state it had, and the component does not look again after
    // its start.
    if (!has(sysStringNew) || unlocked(read(sysStringNew), store::now())) store::setButtonUsable(object().ref(), true);
}

void PrioritizedRewardedVideo_DailyReward::onStart() {
    AllowGiveRewards = false;
    if (!eng::platform::rewardedVideo().isLoaded()) RequestRewardBasedVideo(rewardedVideoUnitID);
}

void PrioritizedRewardedVideo_DailyReward::onDestroy() {
    // Zero stands for no subscription, here and in RequestRewardBasedVideo.
    if (subscription_) eng::platform::rewardedVideo().unsubscribe(subscription_);
    subscription_ = 0;
}

void PrioritizedRewardedVideo_DailyReward::RequestRewardBasedVideo(std::string rewardedID) {
    auto& video = eng::platform::rewardedVideo();
    rewardedVideoID_ = rewardedID;
    // One listening subscription for the logs; a new request does not add another.
    if (!subscription_) {
        eng::platform::RewardedVideoHandlers h;
        h.loaded = [] { eng::log::info("HandleRewardBasedVideoLoaded event received."); };
        h.failedToLoad = [](const std::string& m) {
            eng::log::info("HandleRewardBasedVideoFailedToLoad event received with message: " + m);
        };
        subscription_ = video.subscribe(std::move(h));
    }
    video.load(rewardedID);
}

void PrioritizedRewardedVideo_DailyReward::TryForAdsAgain() {
    if (!eng::platform::rewardedVideo().isLoaded()) RequestRewardBasedVideo(rewardedVideoUnitID);
}

void PrioritizedRewardedVideo_DailyReward::HideErrorText() { flow::setActive(ErrorText, false); }

void PrioritizedRewardedVideo_DailyReward::ShowRewardBasedVideo() {
    auto& video = eng::platform::rewardedVideo();
    if (!video.isLoaded()) TryForAdsAgain();
    // Asked a second time because the retry above may have loaded a video within the call. If not,
    // the request is still under way and a later press can succeed.
    if (!video.isLoaded()) {
        flow::setActive(ErrorText, true);
        return;
    }
    // The store's button names the reward first (StoreController.DailyRewardedVideo); a press
    // that reaches here alone names it too.
    write(RewardedID, RewardCoins);
    // The video can outlast this component, so the handlers hold a handle and test it on each use
    // instead of capturing `this`.
    eng::Ref<PrioritizedRewardedVideo_DailyReward> self(this);
    eng::platform::RewardedVideoHandlers h;
    h.opening = [self] {
        eng::log::info("HandleRewardBasedVideoOpened event received");
        if (auto* d = self.get()) d->AllowGiveRewards = true;
    };
    h.started = [] { eng::log::info("HandleRewardBasedVideoStarted event received"); };
    h.rewarded = [self](const std::string&, double) {
        auto* d = self.get();
        // Store start resets RewardedID, so an offer made before that no longer matches and pays
        // nothing.
        if (!d || !d->AllowGiveRewards || read(RewardedID) != RewardCoins) {
            eng::log::info("daily reward: the video ended after its offer was gone; nothing paid");
            return;
        }
        // Cleared before the hand-over, so a repeated reward event is refused and the closed
        // handler does not show the error text.
        d->AllowGiveRewards = false;
        write(GiveReward, RewardDue);  // the store pays it, once
    };
    h.closed = [self] {
        eng::log::info("HandleRewardBasedVideoClosed event received");
        if (auto* d = self.get()) {
            if (d->AllowGiveRewards) flow::setActive(d->ErrorText, true);  // closed before its end
            // Closing ends the offer: a reward event has to arrive before this one to count.
            d->AllowGiveRewards = false;
        }
    };
    h.leftApplication = [] { eng::log::info("HandleRewardBasedVideoLeftApplication event received"); };
    video.show(std::move(h));
}

ENG_COMPONENT(DateTimeCalculator) {}

ENG_COMPONENT(PrioritizedRewardedVideo_DailyReward) {
    t.field("rewardedVideoUnitID", &PrioritizedRewardedVideo_DailyReward::rewardedVideoUnitID);
    t.field("DailyRewardButton", &PrioritizedRewardedVideo_DailyReward::DailyRewardButton);
    t.field("ErrorText", &PrioritizedRewardedVideo_DailyReward::ErrorText);
    t.method("ShowRewardBasedVideo", &PrioritizedRewardedVideo_DailyReward::ShowRewardBasedVideo);
    t.method("ShowRewardedVideo", &PrioritizedRewardedVideo_DailyReward::ShowRewardedVideo);
    t.method("TryForAdsAgain", &PrioritizedRewardedVideo_DailyReward::TryForAdsAgain);
    t.method("RequestRewardBasedVideo", &PrioritizedRewardedVideo_DailyReward::RequestRewardBasedVideo);
    t.method("HideErrorText", &PrioritizedRewardedVideo_DailyReward::HideErrorText);
}
