/*
 * Owns the SDL window and its GL context and turns SDL events into calls on the World. Opening
 * sets up the video system, the window and the context in that order, and closing undoes them in
 * reverse. While open, each poll applies the mouse mode, drains the event queue and reports
 * whether to go on; presenting then swaps the buffers. The paused_ and relativeMouse_ fields
 * remember what was last applied, so that only changes are passed on.
 */
#include "engine/render/window.h"

#include <SDL.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"

namespace eng {

namespace {
// Sets every attribute that differs between the two kinds of context, because SDL keeps them
// between calls and a second attempt would otherwise inherit those of the first.
bool createContext(SDL_Window* w, bool es, void** out) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    *out = SDL_GL_CreateContext(w);
    return *out != nullptr;
}
}  // namespace

bool Window::open(int w, int h, const std::string& title, std::string* error) {
    // Opening again first releases the window and context already held.
    close();
    render::prepareSoftwareRasterizer();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    // These have to be set before the window is created, since SDL picks its pixel format from
    // them.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return false;
    }
    // GL ES 3.0 first; desktop drivers without ES contexts run the same shaders on 3.3 core.
    if (!createContext(window_, true, &context_) && !createContext(window_, false, &context_)) {
        if (error) *error = std::string("cannot create an OpenGL ES 3 context: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        // A null window_ makes isOpen report false and turns a later close into a no-op, so the
        // window is not destroyed twice.
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return false;
    }
    // The swap interval set next applies to the current context.
    SDL_GL_MakeCurrent(window_, context_);
    // Vsync off: the frame loop paces itself to the game's target rate on the real clock, and a
    // swap that also waited for the display would halve the rate of a frame just over 16 ms.
    if (SDL_GL_SetSwapInterval(0) != 0)
        log::info(std::string("the GL driver has no swap interval control (") + SDL_GetError() + "); swaps pace as it does");
    paused_ = false;
    // Pads already plugged in arrive as CONTROLLERDEVICEADDED events at the first poll; the
    // input module opens and closes them.
    return true;
}

void Window::close() {
    if (!window_) return;
    // Pads are closed while the controller subsystem is still running; it is shut down at the end.
    input::closePads();
    if (context_) {
        // The renderer kept for this context must be dropped before the context itself is deleted.
        render::forgetContext(context_);
        SDL_GL_DeleteContext(context_);
    }
    context_ = nullptr;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}
int Window::drawableHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::updateScreen(World& world) {
    int w = drawableWidth(), h = drawableHeight();
    // A size of zero, as when there is no window, leaves the last good size in place.
    if (w > 0 && h > 0) {
        world.screen().width = w;
        world.screen().height = h;
    }
}

bool Window::pollEvents(World& world) {
    if (!window_) return false;
    // The game's mouse look holds and hides the pointer while it is asked for.
    if (input::mouseLook() != relativeMouse_) {
        relativeMouse_ = input::mouseLook();
        SDL_SetRelativeMouseMode(relativeMouse_ ? SDL_TRUE : SDL_FALSE);
    }
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        input::handleSdlEvent(e);
        switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // Only noted here, so the rest of the queue is still handled and appQuit runs once
            // even if two quit events arrive in the same poll.
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                updateScreen(world);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            // SDL sends both a "will" and a "did" event for one move to the background; the flag
            // lets only the first pause the world. Coming back works the same way.
            if (!paused_) {
                paused_ = true;
                world.appPause(true);
            }
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            if (paused_) {
                paused_ = false;
                world.appPause(false);
            }
            break;
        default:
            break;
        }
    }
    if (quit) {
        world.appQuit();
        return false;
    }
    return true;
}

void Window::present() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace eng
