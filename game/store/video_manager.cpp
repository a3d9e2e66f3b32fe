/*
 * Runs the rewarded-video offers of a scene: it records which reward is pending, requests a video,
 * and pays or shows the failure dialogue from the callbacks. onStart rebuilds the free-coins
 * cool-down from the stored start time, and onFrame counts rem_time down and keeps buttons and
 * texts in step with it and with the network. A paid coin video starts the next cool-down through
 * RewardUpdate. The mission offers share the same pending-reward key, so it is written before a
 * video is requested. Cancelling a bullets or revive offer closes its dialogue and sets the time
 * scale back to 1.
 */
#include "game/store/video_manager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas.h"
#include "game/combat/gun.h"
#include "game/flow/flow_support.h"
#include "game/flow/game_controller.h"
#include "game/flow/mission_state.h"
#include "game/flow/pref_keys.h"
#include "game/store/store_rewards.h"

using namespace prefkeys;

eng::Ref<VideoManager> VideoManager::Static;
// The constant is there for its initializer, which runs at load time and registers the callback
// that clears Static.
static const bool kResetStatics = eng::registerStaticReset([] { VideoManager::Static = nullptr; });

namespace {
void setGroupInteractable(eng::ObjectRef o, bool on) {
    if (o)
        if (auto* g = o->get<eng::ui::CanvasGroup>()) g->interactable = on;
}
}  // namespace

bool VideoManager::online() const { return eng::platform::internetReachable(); }
bool VideoManager::freeCoinsActive() const { return VideoButtonFreeCoins && VideoButtonFreeCoins->activeInHierarchy(); }

void VideoManager::setButtonsInteractable(bool on) {
    setGroupInteractable(VideoButtonFreeCoins, on);
    setGroupInteractable(videoButton, on);
}

std::string VideoManager::countdownText(float seconds) {
    // The cast drops the fraction and max turns a negative rest into 0: 119.8 gives 119 and
    // "01:59". The leading zero is a literal, so the format fits waits below ten minutes.
    const int whole = std::max(0, int(seconds));
    char buf[16];
    std::snprintf(buf, sizeof buf, "0%d:%02d", whole / 60, whole % 60);
    return buf;
}

void VideoManager::onStart() {
    Static = this;
    // A mission's rifles fired with an empty stock open this scene's bullets offer (the player's
    // template cannot name an object of the mission rig).
    if (RewardedBulletDialogueGO)
        for (Gun* g : eng::world().findComponents<Gun>(true))
            if (!g->rewardedVideoGameplayGO) g->rewardedVideoGameplayGO = object().ref();
    const std::int64_t now = store::now();
    const std::string stored = read(Time);
    std::optional<std::int64_t> start;
    if (!stored.empty()) {
        start = store::parseLocalTimeText(stored);
        if (!start) eng::log::warning("free coins: the stored cool-down start \"" + stored + "\" is unreadable; the offer is open");
    }
    if (start) {
        const double elapsed = double(now - *start);
        // With a 120-second cool-down, 50 elapsed seconds leave rem_time at 70 and the buttons
        // off. Past it the offer is open, but the buttons still need a network. This path sets no
        // texts; onFrame writes them.
        if (elapsed > store::kFreeCoinsCooldown) {
            setButtonsInteractable(online());
            rem_time = 0;
        } else {
            setButtonsInteractable(false);
            rem_time = float(store::kFreeCoinsCooldown - elapsed);
        }
        return;
    }
    flow::setText(buyCoinsButtonText, online() ? "VIDEO AD" : "NO WIFI");
    if (online()) {
        flow::setText(FreeCoinsButtonText, "看广告获得金币");
        setButtonsInteractable(true);
    } else {
        flow::setText(FreeCoinsButtonText, "Not Available");
    }
}

void VideoManager::onFrame() {
    if (!VideoButtonFreeCoins) return;
    const bool net = online();
    // The cool-down counts as over at 1, not 0. RewardedVideo_CAll_FreeCoins tests the same limit,
    // so the buttons open and a click is accepted from the same moment; change both together.
    if (rem_time > 1) {
        rem_time -= eng::time().deltaTime / 2;  // the countdown runs at half the game clock
        const int s = int(rem_time) % 60;
        // Time is taken off before the network is looked at, so the wait goes on while offline and
        // only the label changes.
        if (buyCoinsButtonText && buyCoinsButtonText->activeInHierarchy()) {
            if (!net) flow::setText(buyCoinsButtonText, "NO WIFI");
            else flow::setText(priceTxt, countdownText(rem_time));
        }
        if (FreeCoinsButtonText && FreeCoinsButtonText->activeInHierarchy()) {
            if (!net) flow::setText(FreeCoinsButtonText, "NO WIFI");
            else {
                flow::setText(priceTxt, countdownText(rem_time));
                if (s >= 10) flow::setText(FreeCoinsButtonText, "Available After ");
            }
        }
        return;
    }
    // Repeated each frame, so losing the connection disables the buttons and regaining it enables
    // them again.
    if (freeCoinsActive()) setButtonsInteractable(net);
    if (buyCoinsButtonText && buyCoinsButtonText->activeInHierarchy()) {
        flow::setText(buyCoinsButtonText, net ? "VIDEO AD" : "NO WIFI");
        if (net) flow::setText(priceTxt, "看广告");
    }
    if (FreeCoinsButtonText && FreeCoinsButtonText->activeInHierarchy()) {
        flow::setText(FreeCoinsButtonText, net ? "看广告获得金币" : "NO WIFI");
        if (net) flow::setText(priceTxt, "看广告");
    }
}

// ---- free coins ----------------------------------------------------------------------------------

void VideoManager::RewardedVideo_CAll_FreeCoins() {
    if (rem_time > 1) return;  // still cooling down
    write(RewardedID, RewardCoins);
    save();
    // The video can outlast the scene. The callbacks hold a Ref and ask it for the object, so once
    // the manager is gone they get null and pay nothing.
    eng::Ref<VideoManager> self(this);
    eng::platform::ads().rewardedVideo(
        "WatchADGetCoin",
        [self] {
            if (VideoManager* v = self.get()) v->GetCoinReward();
            else eng::log::info("free coins: the video ended after its offer was gone; nothing paid");
        },
        0,
        [self] {
            if (VideoManager* v = self.get()) v->ShowOopsDialogue();
        });
}

void VideoManager::GetCoinReward() {
    // The coins are added first; the pending key is then cleared only if it still names this
    // reward, so another offer's pending reward is kept. RewardUpdate starts the cool-down, which
    // blocks the next video.
    write(TotalCash, store::saturatingAdd(read(TotalCash), store::kFreeCoins));
    // The free-coins video pays here alone: the hand-over is not for it.
    if (read(RewardedID) == RewardCoins) write(RewardedID, Nothing);
    save();
    flow::setActive(FireWorksGO, true);
    RewardUpdate();
}

void VideoManager::RewardUpdate() {
    setButtonsInteractable(false);
    const std::int64_t now = store::now();
    write(Time, store::localTimeText(now));
    // Reads the stored text back with the parser onStart uses, so rem_time starts from the value a
    // later start will see. If it cannot be parsed, the full 120 seconds apply.
    auto start = store::parseLocalTimeText(read(Time));
    rem_time = float(store::kFreeCoinsCooldown - (start ? double(now - *start) : 0.0));
}

void VideoManager::rewardFail() {
    flow::setText(buyCoinsButtonText, "NO WIFI");
    flow::setText(FreeCoinsButtonText, "NO WIFI");
}

// ---- mission offers ------------------------------------------------------------------------------

void VideoManager::RewardedVideo_CAll_playerHealth() {
    write(RewardedID, RewardPlayerHealth);
    save();
    eng::Ref<VideoManager> self(this);
    eng::platform::ads().rewardedVideo(
        "WatchADGetRetrive",
        [self] {
            if (VideoManager* v = self.get()) v->GetRetriveReward();
            else eng::log::info("revive: the video ended after its mission was gone; nothing given");
        },
        1,
        [self] {
            if (VideoManager* v = self.get()) v->ShowOopsDialogue();
        });
}

void VideoManager::GetRetriveReward() {
    // The mission's instance can be gone, and then no health is given; the time scale is reset in
    // either case. The dialogue is closed through Static, the manager started last, which need not
    // be this one.
    if (GameController* gc = flow::mission().instance.get()) gc->RewardPlayerHealth();
    flow::setTimeScale(1);
    if (VideoManager* v = Static.get()) v->rewardedvideoHealthDlgFalse();
}

void VideoManager::RewardedVideo_CAll_Bullets() {
    write(RewardedID, RewardBullets);
    save();
    store::showHandOverVideo(RewardBullets, *this, [this] { ShowOopsDialogue(); });
}

void VideoManager::RewardedVideo_CAll_healthKits() {
    write(RewardedID, RewardHealthKits);
    save();
    store::showHandOverVideo(RewardHealthKits, *this, [this] { ShowOopsDialogue(); });
}

void VideoManager::UpdateStatus() { flow::setTimeScale(1); }

void VideoManager::CancelRewardedVideoBulletsDialogue() {
    flow::setTimeScale(1);
    flow::setActive(RewardedBulletDialogueGO, false);
}

void VideoManager::CancelPlayerHealthRewardedVideoDialogue() {
    flow::setTimeScale(1);
    flow::setActive(RewardedVideoHealthDialogueGO, false);
    // The mission state keeps its own flag for this dialogue, so hiding the object alone would
    // leave the two in disagreement.
    flow::mission().ShowRewardHealthDia = false;
}

void VideoManager::rewardedvideoHealthDlgFalse() { CancelPlayerHealthRewardedVideoDialogue(); }

void VideoManager::ShowOopsDialogue() {
    flow::setActive(RewardedBulletDialogueGO, false);
    flow::setActive(RewardedVideoHealthDialogueGO, false);
    flow::setActive(ErrorText, true);
}

void VideoManager::CancelOopsDialogue() { flow::setActive(ErrorText, false); }

void VideoManager::cancelRewardedVideoDialogue() {
    if (GameControllerGO)
        if (auto* gc = GameControllerGO->get<GameController>()) gc->cancelRewardedVideoDialogue();
}

// The rifle fired with an empty stock: offer 30 bullets for a video, as the health offers do
// for theirs. Not while the mission is decided or paused, nor on top of another dialog.
void VideoManager::RewardedVideoBulletsDialogue() {
    if (flow::mission().isGameOver || flow::mission().isMissionComplete || flow::mission().isPause) return;
    // An empty rifle can be fired again and again; once the dialogue is open, later calls do
    // nothing.
    if (!RewardedBulletDialogueGO || RewardedBulletDialogueGO->activeSelf()) return;
    if (read(TotalBullets) > 0) return;
    flow::setActive(RewardedBulletDialogueGO, true);
}

ENG_COMPONENT(VideoManager) {
// The macros register each member under its own spelling: F(rem_time) becomes t.field("rem_time",
// &VideoManager::rem_time). Renaming a member therefore also changes the name that lookups by name
// must use.
#define F(name) t.field(#name, &VideoManager::name)
    F(buyCoinsButtonText); F(FreeCoinsButtonText); F(priceTxt); F(videoButton); F(VideoButtonFreeCoins);
    F(RewardedBulletDialogueGO); F(RewardedVideoHealthDialogueGO); F(ErrorText); F(GameControllerGO);
    F(FireWorksGO); F(rem_time);
#undef F
#define M(name) t.method(#name, &VideoManager::name)
    M(RewardedVideo_CAll_FreeCoins); M(GetCoinReward); M(RewardedVideo_CAll_playerHealth); M(GetRetriveReward);
    M(RewardedVideo_CAll_Bullets); M(RewardedVideo_CAll_healthKits); M(RewardUpdate); M(rewardFail);
    M(UpdateStatus); M(CancelRewardedVideoBulletsDialogue); M(CancelPlayerHealthRewardedVideoDialogue);
    M(rewardedvideoHealthDlgFalse); M(ShowOopsDialogue); M(CancelOopsDialogue); M(cancelRewardedVideoDialogue);
    M(RewardedVideoBulletsDialogue); M(WatchADGetCoin); M(WatchADGetRetrive);
#undef M
}
