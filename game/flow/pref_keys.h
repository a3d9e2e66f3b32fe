// The one registry of saved keys: every key the game keeps in the preference store, with its kind,
// the value a reader gets when it is absent, and the value its default writer stores. Components
// never spell a key themselves; they name it here.
//
// Conventions of the stored values:
// - truth values are strings: "True" / "False", except the mission-cleared family, which uses
//   "true" / "false"; every reader compares with one exact spelling, so an absent key reads false;
// - key families join a prefix, a decimal index without padding and a suffix ("level4Clear").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace prefkeys {

enum class Kind { Int, Float, String };

struct IntKey {
    const char* name;
    int fallback;      ///< what a read gives while the key is absent
    int defaultValue;  ///< what the key's default writer stores
};
struct FloatKey {
    const char* name;
    float fallback;
    float defaultValue;
};
struct StringKey {
    const char* name;
    const char* fallback;
    const char* defaultValue;
};

// Stored words.
inline constexpr const char* True = "True";
inline constexpr const char* False = "False";
inline constexpr const char* ClearedTrue = "true";    // the mission-cleared family only
inline constexpr const char* ClearedFalse = "false";
inline constexpr const char* RewardDue = "true";      // "GiveReward" when a video paid
inline constexpr const char* Nothing = "nothing";
inline constexpr const char* Done = "Done";
inline constexpr const char* English = "English";
inline constexpr const char* Chinese = "Chinese";
// Reward names carried by "RewardedID".
inline constexpr const char* RewardCoins = "Coins";
inline constexpr const char* RewardBullets = "Bullets";
inline constexpr const char* RewardHealthKits = "HealthKits";
inline constexpr const char* RewardPlayerHealth = "PlayerHealth";

// ---- mission progress and hand-over --------------------------------------------------------------
inline constexpr IntKey LoadLevelNow{"LoadLevelNow", 0, 1};              // mission being played, 1..10
inline constexpr IntKey TotalNoOfLevelsCleared{"TotalNoOfLevelsCleared", 0, 1};
inline constexpr IntKey LoadLevel1First{"LoadLevel1First", 0, 0};        // presence: a mission intro ran once
inline constexpr IntKey FirstTimeGameInstall{"FirstTimeGameInstall", 0, 0};
inline constexpr StringKey FirstTimeInstall{"FirstTimeInstall", "", "True"};
inline constexpr StringKey MissionHelpDone{"MissionHelpDone", "", "False"};
inline constexpr IntKey VRControls{"VRControls", 0, 1};
inline constexpr IntKey LevelLoadNow{"LevelLoadNow", 0, 1};              // operation chosen, 1..10
inline constexpr IntKey AllLevelsClear{"AllLevelsClear", 0, 0};          // presence: operations screen seen
inline constexpr StringKey level{"level", "", ""};                      // scene after "mission2"

// ---- inventory and currency ----------------------------------------------------------------------
inline constexpr IntKey TotalCash{"TotalCash", 0, 0};
inline constexpr IntKey TotalBullets{"TotalBullets", 0, 25};
inline constexpr IntKey TotalHealthKits{"TotalHealthKits", 0, 10};
inline constexpr IntKey GunEquipped{"GunEquipped", 0, 0};
inline constexpr IntKey ArmourEquipped{"ArmourEquipped", 10, 10};      // 0..4 worn, anything else none
/// Coin packs paid for but not yet credited: product ids joined by ",", credited at the next store start.
inline constexpr StringKey PendingCoinPacks{"PendingCoinPacks", "", ""};

// ---- rewards -------------------------------------------------------------------------------------
inline constexpr StringKey RewardedID{"RewardedID", "", "nothing"};
inline constexpr StringKey GiveReward{"GiveReward", "", "nothing"};
inline constexpr StringKey Time{"Time", "", ""};
inline constexpr StringKey sysStringNew{"sysStringNew", "", ""};

// ---- settings ------------------------------------------------------------------------------------
inline constexpr StringKey SoundOn{"SoundOn", "", "True"};
inline constexpr StringKey MusicOn{"MusicOn", "", "True"};
inline constexpr FloatKey sound{"sound", 0.0f, 0.6f};
inline constexpr FloatKey music{"music", 0.0f, 0.3f};
inline constexpr FloatKey PlayerSensitivity{"PlayerSensitivity", 1.0f, 1.0f};
inline constexpr StringKey m_Language{"m_Language", "English", "English"};
inline constexpr StringKey AdsFree{"AdsFree", "", "False"};

// ---- help flags ----------------------------------------------------------------------------------
inline constexpr StringKey FirstTime{"FirstTime", "", "False"};
inline constexpr StringKey HandHelpDone{"HandHelpDone", "", "Done"};
inline constexpr StringKey HelpDelivered{"HelpDelivered", "", "True"};

// ---- jet mode ------------------------------------------------------------------------------------
inline constexpr IntKey JetSelected{"JetSelected", 0, 0};
inline constexpr IntKey NoOfMissiles{"NoOfMissiles", 0, 15};
inline constexpr IntKey NoOfGuidedMissiles{"NoOfGuidedMissiles", 0, 10};
inline constexpr StringKey AdsRemoved{"AdsRemoved", "", ""};
inline constexpr IntKey boosts{"boosts", 0, 4};
inline constexpr IntKey cash{"cash", 0, 0};
inline constexpr IntKey helinum{"helinum", 0, 0};
inline constexpr IntKey JetMissionsOpen{"JetMissionsOpen", 1, 1};  // highest jet mission open on the map

// ---- key families --------------------------------------------------------------------------------
/// "level" + n + "Clear": "true" once mission n was completed ("true" / "false").
std::string levelClear(int n);
/// "level" + n + "Status": "Current" / "Locked" / "Cleared" (older level map).
std::string levelStatus(int n);
/// "Level" + n + "SkipShow": "True" once the intro of mission n was watched to its end.
std::string levelSkipShow(int n);
std::string gunBought(int n);
std::string gunEquipped(int n);
std::string armourBought(int n);
std::string armourEquipped(int n);
std::string healthKitBought(int n);
std::string bulletsBought(int n);
std::string coinsBought(int n);
std::string jetPurchased(int n);

// ---- access --------------------------------------------------------------------------------------
int read(const IntKey& k);
float read(const FloatKey& k);
std::string read(const StringKey& k);
void write(const IntKey& k, int v);
void write(const FloatKey& k, float v);
void write(const StringKey& k, const std::string& v);
/// Adds `amount` to an int key (coins, bullets, kits) and returns the new value; the sum stops at
/// the ends of the int range instead of wrapping (2147483000 + 1000 stays 2147483647).
int add(const IntKey& k, std::int64_t amount);
bool has(const char* name);
inline bool has(const IntKey& k) { return has(k.name); }
inline bool has(const FloatKey& k) { return has(k.name); }
inline bool has(const StringKey& k) { return has(k.name); }
/// A "True"/"False" key reads exactly "True".
bool isTrue(const StringKey& k);
/// Writes the default when the key is absent; true when it wrote.
bool writeDefaultIfAbsent(const IntKey& k);
bool writeDefaultIfAbsent(const FloatKey& k);
bool writeDefaultIfAbsent(const StringKey& k);
/// "SoundOn" / "MusicOn": the default is written when the key reads empty.
bool writeDefaultIfEmpty(const StringKey& k);
/// Flushes the store to disk.
void save();

/// Every fixed key, for listings and checks.
struct Entry {
    const char* name;
    Kind kind;
};
const std::vector<Entry>& all();

}  // namespace prefkeys
