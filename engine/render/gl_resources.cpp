#include "engine/render/gl_renderer.h"
#include "engine/render/mesh_detail.h"

#include <algorithm>
#include <cmath>

#include "engine/render/font.h"
#include "engine/render/gl_shaders.h"

namespace eng::render {

bool GlRenderer::MeshProgram::build(const char* vs, const char* fs, std::string* error) {
    id = link(vs, fs, error);
    if (!id) return false;
    model = loc(id, "uModel");
    viewProj = loc(id, "uViewProj");
    normalMat = loc(id, "uNormalMat");
    tint = loc(id, "uTint");
    sunDir = loc(id, "uSunDir");
    sunColor = loc(id, "uSunColor");
    ambient = loc(id, "uAmbient");
    camPos = loc(id, "uCamPos");
    fogColor = loc(id, "uFogColor");
    fogRamp = loc(id, "uFogRamp");
    glUseProgram(id);
    glUniform1i(loc(id, "uTex"), 0);
    return true;
}

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    // The context may already be gone at exit; GL ignores names it does not know.
}

bool GlRenderer::init(std::string* error) {
    // Mesa's software rasterizers name themselves; a GPU is left to draw as it likes.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    const bool software = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                          name.find("Software Rasterizer") != std::string::npos;
    partTriangles_ = software ? kPartTriangles : 0;
    bigFillsFirst_ = software;
    cullFacesOnCpu_ = software;
    // Texture fetches are most of a textured pixel's cost there; the nearest mipmap level
    // looks the same on our flat-coloured images.
    minify_ = software ? Minify::NearestLevel : Minify::Trilinear;
    // Variants of the mesh shader: most meshes have no texture and skip the (costly, on a
    // software rasterizer) texture fetch altogether, most work their fog out per vertex, and the
    // material batches' vertices are already in the world.
    bool meshesOk = true;
    for (int v = 0; v < 16 && meshesOk; ++v) {
        std::string vs = kMeshVs, fs = kMeshFs;
        if (v & 1) vs = withDefine(vs.c_str(), "TEXTURED"), fs = withDefine(fs.c_str(), "TEXTURED");
        if (v & 2) vs = withDefine(vs.c_str(), "PIXEL_FOG"), fs = withDefine(fs.c_str(), "PIXEL_FOG");
        if (v & 4) vs = withDefine(vs.c_str(), "WORLD_SPACE");
        if (v & 8) vs = withDefine(vs.c_str(), "FLAT_FACES"), fs = withDefine(fs.c_str(), "FLAT_FACES");
        meshesOk = meshPrograms_[v].build(vs.c_str(), fs.c_str(), error);
    }
    skyProgram_ = meshesOk ? link(kSkyVs, kSkyFs, error) : 0;
    // The interface shader without and with the fill cut-out: the software rasterizer runs every
    // branch of a shader for every pixel, so whole images should not pay for the fill's atan.
    uiProgram_ = skyProgram_ ? link(kUiVs, kUiFs, error) : 0;
    uiFillProgram_ = uiProgram_ ? link(kUiVs, withDefine(kUiFs, "FILL").c_str(), error) : 0;
    spriteProgram_ = uiFillProgram_ ? link(kSpriteVs, kSpriteFs, error) : 0;
    if (!spriteProgram_) return false;

    std::uint8_t w[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, w, Minify::Linear);
    // The default particle: a soft round dot.
    std::vector<std::uint8_t> dot(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16) / 16;
            float a = clamp01(1 - d);
            std::uint8_t* p = &dot[(y * 32 + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = std::uint8_t(a * a * 255);
        }
    dot_ = makeTexture(32, 32, dot.data(), minify_);

    glGenTextures(1, &atlas_);
    resetAtlas();
    glGenTextures(1, &uiImages_);
    resetUiImages();

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    static_assert(sizeof(UiVertex) == 14 * sizeof(float) && offsetof(UiVertex, r) == 4 * sizeof(float) &&
                      offsetof(UiVertex, lx) == 8 * sizeof(float) && offsetof(UiVertex, fill) == 10 * sizeof(float),
                  "position and uv, colour, place in the quad, fill");
    floatAttributes({4, 4, 2, 4});

    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    floatAttributes({3, 4, 2});  // position, colour, uv

    makeBatchBuffers(moving_);

    // The sky dome: rings of directions from straight down to straight up, close together near
    // the horizon where the gradient bends; uploaded once.
    {
        static const float kRingDeg[] = {-90, -40, -20, -14.4775f, -10, -6, -3, -1.5f, 0, 0.5f, 1, 2, 3.5f, 5.5f,
                                         8,   11,  15,  20,        26,  33, 41, 50,    60, 70, 80, 90};
        constexpr int kRings = int(sizeof kRingDeg / sizeof kRingDeg[0]), kSegments = 24;
        std::vector<float> dirs;
        for (float deg : kRingDeg) {
            const float el = deg * kDeg2Rad;
            for (int k = 0; k <= kSegments; ++k) {
                const float az = 2 * kPi * float(k) / float(kSegments);
                dirs.insert(dirs.end(), {std::cos(el) * std::cos(az), std::sin(el), std::cos(el) * std::sin(az)});
            }
        }
        std::vector<std::uint16_t> idx;
        for (int r = 0; r + 1 < kRings; ++r)
            for (int k = 0; k < kSegments; ++k) {
                const auto a = std::uint16_t(r * (kSegments + 1) + k), b = std::uint16_t(a + kSegments + 1);
                idx.insert(idx.end(), {a, b, std::uint16_t(a + 1), std::uint16_t(a + 1), b, std::uint16_t(b + 1)});
            }
        skyIndexCount_ = GLsizei(idx.size());
        glGenVertexArrays(1, &skyVao_);
        glGenBuffers(1, &skyVbo_);
        glGenBuffers(1, &skyIbo_);
        glBindVertexArray(skyVao_);
        glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(dirs.size() * sizeof(float)), dirs.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(std::uint16_t)), idx.data(), GL_STATIC_DRAW);
        floatAttributes({3});  // a direction
        if (cullFacesOnCpu_) {
            skyIndices_ = idx;
            for (std::size_t q = 0; q + 5 < idx.size(); q += 6) {
                Vec3 c[4];
                for (int k = 0; k < 4; ++k) {
                    const std::size_t v = idx[q + (k < 3 ? std::size_t(k) : 5)];  // a, b, a + 1, b + 1
                    c[k] = {dirs[v * 3], dirs[v * 3 + 1], dirs[v * 3 + 2]};
                }
                const Vec3 mid = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
                float r = 0;
                for (const Vec3& p : c) r = std::max(r, (p - mid).length());
                skyQuads_.push_back({mid, r});
            }
            glGenVertexArrays(1, &skyViewVao_);
            glGenBuffers(1, &skyViewIbo_);
            glBindVertexArray(skyViewVao_);
            glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyViewIbo_);
            floatAttributes({3});
        }
    }
    glBindVertexArray(0);
    return true;
}

void GlRenderer::resetAtlas() {
    ++atlasResets_;
    glBindTexture(GL_TEXTURE_2D, atlas_);
    std::vector<std::uint8_t> zero(std::size_t(atlasSize_) * atlasSize_, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize_, atlasSize_, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    atlasX_ = atlasY_ = atlasRow_ = 1;
    glyphs_.clear();
}

const GlRenderer::Glyph* GlRenderer::glyph(std::uint32_t cp, int size) {
    std::uint64_t key = (std::uint64_t(cp) << 16) | std::uint64_t(size & 0xffff);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    GlyphBitmap bm;
    if (!Fonts::instance().rasterize(cp, float(size), bm)) return nullptr;
    if (bm.width + 2 > atlasSize_ || bm.height + 2 > atlasSize_) return nullptr;
    if (atlasX_ + bm.width + 1 > atlasSize_) {  // next shelf
        atlasX_ = 1;
        atlasY_ += atlasRow_ + 1;
        atlasRow_ = 0;
    }
    if (atlasY_ + bm.height + 1 > atlasSize_) {
        // Full: start over. Text drawn earlier this frame is already flushed to the screen.
        flushUi();
        resetAtlas();
    }
    Glyph g;
    g.w = bm.width;
    g.h = bm.height;
    g.ox = bm.offsetX;
    g.oy = bm.offsetY;
    g.advance = bm.advance;
    float inv = 1.0f / float(atlasSize_);
    g.u0 = atlasX_ * inv;
    g.v0 = atlasY_ * inv;
    g.u1 = (atlasX_ + bm.width) * inv;
    g.v1 = (atlasY_ + bm.height) * inv;
    if (bm.width > 0 && bm.height > 0) {
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, atlasX_, atlasY_, bm.width, bm.height, GL_RED, GL_UNSIGNED_BYTE,
                        bm.alpha.data());
    }
    atlasX_ += bm.width + 1;
    atlasRow_ = std::max(atlasRow_, bm.height);
    return &(glyphs_[key] = g);
}

GlRenderer::GpuMesh* GlRenderer::meshFor(const MeshRef& m) {
    if (!m || m->indices.empty()) return nullptr;
    auto it = meshes_.find(m.get());
    if (it != meshes_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    // A mesh too large for a material batch (the terrain) is cut into chunks of a few hundred
    // triangles: the view across a map then draws little more than the ground inside it.
    MeshLayout layout = layoutMesh(*m, m->indices.size() > kBatchedIndices ? kLargeMeshChunk : 1024);
    if (layout.indices.empty()) return nullptr;
    // A large flat-shaded mesh on a software rasterizer shares its corners: about a third of
    // the vertices to fetch and shade (its fog is then the face's, a step far below a colour's).
    const bool flatFaces = cullFacesOnCpu_ && layout.chunks.size() > 1 && shareCorners(layout);
    const std::vector<float>& v = layout.vertices;
    GpuMesh g;
    g.ref = m;
    g.count = GLsizei(layout.indices.size());
    g.flatFaces = flatFaces;
    g.chunks = std::move(layout.chunks);
    g.lastUsed = frame_;
    for (std::size_t i = 0; i + 2 < layout.indices.size(); i += 3)
        for (int e = 0; e < 3; ++e) {
            const float* a = &v[std::size_t(layout.indices[i + e]) * MeshLayout::kFloatsPerVertex];
            const float* b = &v[std::size_t(layout.indices[i + (e + 1) % 3]) * MeshLayout::kFloatsPerVertex];
            const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
            g.longestEdge = std::max(g.longestEdge, dx * dx + dy * dy + dz * dz);
        }
    g.longestEdge = std::sqrt(g.longestEdge);
    // A small mesh is drawn inside its material's batch: its vertices stay on the CPU, with a
    // coarser copies for when it is far. Large ones (the terrain, cut into chunks) keep their own draw.
    if (g.chunks.size() <= 1 && layout.indices.size() <= kBatchedIndices) {
        g.batched = true;
        MeshLayout near = layout;
        const bool nearFlat = cullFacesOnCpu_ && shareCorners(near);
        g.near = {std::move(near.vertices), std::move(near.indices), nearFlat};
        for (DetailLevel& l : detailLevels(*m)) {
            MeshLayout c = layoutMesh(l.mesh);
            const bool flat = cullFacesOnCpu_ && shareCorners(c);
            g.levels.push_back({std::move(c.vertices), std::move(c.indices), flat});
            g.levelErrors.push_back(l.error);
        }
    }
    const bool facing = cullFacesOnCpu_ && g.chunks.size() > 1;
    if (facing) {
        g.indices = layout.indices;
        g.faces.resize(g.indices.size() / 3 * kFaceFloats);
        // In the mesh's own units, where its winding is as made (a mirrored placement turns the
        // eye's side of each plane with it, so no sign is needed).
        for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) writeFace(v, &g.indices[t], 1.0f, &g.faces[t / 3 * kFaceFloats]);
        glGenBuffers(1, &g.facingIbo);
    }
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    if (g.facingIbo) g.facingVao = meshVertexArray(g.vbo, g.facingIbo);
    g.vao = meshVertexArray(g.vbo, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(layout.indices.size() * 4), layout.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return &(meshes_[m.get()] = std::move(g));
}

GLuint GlRenderer::textureFor(const TextureRef& t) {
    if (!t || t->width <= 0 || t->height <= 0 ||
        t->rgba.size() < std::size_t(t->width) * std::size_t(t->height) * 4)
        return white_;
    auto it = textures_.find(t.get());
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.id;
    }
    GpuTexture g;
    g.ref = t;
    g.lastUsed = frame_;
    g.id = makeTexture(t->width, t->height, t->rgba.data(), minify_);
    return (textures_[t.get()] = std::move(g)).id;
}

void GlRenderer::collectGarbage() {
    // Meshes and textures nobody drew for a while give their GL memory back (and their data).
    const std::uint64_t keep = 600;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed > keep) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            if (it->second.facingIbo) {
                glDeleteVertexArrays(1, &it->second.facingVao);
                glDeleteBuffers(1, &it->second.facingIbo);
            }
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > keep) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng::render
