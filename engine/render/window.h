// Window: the desktop and phone back end's window, an SDL2 window with an OpenGL ES 3.0 context.
// The app's frame loop opens it, polls its events once per frame (they go to the input module),
// lets the RenderSystem draw, then presents.
#pragma once

#include <string>
#include <vector>

struct SDL_Window;

namespace eng {

class World;

class Window {
public:
    Window() = default;
    ~Window() { close(); }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens a resizable window of w x h pixels with a GL ES 3.0 context (vsync off). On failure
    /// returns false and says why in `error`.
    bool open(int w, int h, const std::string& title, std::string* error);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    /// Handles every pending event: all go to the input module; resizes update World::screen();
    /// going to the background and back pauses and resumes the app; P and O ask for screenshots.
    /// Returns false once the user quits (after World::appQuit()).
    bool pollEvents(World& world);
    /// Shows the frame just drawn.
    void present();

    /// The drawable size in pixels (can differ from the window size on high-density screens).
    int drawableWidth() const;
    int drawableHeight() const;
    SDL_Window* sdlWindow() const { return window_; }

private:
    void updateScreen(World& world);
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool paused_ = false;
    bool relativeMouse_ = false;  // the pointer held for mouse look
};

}  // namespace eng
