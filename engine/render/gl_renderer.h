// GlRenderer: the GL resources of one context (shaders, meshes and textures uploaded on first
// use, the glyph atlas) and the drawing of a World with them. Used by renderer.cpp.
// Its member functions, by concern:
//   gl_resources.cpp   programs, textures, meshes and the glyph atlas: made on first use, let go when unused
//   gl_renderer.cpp    a frame: cameras by depth, the sky, meshes (culled, sorted), particles; offscreen targets
//   gl_batches.cpp     small meshes in material batches: the still ones kept in buffers, the moving re-sent
//   gl_interface.cpp   the draw lists of the interface, batched into one upload
//   gl_shaders.cpp     the programs' sources (with the helpers in gl_shaders.h)
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/assets.h"
#include "engine/render/camera.h"
#include "engine/render/mat4.h"
#include "engine/render/mesh_layout.h"
#include "engine/render/occlusion.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/renderer.h"

namespace eng {
class MeshRenderer;
class ParticleSystem;
class World;
struct RenderSettings;
}

namespace eng::render {

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    bool init(std::string* error);

    /// Every enabled camera by depth into framebuffer `fbo` of w x h, then the draw lists.
    void renderWorld(World& world, int w, int h, GLuint fbo, bool drawInterface = true);
    /// One camera filling the whole target, no interface.
    void renderSingleCamera(World& world, Camera& cam, int w, int h, GLuint fbo);
    /// Renders into an offscreen target and reads it back (rows from the top).
    bool readBack(int w, int h, std::vector<std::uint8_t>& rgba, const std::function<void(GLuint fbo)>& draw);
    /// Renders into the offscreen target and waits until the frame is finished, reading nothing back.
    bool drawAndFinish(int w, int h, const std::function<void(GLuint fbo)>& draw);
    /// What the last renderWorld drew.
    const RenderStats& stats() const { return stats_; }
    void setOcclusionCulling(bool on) { occlusionCulling_ = on; }

private:
    /// Meshes of up to this many indices (in one chunk) are drawn inside material batches.
    static constexpr std::size_t kBatchedIndices = 6144;
    /// Triangles per chunk of a larger mesh, culled one by one.
    static constexpr int kLargeMeshChunk = 256;
    /// A small mesh's vertices kept on the CPU, to be moved into the world and drawn with the
    /// other meshes of its material in one draw.
    struct CpuMesh {
        std::vector<float> vertices;  // MeshLayout::kFloatsPerVertex each
        std::vector<std::uint32_t> indices;
        bool flatFaces = false;  // laid out with shared corners (mesh_layout.h)
    };
    struct GpuMesh {
        MeshRef ref;  // keeps the data alive while its buffers exist
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        std::vector<MeshChunk> chunks;  // more than one: parts outside the view are skipped
        std::uint64_t lastUsed = 0;
        float longestEdge = 0;  // of its triangles, mesh units: decides where fog is worked out
        bool batched = false;  // small: drawn through near or a detail level in its material's batch
        bool flatFaces = false;  // laid out with shared corners (mesh_layout.h): the FLAT_FACES program
        CpuMesh near;
        std::vector<CpuMesh> levels;     // coarser and coarser copies (mesh_detail.h)
        std::vector<float> levelErrors;  // how far each level's vertices moved, mesh units
        // With faces culled on the CPU, a large mesh keeps its indices and per triangle its front
        // plane and a sphere (kFaceFloats, mesh units), and draws the faces turned to the eye
        // inside the view through facingVao.
        std::vector<std::uint32_t> indices;
        std::vector<float> faces;
        GLuint facingVao = 0, facingIbo = 0;
    };
    struct GpuTexture {
        TextureRef ref;
        GLuint id = 0;
        std::uint64_t lastUsed = 0;
    };
    struct UiVertex {
        float x, y, u, v;
        float r, g, b, a;
        float lx, ly;             // position inside the quad, 0..1 from the bottom left
        float fill, method, origin, mode;
    };
    struct SceneLight;
    /// A linked mesh shader variant and its uniform locations, looked up once.
    struct MeshProgram {
        GLuint id = 0;
        GLint model = -1, viewProj = -1, normalMat = -1, tint = -1, sunDir = -1, sunColor = -1, ambient = -1,
              camPos = -1, fogColor = -1, fogRamp = -1;
        bool build(const char* vs, const char* fs, std::string* error);
    };
    /// One mesh to draw this frame, with what its draw call needs.
    struct MeshDraw {
        MeshRenderer* renderer;
        GpuMesh* mesh;
        GLuint texture;  // 0: untextured
        float distance;  // from the eye, for sorting
        std::uint32_t seq = 0;  // gathering order: the last tie-break, so sorting needs no buffer
        int level = -1;         // a batched mesh drawn from this detail level; -1: full detail
        bool pixelFog = false;  // its triangles are large in the world: fog per pixel
        bool visible = true;    // inside the camera's view (batched meshes are gathered either way)
        std::int64_t cell = 0;  // a still batched mesh: the patch of ground it stands on
    };
    /// A batched mesh as a frame gathered it. When all of it is as it was the frame before, so
    /// are its vertices in the world, and it can stay in its camera's still batch.
    struct BatchEntry {
        const MeshRenderer* renderer = nullptr;
        const GpuMesh* mesh = nullptr;
        Vec3 position, scale;
        Quat rotation;
        Color tint;
        GLuint texture = 0;
        int level = -1;
        bool pixelFog = false;
        bool operator==(const BatchEntry&) const = default;
    };
    /// The meshes of one material (texture, tint, winding, fog) in batch buffers, as runs.
    struct MaterialBatch {
        GLuint texture;
        Color tint;
        bool mirrored, pixelFog, flatFaces;
        int firstRun, runCount;  // its runs in BatchBuffers::runs
    };
    /// A run of one material's indices lying in one patch of ground, with a sphere round it, and
    /// what it holds (for the frame's figures).
    struct BatchRun {
        GLsizei firstIndex = 0, count = 0;
        Vec3 centre;
        float radius = 0;
        int meshes = 0, coarse = 0;
        int firstPiece = 0;  // its meshes in BatchBuffers::pieces (faces culled on the CPU)
    };
    /// One mesh's indices in a run, with its bounds in the world: what occlusion leaves out.
    struct BatchPiece {
        GLsizei firstIndex = 0, count = 0;
        Vec3 lo, hi;
    };
    /// Vertex and index buffers of material batches in the world: a camera's still meshes, kept
    /// across frames, or every frame's moving ones.
    struct BatchBuffers {
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::vector<MaterialBatch> materials;
        std::vector<BatchRun> runs;
        /// With faces culled on the CPU: the indices, and for each triangle its front plane (a,
        /// b, c, d: the eye sees its front where a x + b y + c z + d > 0) and a sphere round it
        /// (kFaceFloats in all); this frame's faces turned to the eye inside the view are drawn
        /// through their own element buffer.
        std::vector<std::uint32_t> indices;
        std::vector<float> planes;
        std::vector<BatchPiece> pieces;  // run after run, mesh after mesh
        GLuint facingVao = 0, facingIbo = 0;
    };
    struct StillBatch {
        const Camera* camera = nullptr;
        std::uint64_t lastUsed = 0;
        std::vector<BatchEntry> seen;     // every batched mesh the camera gathered last frame, by renderer
        std::vector<BatchEntry> members;  // what the buffers hold, by renderer
        BatchBuffers buffers;
    };
    /// A run of interface (or particle) vertices drawn with one texture and blend mode.
    struct Batch {
        GLuint texture;
        GLint first;
        GLsizei count;
        bool additive;  // particles: added light
        bool fill;      // interface: cut by a fill amount
    };

    void drawCamera(World& world, Camera& cam, int x, int y, int w, int h, const SceneLight& light,
                    const RenderSettings& rs);

public:
    /// A view's six clip planes (a, b, c, d: inside where a x + b y + c z + d >= 0), normalised.
    using ClipPlanes = std::array<std::array<float, 4>, 6>;

private:
    void drawSky(const Camera& cam, float aspect, const RenderSettings& rs);
    void drawParticles(World& world, const Camera& cam, const Mat4& viewProj, const RenderSettings& rs);
    void drawInterface(int w, int h, float scaleX, float scaleY);
    void drawList(const render::DrawList& list, float sx, float sy);
    void addQuad(const render::DrawItem& it, float sx, float sy);
    void addText(const render::DrawItem& it, float sx, float sy);
    void flushUi();
    GpuMesh* meshFor(const MeshRef& m);
    GLuint textureFor(const TextureRef& t);
    struct Glyph {
        float u0, v0, u1, v1;
        int w, h, ox, oy;
        float advance;
    };
    const Glyph* glyph(std::uint32_t cp, int size);
    void resetAtlas();
    void collectGarbage();
    SceneLight sceneLight(World& world, const RenderSettings& rs);

    void setCameraUniforms(const MeshProgram& p, const Mat4& viewProj, Vec3 eye, const SceneLight& light,
                           const RenderSettings& rs);
    void drawMeshes(const std::vector<MeshDraw>& draws, const Mat4& viewProj, Vec3 eye, const SceneLight& light,
                    const RenderSettings& rs);
    void drawBatched(const Camera& cam, std::vector<MeshDraw>& draws, const Mat4& viewProj, Vec3 eye,
                     const SceneLight& light, const RenderSettings& rs);
    StillBatch& stillBatchFor(const Camera& cam);
    static void makeBatchBuffers(BatchBuffers& b);
    void fillBatch(std::vector<MeshDraw>& draws, BatchBuffers& into, bool byCell, GLenum usage);
    void drawBatchBuffers(const BatchBuffers& b, bool cullRuns, const Mat4& viewProj, Vec3 eye, const SceneLight& light,
                          const RenderSettings& rs);
    bool offscreenTarget(int w, int h);
    void setFrustum(const Mat4& viewProj);
    bool sphereInView(Vec3 centre, float radius) const;
    /// Faces culled on the CPU. A face's record: its front plane (a, b, c, d: the eye sees its
    /// front where a x + b y + c z + d > 0) and a sphere round it (x, y, z, radius).
    static constexpr std::size_t kFaceFloats = 8;
    /// The record of the triangle `tri` (three indices into `vertices`, MeshLayout's layout).
    /// Our meshes wind clockwise seen from the front, where (b - a) x (c - a) points; `sign` -1
    /// turns it for a mirrored mesh moved into the world (drawn with the other winding as front).
    static void writeFace(const std::vector<float>& vertices, const std::uint32_t* tri, float sign, float* out);
    /// The view's four side planes in the units of a mesh placed by `model` (a plane p of the
    /// world is p * model there), each with the length of its normal; the near and far planes
    /// cut little the sides do not.
    using Sides = std::array<std::array<float, 5>, 4>;
    Sides sidesIn(const Mat4& model) const;
    /// Appends to facingIndices_ the indices of the `count` triangles whose records start at
    /// `faces` that turn their front to `eye` and are not wholly outside a side, counting the rest.
    void appendFacing(const float* faces, const std::uint32_t* indices, std::size_t count, Vec3 eye, const Sides& sides);
    /// Replaces the contents of `buffer` (bound to `target`; an element buffer with its vertex
    /// array bound) with new storage, so a draw still reading the old is not waited for.
    static void uploadStream(GLenum target, GLuint buffer, const void* data, std::size_t bytes);
    /// glDrawElements of 32-bit indices from index `firstIndex`, counted in the frame's figures.
    /// On a software rasterizer the work is handed over in parts (kPartTriangles).
    void drawTriangles(GLsizei count, std::uintptr_t firstIndex);
    /// A large mesh's faces turned to the eye inside the view (faces culled on the CPU).
    void drawFacing(const GpuMesh& mesh, const Mat4& model, Vec3 position, Quat rotation, Vec3 scale, Vec3 eye,
                    float grow);

    /// The mesh programs by variant: [textured + 2 * fog per pixel + 4 * already in the world +
    /// 8 * the face's colour from its last corner].
    MeshProgram meshPrograms_[16];
    const MeshProgram& meshProgram(bool textured, bool pixelFog, bool worldSpace = false, bool flatFaces = false) const {
        return meshPrograms_[int(textured) + 2 * int(pixelFog) + 4 * int(worldSpace) + 8 * int(flatFaces)];
    }
    GLuint skyProgram_ = 0, uiProgram_ = 0, uiFillProgram_ = 0, spriteProgram_ = 0;
    GLuint white_ = 0, dot_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0, spriteVao_ = 0, spriteVbo_ = 0, skyVao_ = 0, skyVbo_ = 0, skyIbo_ = 0;
    GLsizei skyIndexCount_ = 0;
    /// With faces culled on the CPU, the dome goes quad by quad: a sphere round each of its
    /// quads (directions round the eye), their six indices each, this frame's in view.
    struct SkyQuad {
        Vec3 centre;
        float radius;
    };
    std::vector<SkyQuad> skyQuads_;
    std::vector<std::uint16_t> skyIndices_, skyInView_;
    GLuint skyViewVao_ = 0, skyViewIbo_ = 0;
    GLuint atlas_ = 0;
    int atlasSize_ = 1024, atlasX_ = 0, atlasY_ = 0, atlasRow_ = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<const MeshData*, GpuMesh> meshes_;
    std::unordered_map<const TextureData*, GpuTexture> textures_;
    std::vector<const render::DrawItem*> uiItems_;  // a draw list's items in drawing order
    std::vector<std::string> uiLines_;              // a wrapped text's lines
    std::vector<UiVertex> uiVerts_;     // the whole interface of a frame, uploaded once
    /// The interface's draws so far: an item joins the latest run of its texture that nothing
    /// drawn since overlaps (its rectangles on the screen are kept to tell), else starts one.
    struct UiRect {
        float x0, y0, x1, y1;
    };
    struct UiRun {
        GLuint texture = 0;
        bool fill = false;
        std::vector<UiVertex> verts;
        std::vector<UiRect> rects;
    };
    std::vector<UiRun> uiRuns_;  // the first uiRunCount_ are this frame's; the rest keep their room
    std::size_t uiRunCount_ = 0;
    UiRun& uiRunFor(GLuint texture, bool fill, const UiRect& rect);
    std::vector<UiVertex> uiTextVerts_;  // a text's glyph quads, before its run is known
    std::uint64_t atlasResets_ = 0;      // how often the glyph atlas started over
    /// Small interface images share one texture (kUiAtlasSize square, its levels made on the CPU
    /// down to 1/8), each in a slot with an edge of its own border pixels, so a screen of icons
    /// and plain quads (a white slot) is one draw. Larger images keep their own texture.
    static constexpr int kUiAtlasSize = 1024, kUiAtlasLevels = 4, kUiAtlasBorder = 8, kUiAtlasMaxImage = 256;
    struct AtlasSlot {
        TextureRef ref;  // keeps the image's address from being reused while it has a slot
        float u0, v0, u1, v1;
    };
    GLuint uiImages_ = 0;
    std::unordered_map<const TextureData*, AtlasSlot> uiSlots_;
    std::vector<std::uint8_t> uiSlotPixels_;  // a slot being made, level after level
    int uiShelfX_ = 0, uiShelfY_ = 0, uiShelfH_ = 0;
    float whiteU_ = 0, whiteV_ = 0;  // the middle of the white slot
    void resetUiImages();
    /// The image's slot in the interface atlas (added on first use), or null when it does not go there.
    const AtlasSlot* uiSlot(const TextureRef& t);
    bool placeInUiImages(const std::uint8_t* rgba, int w, int h, AtlasSlot& slot);
    std::vector<float> spriteVerts_;    // every particle system's sprites, uploaded once
    std::vector<Batch> spriteBatches_;
    std::vector<MeshDraw> opaque_, blended_, batched_, stillDraws_, movingDraws_;  // reused each frame
    std::vector<BatchEntry> batchEntries_, stillEntries_;
    std::vector<StillBatch> stills_;  // a few cameras' (the view, a scope, the weapon's); the least used is reused
    BatchBuffers moving_;
    std::vector<Camera*> cameras_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<float> batchVerts_;            // batched meshes being moved into the world
    std::vector<std::uint32_t> batchIndices_;
    RenderStats stats_;
    /// A software rasterizer sets up and bins every triangle on the calling thread, and its
    /// threads start filling pixels only when work is flushed to them; handed over every this
    /// many triangles, they fill the first part of a frame while the rest is being set up. A GPU
    /// gains nothing from it (a tiler would even pay for it), so there it stays 0: one hand-over.
    static constexpr std::int64_t kPartTriangles = 4000;
    std::int64_t partTriangles_ = 0, sinceHandOver_ = 0;
    /// Hands the work so far over to the rasterizer's threads (with parts only).
    void handOver();
    Minify minify_ = Minify::Trilinear;  ///< how textures are sampled small
    /// The big fills first: the sky under everything, then the large meshes (the ground), handed
    /// over before the small meshes are set up, rather than the sky last, where only the pixels
    /// nothing covers are shaded, and the ground after the meshes standing on it, which hide
    /// some of it from the depth test. A software rasterizer fills most of the screen while the
    /// town is being set up; a GPU saves the covered pixels.
    bool bigFillsFirst_ = false;
    /// Material batches' faces turned away from the eye left out on the CPU before drawing. A
    /// software rasterizer spends two thirds of a drawn triangle's cost on one it then culls
    /// (fetch, vertex shading, assembly); a test against the face's plane is a few instructions.
    bool cullFacesOnCpu_ = false;
    /// With faces culled on the CPU, a perspective camera's view of the boxes of solid the
    /// meshes in it carry (occlusion.h): batched meshes wholly behind them are left out.
    OcclusionBuffer occlusion_;
    bool occlusionCulling_ = true;  // setOcclusionCulling
    bool occlusionOn_ = false;      // this camera's picture holds something
    struct Occluder {
        const MeshData::OccluderBox* box;
        Mat4 model;
    };
    std::vector<Occluder> occluders_;  // this camera's, gathered with its meshes
    /// The occlusion picture's cell, in pixels (a coarser one for a large view).
    static constexpr int kOcclusionCell = 4, kOcclusionCellsAcross = 320;
    std::vector<std::uint32_t> facingIndices_;  // this frame's faces turned to the eye
    std::vector<GLsizei> facingCounts_;         // how many of them each material has
    bool facingFrom_ = false;  // the camera has an eye point to face (not orthographic)
    std::vector<std::uint8_t> readRow_;
    ClipPlanes frustum_{};  // the current camera's clip planes, world space
    GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    int fboW_ = 0, fboH_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace eng::render
