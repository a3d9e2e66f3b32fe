#include "engine/render/renderer.h"

#include "engine/input/input.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/data/scenes.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/screenshot.h"

namespace eng::render {

namespace {
std::string& errorText() {
    static std::string e;
    return e;
}

std::map<void*, std::unique_ptr<GlRenderer>>& renderers() {
    static std::map<void*, std::unique_ptr<GlRenderer>> r;
    return r;
}

// A GL context with no window at all: EGL on Mesa's surfaceless platform, or the default display
// (under X). Made once and kept for the process.
struct OffscreenContext {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    bool tried = false;
    std::string error;

    bool tryDisplay(EGLDisplay d) {
        if (d == EGL_NO_DISPLAY) return false;
        EGLint major = 0, minor = 0;
        if (!eglInitialize(d, &major, &minor)) return false;
        eglBindAPI(EGL_OPENGL_ES_API);
        // Pbuffer configs: the default asks for window surfaces, which a display without windows lacks.
        const EGLint attrs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
        EGLConfig cfg;
        EGLint n = 0;
        if (!eglChooseConfig(d, attrs, &cfg, 1, &n) || n < 1) {
            eglTerminate(d);
            return false;
        }
        const EGLint ctxAttrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        EGLContext c = eglCreateContext(d, cfg, EGL_NO_CONTEXT, ctxAttrs);
        if (c == EGL_NO_CONTEXT) {
            eglTerminate(d);
            return false;
        }
        if (!eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, c)) {
            eglDestroyContext(d, c);
            eglTerminate(d);
            return false;
        }
        display = d;
        context = c;
        return true;
    }

    bool makeCurrent() {
        if (context != EGL_NO_CONTEXT)
            return eglGetCurrentContext() == context || eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
        if (tried) return false;
        tried = true;
        prepareSoftwareRasterizer();
        if (tryDisplay(eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr))) return true;
        if (tryDisplay(eglGetDisplay(EGL_DEFAULT_DISPLAY))) return true;
        error = "no OpenGL ES 3 context could be made without a window (EGL error 0x" +
                [] {
                    char b[16];
                    std::snprintf(b, sizeof b, "%x", unsigned(eglGetError()));
                    return std::string(b);
                }() + ")";
        return false;
    }
};

OffscreenContext& offscreen() {
    static OffscreenContext c;
    return c;
}

// The renderer of whichever context is current: the window's, or our own offscreen one.
GlRenderer* currentRenderer(bool allowOffscreen) {
    void* key = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GL_GetCurrentContext() : nullptr;
    if (!key) key = eglGetCurrentContext() != EGL_NO_CONTEXT ? eglGetCurrentContext() : nullptr;
    if (!key && allowOffscreen) {
        if (!offscreen().makeCurrent()) {
            errorText() = offscreen().error;
            return nullptr;
        }
        key = offscreen().context;
    }
    if (!key) {
        errorText() = "no GL context is current";
        return nullptr;
    }
    auto& map = renderers();
    auto it = map.find(key);
    if (it != map.end()) return it->second.get();
    auto r = std::make_unique<GlRenderer>();
    std::string err;
    if (!r->init(&err)) {
        errorText() = err;
        log::error("renderer: " + err);
        return nullptr;
    }
    installTextMeasure();
    return (map[key] = std::move(r)).get();
}

// What a frame's drawing needs, held by the caller so the std::function that carries the
// drawing captures one reference and fits in its own storage (a frame allocates nothing).
struct WorldFrame {
    GlRenderer* r;
    World* world;
    int w, h;
};

std::string sceneLabel(World& w) {
    std::string s = SceneManager::of(w).currentName();
    return safeFileName(s.empty() ? "scene" : s);
}
}  // namespace

const std::string& lastError() { return errorText(); }

void forgetContext(void* context) { renderers().erase(context); }

RenderSystem::RenderSystem() { installTextMeasure(); }

void RenderSystem::render(World& w) {
    GlRenderer* r = currentRenderer(false);
    if (!r) return;
    int width = w.screen().width, height = w.screen().height;
    if (SDL_Window* win = SDL_GL_GetCurrentWindow()) SDL_GL_GetDrawableSize(win, &width, &height);
    if (width <= 0 || height <= 0) return;
    r->renderWorld(w, width, height, 0);
    // Keys P and O ask for screenshots, from the keyboard or from a scenario's scripted keys.
    if (input::getKeyDown("P") || input::getKeyDown("O")) requestScreenshots();
    if (takeScreenshotRequest()) {
        auto files = writeScreenshots(w, width, height);
        for (const std::string& f : files) log::info("screenshot written: " + f);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        r->renderWorld(w, width, height, 0);  // the screenshots drew over the back buffer's state
    }
}

bool renderOffscreen(World& world, int w, int h, std::vector<std::uint8_t>& rgba) {
    GlRenderer* r = currentRenderer(true);
    if (!r) return false;
    const WorldFrame f{r, &world, w, h};
    return r->readBack(w, h, rgba, [&f](GLuint fbo) { f.r->renderWorld(*f.world, f.w, f.h, fbo); });
}

void prepareSoftwareRasterizer() {
    // Mesa's software rasterizer starts a thread per core to fill pixels, while the game's own
    // thread sets up and bins every triangle beside them: with all cores filling, that thread is
    // slowed by its busy neighbours and the frame waits for it. A fifth of the cores (at least
    // one) are left to the game's threads: the town view on 15 cores went from a median of 5.5
    // to 4.4 ms with 12 threads (8 were slower again: too few to fill). A GPU driver reads no
    // such setting.
    static bool done = false;
    if (done) return;
    done = true;
    const long cores = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
    const long threads = std::max(1L, cores - (cores + 4) / 5);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

RenderStats lastStats() {
    GlRenderer* r = currentRenderer(true);
    return r ? r->stats() : RenderStats{};
}

void setOcclusionCulling(bool on) {
    if (GlRenderer* r = currentRenderer(true)) r->setOcclusionCulling(on);
}

bool drawOffscreen(World& world, int w, int h) {
    GlRenderer* r = currentRenderer(true);
    if (!r) return false;
    const WorldFrame f{r, &world, w, h};
    return r->drawAndFinish(w, h, [&f](GLuint fbo) { f.r->renderWorld(*f.world, f.w, f.h, fbo); });
}

bool renderCameraOffscreen(World& world, Camera& cam, int w, int h, std::vector<std::uint8_t>& rgba) {
    GlRenderer* r = currentRenderer(true);
    if (!r) return false;
    return r->readBack(w, h, rgba, [&](GLuint fbo) { r->renderSingleCamera(world, cam, w, h, fbo); });
}

std::vector<std::string> writeScreenshots(World& world, int w, int h) {
    static int counter = 0;
    ++counter;
    std::vector<std::string> files;
    std::string base = screenshotDir() + "/" + sceneLabel(world) + "_" + std::to_string(counter) + "_";
    std::vector<std::uint8_t> img;
    if (renderOffscreen(world, w, h, img) && writePng(base + "screen.png", w, h, img)) files.push_back(base + "screen.png");
    int i = 0;
    for (Camera* cam : world.findComponents<Camera>()) {
        if (!cam->isActiveAndEnabled()) continue;
        std::string f = base + std::to_string(i++) + "_" + safeFileName(cam->object().name()) + ".png";
        if (renderCameraOffscreen(world, *cam, w, h, img) && writePng(f, w, h, img)) files.push_back(f);
    }
    return files;
}

}  // namespace eng::render
