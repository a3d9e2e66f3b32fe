// The rewards' shared pieces: the reward hand-over through "RewardedID" / "GiveReward", the daily
// coin reward the store pays from it, the clock the cool-downs read, and the two stored moments
// ("Time": local date-time text; "sysStringNew": a 64-bit tick count as decimal text).
//
// The hand-over: the scene that offers a video names the reward in "RewardedID"; when that video
// has been watched to its end the completion writes "GiveReward" = "true"; the reward's owner
// polls both keys, pays, and writes both back to "nothing". A completion pays nothing and writes
// nothing when its offer is gone: the component that asked was destroyed (the scene changed or was
// restarted) or "RewardedID" no longer names the reward.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace store {

/// a + b without passing the int range (a stock or purse never wraps to a negative number).
int saturatingAdd(int a, int b);

/// Shows a rewarded video for the hand-over reward `reward` ("Coins", "Bullets", "HealthKits"),
/// asked by `requester`. `failed` runs (if the requester still lives) when no video could be had
/// or it was closed before its end. Returns false when no video could be had.
bool showHandOverVideo(const std::string& reward, eng::Component& requester, std::function<void()> failed);

/// The store's part of the hand-over: when "GiveReward" is "true" for "Coins", pays the daily
/// 1000 coins, locks the daily button, stores the moment, lights the fireworks and resets both
/// keys. True when it paid.
bool payDailyCoinReward(eng::ObjectRef dailyButton, eng::ObjectRef fireworks);

constexpr int kDailyCoins = 1000;
constexpr int kFreeCoins = 5000;
constexpr int kFreeCoinsCooldown = 120;     // seconds
constexpr double kDailyGateHours = 23;

/// Seconds since the epoch (UTC). Tests may fix it.
std::int64_t now();
void setNowForTests(std::optional<std::int64_t> seconds);

/// "Time": local date and time, "2026-12-24 18:40:05".
std::string localTimeText(std::int64_t seconds);
std::optional<std::int64_t> parseLocalTimeText(const std::string& text);
/// "sysStringNew": ticks of 100 ns since 1 January of year 1 (UTC), top bit marking a local time.
std::string tickText(std::int64_t seconds);
std::optional<std::int64_t> parseTickText(const std::string& text);

/// The coin packs' product ids by pack (0 small, 1 medium, 2 large; "" for any other).
const char* coinPackProduct(int pack);
/// Keeps a completed coin-pack purchase in "PendingCoinPacks" (saved at once) until a store
/// credits it (StoreController::creditCompletedPurchases).
void keepCompletedPurchase(const std::string& product);

/// Locks or unlocks a button: its Button and Image components (the daily button's look).
void setButtonUsable(eng::ObjectRef button, bool usable);

}  // namespace store
