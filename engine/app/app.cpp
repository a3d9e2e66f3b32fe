#include "engine/app/app.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <thread>

#include "engine/app/scenario.h"
#include "engine/core/scenario_steps.h"
#include "engine/core/world.h"
#include "engine/data/data_folder_lock.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/log/log.h"
#include "engine/data/asset_cache.h"
#include "engine/nav/nav_cache.h"

namespace eng {

namespace fs = std::filesystem;

AppHooks& appHooks() {
    static AppHooks h;
    return h;
}

std::string defaultDataDir(const std::string& name) {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/" + name;
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/" + name;
    return "./" + name + "-data";
}

std::string findContentDir(const std::string& programPath) {
    if (const char* c = std::getenv("SNIPER_CONTENT_DIR"); c && *c) return c;
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(programPath), ec);
    // Beside the program (a build folder), one up (the sources), or an install's
    // PREFIX/share/PROGRAM/content for PREFIX/bin/PROGRAM.
    const fs::path dir = exe.parent_path();
    for (fs::path p : {dir / "content", dir.parent_path() / "content", dir.parent_path() / "share" / exe.filename() / "content"})
        if (fs::exists(p / "build_order.json", ec)) return p.string();
#ifdef SNIPER_SOURCE_DIR
    return SNIPER_SOURCE_DIR "/content";
#else
    return "content";
#endif
}

namespace {

// SIGHUP (the terminal or session went away), SIGTERM (the system asks the game to end) and
// SIGINT end the game as a quit does: the handler only sets a flag, and the frame loop, seeing
// it, leaves by the ordinary way out, which saves the store. Nothing is saved inside the handler.
volatile std::sig_atomic_t g_stopSignal = 0;
extern "C" void onStopSignal(int sig) { g_stopSignal = sig; }

class StopSignals {
public:
    StopSignals() {
        g_stopSignal = 0;
        struct sigaction sa {};
        sa.sa_handler = onStopSignal;
        sigemptyset(&sa.sa_mask);
        for (int i = 0; i < kCount; ++i) ::sigaction(kSignals[i], &sa, &old_[i]);
    }
    ~StopSignals() {
        for (int i = 0; i < kCount; ++i) ::sigaction(kSignals[i], &old_[i], nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    static constexpr int kCount = 3;
    static constexpr int kSignals[kCount] = {SIGHUP, SIGTERM, SIGINT};
    struct sigaction old_[kCount];
};

// A window system whose connection is lost ends the process from inside the window library
// (it calls exit() on a broken display connection). The store is saved then too, from exit's
// handlers: the frame loop is single-threaded, so the store is whole at any call into the library.
// The process then ends at once: the rest of exit would destroy process-wide objects while the
// world that uses them is still alive on the stack.
// The exit status is 1, an error: the game did not end because the player quit, and a launcher
// or a script must be able to tell; 3 when the store could not be saved either.
// A scenario's store lives in memory: there is nothing to save, but the process must end at once
// all the same (exit's destructors under a live world freed memory twice).
Prefs* g_saveAtExit = nullptr;
bool g_inRun = false;  // between the store's set-up and the run's end: an exit() now is the library's
void saveAtExit() {
    if (!g_inRun) return;
    g_inRun = false;
    if (!g_saveAtExit) {
        log::warning("the game is being ended from inside the window library (a lost display connection); "
                     "this run's store is not kept on disk; the game ends (exit status 1)");
        log::setFile("");
        std::fflush(nullptr);
        ::_exit(1);
    }
    if (Prefs* p = g_saveAtExit) {
        g_saveAtExit = nullptr;
        log::warning("the game is being ended from inside the window library (a lost display connection); "
                     "saving the store first");
        const bool saved = p->save();
        if (saved)
            log::warning("the store is saved; the game ends (exit status 1: the display went away)");
        else
            log::error("the store could not be saved; the game ends (exit status 3)");
        log::setFile("");
        std::fflush(nullptr);
        ::_exit(saved ? 1 : 3);
    }
}

/// The launch scene: what a fresh start of the game opens.
std::string buildOrder0(World& w) {
    const auto& order = SceneManager::of(w).buildOrder();
    return order.empty() ? std::string() : order[0];
}

int checkContent(SceneManager& sm, const std::string& navCacheFolder, const std::string& artFolder) {
    std::vector<ContentProblem> problems = sm.checkAll();
    for (auto& p : problems) std::fprintf(stderr, "%s\n", p.text().c_str());
    std::fprintf(stderr, "content check: %zu scenes, %zu problem%s\n", sm.buildOrder().size(), problems.size(),
                 problems.size() == 1 ? "" : "s");
    // The walkable meshes and the generated art kept from earlier runs: a damaged file is removed
    // (and so made again when next needed). That is the cache's fault, not the content's: the exit
    // code stays.
    auto report = [](const char* cache, const std::string& folder, const cache_file::CheckReport& r) {
        for (const std::string& file : r.removed)
            std::fprintf(stderr, "%s: removed %s/%s\n", cache, folder.c_str(), file.c_str());
        if (r.good || !r.removed.empty())
            std::fprintf(stderr, "%s: %d good, %zu removed\n", cache, r.good, r.removed.size());
    };
    report("walkable mesh cache", navCacheFolder, nav::cache::checkFolder(navCacheFolder));
    report("generated-art cache", artFolder, assets::cache::checkFolder(artFolder));
    return problems.empty() ? 0 : 1;
}

/// The walkable-mesh cache inside a data folder.
std::string navCacheFolder(const std::string& dataDir) { return dataDir + "/navmesh"; }
std::string artCacheFolder(const std::string& dataDir) { return dataDir + "/art"; }

}  // namespace

int runApp(const AppOptions& opt) {
    std::string contentDir = opt.contentDir.empty() ? findContentDir("/proc/self/exe") : opt.contentDir;
    if (opt.contentDir.empty()) {
        char buf[4096];
        ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n > 0) contentDir = findContentDir(std::string(buf, std::size_t(n)));
    }

    // A scenario is read before anything starts, so a bad file changes nothing (exit 2).
    Scenario scenario;
    bool haveScenario = !opt.scenario.empty();
    if (haveScenario) {
        std::string err;
        if (!scenario.load(opt.scenario, err)) {
            std::fprintf(stderr, "scenario %s: %s\n", opt.scenario.c_str(), err.c_str());
            return 2;
        }
        if (scenario.usesDataFolder() && opt.dataDir.empty()) {
            // Never the player's own saved game by default.
            std::fprintf(stderr, "scenario %s plays on a data folder's store: give it one with --data-dir\n",
                         opt.scenario.c_str());
            return 2;
        }
    }

    if (appHooks().configure) appHooks().configure(opt);
    // A fresh run: every process-wide static starts clean, once, before the world exists.
    runStaticResets();
    // The world is everything of one run of the game; a scenario's "restart" replaces it.
    auto newWorld = [&](std::string& error) -> std::unique_ptr<World> {
        auto w = std::make_unique<World>();
        w->setHeadless(opt.headless);
        w->screen().width = opt.width;
        w->screen().height = opt.height;
        SceneManager& sm = SceneManager::of(*w);
        if (!sm.setContentRoot(contentDir, &error)) return nullptr;
        if (haveScenario && !scenario.sceneFolder().empty()) sm.addSceneFolder(scenario.sceneFolder());
        return w;
    };
    std::string err;
    std::unique_ptr<World> worldOwner = newWorld(err);
    if (!worldOwner) {
        std::fprintf(stderr, "cannot start: %s\n", err.c_str());
        return 2;
    }
    World* world = worldOwner.get();
    if (opt.checkContent) {
        const std::string dir = opt.dataDir.empty() ? defaultDataDir(opt.name) : opt.dataDir;
        return checkContent(SceneManager::of(*world), navCacheFolder(dir), artCacheFolder(dir));
    }

    StopSignals stopSignals;

    // Saved data. A scenario never touches the player's store: it runs on a fresh one in memory
    // (or, when it asks, on the store of the data folder it was explicitly given).
    // A game that saves holds the data folder's lock for its whole run: a second game on the same
    // folder is refused before it reads or writes anything there (see DataFolderLock for why it
    // does not run on without saving: a player would lose that window's progress unawares).
    std::string dataDir = opt.dataDir.empty() ? defaultDataDir(opt.name) : opt.dataDir;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    Prefs store;
    DataFolderLock dataLock;
    struct ExitSaveOff {
        ExitSaveOff() {
            static const bool atExitInstalled = std::atexit(saveAtExit) == 0;
            (void)atExitInstalled;
            g_inRun = true;
        }
        ~ExitSaveOff() {
            g_saveAtExit = nullptr;
            g_inRun = false;
        }
    } exitSaveOff;  // destroyed before the store, on every way out of here
    // A scenario that says "dataFolder": true plays on the store of the --data-dir it is given
    // instead, read and saved as the game does: a test of what a run leaves on disk.
    const bool savedStore = !haveScenario || scenario.usesDataFolder();
    if (savedStore) {
        if (ec) log::warning("cannot create the data folder " + dataDir + ": " + ec.message());
        if (!dataLock.acquire(dataDir + "/" + opt.name + ".lock", err)) {
            std::fprintf(stderr, "cannot start: %s\n", err.c_str());
            return 2;
        }
        log::setFile(dataDir + "/" + opt.name + ".log");
        log::info("content from " + contentDir);  // which install a report came from
        store.open(dataDir + "/prefs.json");
        // Walkable meshes are kept between runs in the data folder (a scenario on a fresh store
        // in memory builds its own and leaves no files).
        nav::cache::setFolder(navCacheFolder(dataDir));
        assets::cache::setFolder(artCacheFolder(dataDir));  // and the generated art
        g_saveAtExit = &store;
    }
    if (haveScenario) scenario.applyPrefs(store);
    setPrefs(&store);

    unsigned seed = opt.seed ? *opt.seed : (haveScenario && scenario.hasSeed() ? unsigned(scenario.seed()) : 12345u);
    world->random().seed(seed);

    // The built-in player, when asked for, runs beside everything else as an endless step.
    std::unique_ptr<ScenarioAction> autoplay;
    if (opt.autoplay) {
        std::string e;
        autoplay = startScenarioStep("autoplay", e);
        if (!autoplay) {
            std::fprintf(stderr, "--autoplay: %s\n",
                         e.empty() ? "this build has no built-in player (nothing registers the \"autoplay\" step)"
                                   : e.c_str());
            setPrefs(nullptr);
            return 2;
        }
    }

    bool windowed = !opt.headless;
    if (windowed) {
        if (!appHooks().openWindow) {
            std::fprintf(stderr, "this build has no window back end; run with --headless\n");
            setPrefs(nullptr);
            return 2;
        }
        if (!appHooks().openWindow(*world, opt, err)) {
            std::fprintf(stderr, "cannot open a window: %s\n", err.c_str());
            setPrefs(nullptr);
            return 2;
        }
    }

    const std::vector<std::string>& buildOrder = SceneManager::of(*world).buildOrder();
    std::string start = !opt.scene.empty() ? opt.scene
                        : (haveScenario && !scenario.startScene().empty()) ? scenario.startScene()
                        : (buildOrder.empty() ? std::string() : buildOrder[0]);
    if (start.empty() || !SceneManager::of(*world).loadNow(start)) {
        std::fprintf(stderr, "cannot start: scene \"%s\" could not be loaded\n", start.c_str());
        if (windowed && appHooks().closeWindow) appHooks().closeWindow(*world);
        setPrefs(nullptr);
        return 2;
    }

    int exitCode = 0;
    Scenario::State scenarioState = Scenario::State::Running;
    long frames = 0;
    double elapsed = 0;
    auto last = std::chrono::steady_clock::now();
    for (;;) {
        const Clock& c = world->clock();
        int rate = c.targetFrameRate > 0 ? c.targetFrameRate : 60;
        // A slow device: the game asks for more frames than it gets, and each one is longer.
        if (opt.maxFrameRate) rate = std::min(rate, *opt.maxFrameRate);
        double dt = 1.0 / rate;
        if (windowed) {
            // Pace to the target rate on the real clock.
            auto target = last + std::chrono::duration<double>(dt);
            std::this_thread::sleep_until(target);
            auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
            if (!appHooks().pumpWindow(*world)) break;
        }
        if (haveScenario) {
            scenarioState = scenario.advance(*world, dt);
            if (scenarioState == Scenario::State::Passed) break;
            if (scenarioState == Scenario::State::Failed) {
                std::fprintf(stderr, "scenario failed: %s\n", scenario.failure().c_str());
                exitCode = 1;
                break;
            }
            if (scenario.takeRestart()) {
                // The player quits and starts the game again: the quit hooks run, the whole world
                // goes, every process-wide state starts clean, and the store comes back from the
                // text it would have been saved as. The window and the audio device stay open.
                world->appQuit();
                if (savedStore) store.save();
                const std::string saved = store.toJson();
                worldOwner.reset();
                runStaticResets();
                worldOwner = newWorld(err);
                const bool made = worldOwner != nullptr;
                if (!made) worldOwner = std::make_unique<World>();  // an empty one, to shut down with
                world = worldOwner.get();
                world->random().seed(seed);
                if (windowed && appHooks().attachWindow) appHooks().attachWindow(*world, opt);
                std::string why = err;
                bool reread = true;
                if (savedStore)
                    store.open(store.path());  // read back from the file, as a new start does
                else
                    reread = store.fromJson(saved, &why);
                if (!made || !reread || !SceneManager::of(*world).loadNow(buildOrder0(*world))) {
                    std::fprintf(stderr, "scenario failed: the game could not start again%s%s\n",
                                 why.empty() ? "" : ": ", why.c_str());
                    scenarioState = Scenario::State::Failed;
                    exitCode = 1;
                    break;
                }
                continue;
            }
        }
        if (autoplay) {
            std::string e;
            autoplay->advance(*world, e);
            if (!e.empty()) log::warning("autoplay: " + e);
        }
        world->frame(dt);
        if (windowed) appHooks().presentWindow(*world);
        ++frames;
        elapsed += dt;
        if (opt.frames && frames >= *opt.frames) break;
        if (opt.seconds && elapsed + 1e-9 >= *opt.seconds) break;
        if (g_stopSignal) {
            log::info(std::string("ending on ") + ::strsignal(g_stopSignal) + "; saving as a quit does");
            break;
        }
        if (appHooks().quitRequested && appHooks().quitRequested()) {
            log::info("the game asked to quit");
            // The game quit: a scenario whose remaining steps are checks of that moment ends here.
            if (haveScenario && scenarioState == Scenario::State::Running) {
                scenarioState = scenario.advance(*world, 0);
                if (scenarioState == Scenario::State::Failed) {
                    std::fprintf(stderr, "scenario failed: %s\n", scenario.failure().c_str());
                    exitCode = 1;
                }
            }
            break;
        }
    }
    if (haveScenario && scenarioState == Scenario::State::Running) {
        std::fprintf(stderr, "scenario failed: the run ended (--seconds, --frames or a quit) before its steps did\n");
        exitCode = 1;
    }

    world->appQuit();
    g_saveAtExit = nullptr;
    if (savedStore) store.save();
    if (opt.dumpPrefs) std::cout << store.toJson() << std::endl;
    if (windowed && appHooks().closeWindow) appHooks().closeWindow(*world);
    world->unloadScene();
    setPrefs(nullptr);
    nav::cache::setFolder("");
    assets::cache::setFolder("");
    log::setFile("");
    return exitCode;
}

}  // namespace eng
