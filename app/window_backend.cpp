// The window back end: an SDL window with the renderer, and the audio device. It plugs into the
// app's frame loop through AppHooks, so the engine's app layer never includes the renderer.
#include <SDL.h>

#include <memory>

#include "engine/app/app.h"
#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/window.h"

namespace {

std::unique_ptr<eng::Window> g_window;

void attachWindow(eng::World& world, const eng::AppOptions& opt) {
    world.setHeadless(false);
    world.addSystem(std::make_unique<eng::render::RenderSystem>());
    std::string data = opt.dataDir.empty() ? eng::defaultDataDir(opt.name) : opt.dataDir;
    eng::render::setScreenshotDir(data + "/screenshots");
    // A desktop has no gyroscope: the keys J, L, I and K play a tilting phone for tilt aiming.
    eng::input::setTiltStandIn(true);
}

bool openWindow(eng::World& world, const eng::AppOptions& opt, std::string& error) {
    std::string data = opt.dataDir.empty() ? eng::defaultDataDir(opt.name) : opt.dataDir;
    // Before the window opens the controller system, so a pad present at start already has them.
    eng::input::loadPadMappings(data + "/" + eng::input::kPadMappingFile);
    g_window = std::make_unique<eng::Window>();
    if (!g_window->open(opt.width, opt.height, "Sniper", &error)) {
        g_window.reset();
        return false;
    }
    eng::audio::openDevice();
    attachWindow(world, opt);
    return true;
}

bool pumpWindow(eng::World& world) { return g_window && g_window->pollEvents(world); }
void presentWindow(eng::World&) {
    if (g_window) g_window->present();
}
void closeWindow(eng::World&) {
    eng::audio::closeDevice();
    if (g_window) g_window->close();
    g_window.reset();
}

[[maybe_unused]] const bool g_installed = [] {
    auto& h = eng::appHooks();
    h.openWindow = openWindow;
    h.pumpWindow = pumpWindow;
    h.presentWindow = presentWindow;
    h.closeWindow = closeWindow;
    h.attachWindow = attachWindow;
    // Headless runs (tests, autoplay) and every scenario, in a window too, use the scripted
    // platform services, so no ad window or purchase dialog ever waits for a person and a scenario
    // plays the same in a window as headless; a windowed game uses the desktop ones.
    h.configure = [](const eng::AppOptions& o) {
        // Real font metrics, headless too, so layout measures text as the window draws it.
        eng::render::installTextMeasure();
        if (o.headless || !o.scenario.empty())
            eng::platform::useScripted();
        else
            eng::platform::useDesktop();
    };
    h.quitRequested = [] { return eng::platform::quitRequested(); };
    return true;
}();

}  // namespace
