// The platform layer: everything the game asks of the device it runs on. Each service is a small
// interface of our own with two implementations: the desktop one a person can use (a simulated
// ad and purchase dialog drawn over the game, the browser for links, the clipboard for sharing)
// and a scripted one for tests, where each outcome is set per test (see scripted.h).
//
// The app uses the desktop implementation (the default); tests call platform::useScripted().
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/rewarded_video.h"

namespace eng::platform {

/// The ad layer: interstitials and banners by placement name, and rewarded videos that run a
/// reward action once the player has earned it.
class AdLayer {
public:
    virtual ~AdLayer() = default;
    /// An interstitial or banner placement the game named (see addPlacements); banner 0 or 1.
    virtual void showPlacement(const std::string& name, int banner) = 0;
    /// A rewarded placement the game named: loads a video if none is ready, shows it, and runs
    /// `reward` once when this request's video was watched to the end (never for another request's
    /// video). `failed` runs when no video could be had or it was closed before its end.
    void rewardedVideo(const std::string& placement, std::function<void()> reward, int number,
                       std::function<void()> failed = {});

protected:
    /// Called for each rewarded request before anything else (the scripted layer records it).
    virtual void noteRewardedRequest(const std::string& placement, int number) {}
};

/// The game names its ad placements and its products once, at start-up (from a static
/// initialiser); the services then refuse, and log, any other name, so a misspelt placement or
/// product in the game shows up at once. A fresh run keeps them: they are the game's, not a run's.
bool addPlacements(const std::vector<std::string>& names);
bool addProducts(const std::vector<std::string>& productIds);
/// Whether `name` is one of the placement names the game gave.
bool isKnownPlacement(const std::string& name);
/// The same, warning in the log with the name when it is not: what every ad layer does first.
bool checkPlacement(const std::string& name);
/// Whether `productId` is one of the products the game gave.
bool isKnownProduct(const std::string& productId);

enum class PurchaseResult { Completed, Failed, Cancelled };

class Purchases {
public:
    using Done = std::function<void(PurchaseResult result, const std::string& productId)>;
    virtual ~Purchases() = default;
    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;
    /// Buys one of the game's products; `done` runs exactly once with the outcome, now or later (the
    /// player may still be deciding). An unknown product or an uninitialised service fails at once.
    virtual void buy(const std::string& productId, Done done) = 0;
    virtual void restore() = 0;
};

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalArea };

/// Opens a link: gets the whole argument vector ({"xdg-open", url}), returns whether it started.
using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

// ---- choosing the implementation ------------------------------------------------------------------
void useScripted();
void useDesktop();
bool isScripted();

AdLayer& ads();
RewardedVideo& rewardedVideo();
Purchases& purchases();

// ---- platform services ------------------------------------------------------------------------------
/// Only http and https links with a host and without shell metacharacters, whitespace or control
/// characters are opened; anything else is refused and logged. The link goes as ONE argument to
/// the desktop opener, started directly (never through a shell). Scripted: recorded, not spawned.
bool openLink(const std::string& url);
/// Why a link would be refused ("" when it would be opened).
std::string linkProblem(const std::string& url);
/// Replaces the process starter (tests see what would have been spawned); {} restores the real one.
void setSpawner(Spawner s);

/// Shares a text: on the desktop it goes to the clipboard (when a video subsystem exists) and the log.
void share(const std::string& text);
/// Asks the app to quit (the app's loop reads quitRequested()).
void quit();
bool quitRequested();
/// Whether an app can be launched by its package id: always false off Android. A failing query
/// logs "exception" + its message and counts as not installed.
bool isAppInstalled(const std::string& packageId);
bool isAndroid();
/// Desktop: online unless the environment sets SNIPER_OFFLINE=1.
Reachability reachability();
inline bool internetReachable() { return reachability() != Reachability::NotReachable; }
/// "Chinese" when LC_ALL (or else LANG) starts with "zh", otherwise "English".
std::string systemLanguage();

/// True while a full-screen ad or purchase dialog covers the game: the game's input should ignore
/// presses then.
bool overlayBlocksInput();

}  // namespace eng::platform
