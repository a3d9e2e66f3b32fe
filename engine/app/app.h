// The application: start-up, the frame loop on one of two back ends, and shut-down.
//
// Headless (--headless, tests): no window and no audio device; every frame is exactly
// 1 / target frame rate long, so runs are deterministic and as fast as the CPU allows.
// Window: a real window, the real clock paced to the target frame rate, audio through the device.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace eng {

class World;

struct AppOptions {
    std::string name = "game";    // the program's name: its data folder and log file are named after it
    bool headless = false;
    std::string dataDir;          // empty: the user's data folder
    std::string scene;            // empty: build index 0 (or the scenario's start)
    std::string scenario;         // a scenario file to run
    std::optional<unsigned> seed;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::optional<int> maxFrameRate;  // frames come at most this often, as on a slow device
    bool autoplay = false;
    bool dumpPrefs = false;
    bool checkContent = false;
    int width = 1280;
    int height = 720;
    std::string contentDir;       // empty: found next to the program or the sources
};

/// The optional parts of the program that live above the engine (the window back end, the
/// built-in player) plug in here, so the engine's app layer never includes them.
struct AppHooks {
    /// Opens the window and returns a per-frame pump (false: quit) and a present call.
    std::function<bool(World&, const AppOptions&, std::string& error)> openWindow;
    std::function<bool(World&)> pumpWindow;
    std::function<void(World&)> presentWindow;
    std::function<void(World&)> closeWindow;
    /// Joins a new world to the open window (its renderer and desktop devices), after a
    /// scenario's "restart" replaced the world the window was opened with.
    std::function<void(World&, const AppOptions&)> attachWindow;
    /// Called once the options are known, before the world exists (the platform layer picks its
    /// desktop or scripted services here).
    std::function<void(const AppOptions&)> configure;
    /// True once the game asked to quit (a quit button).
    std::function<bool()> quitRequested;
};
AppHooks& appHooks();

/// Runs the program; returns the process exit code (0 done or passed, 1 a scenario expectation
/// failed or content problems found, 2 a bad scenario file or start-up failure). A window system
/// that goes away ends the process from inside its library: the store is saved and the status
/// is 1 (3 when that save failed).
int runApp(const AppOptions& options);

/// On Android: the content the app carries in its package (its assets: content/... and the list
/// content_files.txt) is unpacked into the app's own storage at the first start of each version,
/// and the data folder is the app's storage too; fills options.contentDir and options.dataDir
/// where they are empty. False, with the reason logged, when the content cannot be unpacked.
/// Elsewhere it does nothing and returns true.
bool prepareAndroidStorage(AppOptions& options, const std::string& version);

/// The folder for saved data when none is given: $XDG_DATA_HOME/NAME or ~/.local/share/NAME.
std::string defaultDataDir(const std::string& name);
/// The content folder: $SNIPER_CONTENT_DIR, else content/ beside the program or one folder up, else
/// PREFIX/share/PROGRAM/content of an installed PREFIX/bin/PROGRAM, else the sources' content/.
std::string findContentDir(const std::string& programPath);

}  // namespace eng
