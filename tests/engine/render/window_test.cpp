// The window back end: events reach the world (quit, background and foreground, resize), P asks
// for screenshots of every camera, and the render system draws into the window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/window.h"
#include "engine/render/draw_list.h"
#include "game/art/meshes_showcase.h"

using namespace eng;

namespace {
struct AppWatcher : Component {
    std::vector<bool> pauses;
    int quits = 0;
    void onAppPause(bool p) override { pauses.push_back(p); }
    void onAppQuit() override { ++quits; }
};

// Paints the sample HUD in the immediate-mode pass, as the game's own HUD would.
struct HudPainter : Component {
    void onGui() override {
        const Screen& s = object().world().screen();
        game::art::fillShowcaseHud(render::guiDrawList(), s.width, s.height);
    }
};

void push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}
}  // namespace

TEST(Window, EventsReachTheWorldAndPKeyWritesScreenshots) {
    World world;
    Window window;
    std::string error;
    if (!window.open(640, 360, "window test", &error)) GTEST_SKIP() << error;
    auto* watch = world.createObject("Watcher")->add<AppWatcher>();

    // Background twice (phones send will- and did-) pauses once; foreground resumes once.
    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERBACKGROUND);
    push(SDL_APP_WILLENTERFOREGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_TRUE(window.pollEvents(world));
    EXPECT_EQ(watch->pauses, (std::vector<bool>{true, false}));

    // A resize updates the screen the game sees.
    SDL_SetWindowSize(window.sdlWindow(), 800, 450);
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.windowID = SDL_GetWindowID(window.sdlWindow());
    SDL_PushEvent(&resize);
    window.pollEvents(world);
    EXPECT_EQ(world.screen().width, window.drawableWidth());
    EXPECT_EQ(world.screen().height, window.drawableHeight());

    // P writes a PNG of the screen and of every enabled camera at the next rendered frame.
    std::string dir = std::string(SNIPER_BINARY_DIR) + "/window_test_screenshots";
    std::filesystem::remove_all(dir);
    render::setScreenshotDir(dir);
    world.addSystem(std::make_unique<render::RenderSystem>());
    game::art::buildShowcase(world, {.buildings = 6, .soldiers = 6});
    GameObject* second = world.createObject("Gun Camera");
    second->add<Camera>()->depth = 1;
    second->get<Camera>()->clearFlags = ClearFlags::DepthOnly;
    second->get<Camera>()->cullingMask = 1 << 8;  // a gun camera: only the gun's layer, empty here
    world.createObject("HUD")->add<HudPainter>();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_p;
    key.key.keysym.scancode = SDL_SCANCODE_P;  // a real key event carries both
    SDL_PushEvent(&key);
    EXPECT_TRUE(window.pollEvents(world));
    world.frame(1.0 / 60);
    window.present();
    int pngs = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) pngs += e.path().extension() == ".png";
    EXPECT_EQ(pngs, 3) << "the screen and two cameras";
    render::guiDrawList().clear();

    // Quit: the world hears it and the loop is told to stop.
    push(SDL_QUIT);
    EXPECT_FALSE(window.pollEvents(world));
    EXPECT_EQ(watch->quits, 1);
    window.close();
    EXPECT_FALSE(window.isOpen());
}
