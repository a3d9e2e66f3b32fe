// The renderer: a forward OpenGL ES 3 renderer of every enabled camera by depth (viewport, field
// of view, clear flags), flat-shaded meshes lit by one sun and ambient light, a gradient sky,
// distance fog, particle sprites, then the canvas and immediate-mode draw lists on top.
// It only reads the scene; it never drives game logic.
//
// The window back end adds a RenderSystem to its World; tests and tools render a World into an
// image with renderOffscreen (an EGL context without any window, or the current one).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace eng {
class Camera;
}

namespace eng::render {

class GlRenderer;

/// Draws the world into the current GL context's window each frame, and writes the screenshots
/// asked for with keys P and O.
class RenderSystem : public System {
public:
    RenderSystem();
    void render(World& w) override;
    int order() const override { return 900; }
};

/// Renders the world at w x h into `rgba` (rows from the top). The draw lists' pixel coordinates
/// are scaled from World::screen() to w x h. False when no GL context can be had (see lastError).
bool renderOffscreen(World& world, int w, int h, std::vector<std::uint8_t>& rgba);
/// Renders the world at w x h offscreen and waits for the frame to finish, without reading the
/// picture back (what a frame costs on screen, for benchmarks).
bool drawOffscreen(World& world, int w, int h);
/// Renders one camera alone, filling the whole image, without the interface.
bool renderCameraOffscreen(World& world, Camera& cam, int w, int h, std::vector<std::uint8_t>& rgba);
/// Why the last offscreen render failed.
const std::string& lastError();

/// What the current context's last frame drew (for benchmarks and tests).
struct RenderStats {
    int drawCalls = 0;      ///< mesh draws: one per material batch plus one per large mesh
    int batchedMeshes = 0;  ///< small meshes drawn inside material batches
    int coarseMeshes = 0;   ///< of those, drawn from a coarser detail level
    long triangles = 0;     ///< mesh triangles sent
    long facesLeftOut = 0;  ///< batched triangles turned away or outside the view, left out on the CPU
    int meshesHidden = 0;   ///< batched meshes wholly behind the boxes of solid in front of them, left out
    int interfaceDraws = 0; ///< the interface's draw calls
};
RenderStats lastStats();
/// Whether meshes hidden behind the boxes of solid in front of them (MeshData::occluders) are
/// left out, where faces are culled on the CPU (on by default). Off only to compare pictures.
void setOcclusionCulling(bool on);

/// Writes <screenshot folder>/<scene>_<n>_screen.png and one <scene>_<n>_<camera>.png per enabled
/// camera, from the current context. Returns the files written.
std::vector<std::string> writeScreenshots(World& world, int w, int h);

/// Before the first GL context: asks a software rasterizer for fewer threads than cores (see
/// renderer.cpp). The window and the offscreen context call it; a user's own setting is kept.
void prepareSoftwareRasterizer();

/// Drops the renderer of a GL context about to be destroyed (the window calls it).
void forgetContext(void* context);

}  // namespace eng::render
