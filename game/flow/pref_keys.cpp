/*
 * Puts typed access on top of the engine's preference store. A key object carries its name, its
 * fallback and its default, and the overloads of read and write pick the store call from the key's
 * type. Reading never stores anything; defaults reach the store through the writeDefault
 * functions, which leave an existing value alone. Changes go to the store at once, and save()
 * passes them on to be kept.
 */
#include "game/flow/pref_keys.h"

#include <algorithm>
#include <limits>

#include "engine/data/prefs.h"

namespace prefkeys {

// Builds the name of a numbered key: family("Gun", 3, "Bought") gives "Gun3Bought". The index is
// not range-checked, so callers must pass a number that exists.
static std::string family(const char* prefix, int n, const char* suffix) {
    return std::string(prefix) + std::to_string(n) + suffix;
}

std::string levelClear(int n) { return family("level", n, "Clear"); }
std::string levelStatus(int n) { return family("level", n, "Status"); }
std::string levelSkipShow(int n) { return family("Level", n, "SkipShow"); }
std::string gunBought(int n) { return family("Gun", n, "Bought"); }
std::string gunEquipped(int n) { return family("Gun", n, "Equipped"); }
std::string armourBought(int n) { return family("Armour", n, "Bought"); }
std::string armourEquipped(int n) { return family("Armour", n, "Equipped"); }
std::string healthKitBought(int n) { return family("HealthKit", n, "Bought"); }
std::string bulletsBought(int n) { return family("Bullets", n, "Bought"); }
std::string coinsBought(int n) { return family("Coins", n, "Bought"); }
std::string jetPurchased(int n) { return family("Jet", n, "Purchased"); }

// An absent key gives the fallback, which can differ from the default: TotalBullets reads 0 while
// absent and 25 once its default has been written.
int read(const IntKey& k) { return eng::prefs().getInt(k.name, k.fallback); }
float read(const FloatKey& k) { return eng::prefs().getFloat(k.name, k.fallback); }
std::string read(const StringKey& k) { return eng::prefs().getString(k.name, k.fallback); }
void write(const IntKey& k, int v) { eng::prefs().setInt(k.name, v); }
void write(const FloatKey& k, float v) { eng::prefs().setFloat(k.name, v); }
void write(const StringKey& k, const std::string& v) { eng::prefs().setString(k.name, v); }
int add(const IntKey& k, std::int64_t amount) {
    // The sum is taken in 64 bits so that two int-sized values cannot overflow before the clamp. A
    // negative amount subtracts, and nothing stops at zero: 5 with -8 stores -3.
    const std::int64_t sum = std::int64_t(read(k)) + amount;
    const int v = int(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    write(k, v);
    return v;
}
bool has(const char* name) { return eng::prefs().has(name); }
bool isTrue(const StringKey& k) { return read(k) == True; }

bool writeDefaultIfAbsent(const IntKey& k) {
    // Presence alone decides, so a stored 0 counts as a value and is kept.
    if (has(k)) return false;
    write(k, k.defaultValue);
    return true;
}
bool writeDefaultIfAbsent(const FloatKey& k) {
    if (has(k)) return false;
    write(k, k.defaultValue);
    return true;
}
bool writeDefaultIfAbsent(const StringKey& k) {
    if (has(k)) return false;
    write(k, k.defaultValue);
    return true;
}
bool writeDefaultIfEmpty(const StringKey& k) {
    // Reads with an explicit empty fallback, so an absent key and a stored empty string look the
    // same and both get the default.
    if (!eng::prefs().getString(k.name, "").empty()) return false;
    write(k, k.defaultValue);
    return true;
}

void save() { eng::prefs().save(); }

const std::vector<Entry>& all() {
    // Maintained by hand: a new fixed key needs a row here with the kind matching its struct. The
    // numbered families are left out because their names are built on demand.
    static const std::vector<Entry> entries = {
        {LoadLevelNow.name, Kind::Int}, {TotalNoOfLevelsCleared.name, Kind::Int},
        {LoadLevel1First.name, Kind::Int}, {FirstTimeGameInstall.name, Kind::Int},
        {FirstTimeInstall.name, Kind::String}, {MissionHelpDone.name, Kind::String},
        {VRControls.name, Kind::Int}, {LevelLoadNow.name, Kind::Int},
        {AllLevelsClear.name, Kind::Int}, {level.name, Kind::String},
        {TotalCash.name, Kind::Int}, {TotalBullets.name, Kind::Int},
        {TotalHealthKits.name, Kind::Int}, {GunEquipped.name, Kind::Int},
        {ArmourEquipped.name, Kind::Int}, {RewardedID.name, Kind::String},
        {GiveReward.name, Kind::String}, {Time.name, Kind::String},
        {sysStringNew.name, Kind::String}, {SoundOn.name, Kind::String},
        {MusicOn.name, Kind::String}, {sound.name, Kind::Float},
        {music.name, Kind::Float}, {PlayerSensitivity.name, Kind::Float},
        {m_Language.name, Kind::String}, {AdsFree.name, Kind::String},
        {FirstTime.name, Kind::String}, {HandHelpDone.name, Kind::String},
        {HelpDelivered.name, Kind::String}, {JetSelected.name, Kind::Int},
        {NoOfMissiles.name, Kind::Int}, {NoOfGuidedMissiles.name, Kind::Int},
        {AdsRemoved.name, Kind::String}, {boosts.name, Kind::Int},
        {cash.name, Kind::Int}, {helinum.name, Kind::Int}, {JetMissionsOpen.name, Kind::Int},
        {PendingCoinPacks.name, Kind::String},
    };
    return entries;
}

}  // namespace prefkeys
