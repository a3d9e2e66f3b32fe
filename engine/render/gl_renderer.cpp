#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "engine/log/log.h"
#include "engine/render/font.h"
#include "engine/render/light.h"
#include "engine/render/mesh_detail.h"
#include "engine/render/mesh_layout.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"

#include "engine/render/gl_shaders.h"

namespace eng::render {

struct GlRenderer::SceneLight {
    Vec3 direction;
    Color color;
};

GlRenderer::SceneLight GlRenderer::sceneLight(World& world, const RenderSettings& rs) {
    for (Component* c : world.componentsOf<Light>())
        if (auto* l = static_cast<Light*>(c); l->isActiveAndEnabled() && !l->destroyed() && l->type == LightType::Directional) {
            Color c = l->color;
            return {l->transform().forward().normalized(),
                    {c.r * l->intensity, c.g * l->intensity, c.b * l->intensity, 1}};
        }
    Vec3 d = rs.sunDirection.normalized();
    if (d.sqrLength() < 0.5f) d = Vec3{0, -1, 0};
    Color c = rs.sunColor;
    return {d, {c.r * rs.sunIntensity, c.g * rs.sunIntensity, c.b * rs.sunIntensity, 1}};
}

// ---- the frame ------------------------------------------------------------------------------

// The frame allocates nothing once its lists have grown to the scene: components are read from
// the world's own per-type lists, and every list of the frame is a member that keeps its room.
// Sorts are total orders (ties broken by gathering order) so std::sort, which needs no buffer,
// gives what a stable sort would.
// Triangles up to this long (world units) have their fog worked out per vertex: against a ramp of
// hundreds of metres starting tens of metres out, the straight line between two vertices is off
// by far less than a step of colour.
constexpr float kVertexFogEdge = 30.0f;

static void camerasByDepth(World& world, std::vector<Camera*>& cams) {
    cams.clear();
    for (Component* c : world.componentsOf<Camera>())
        if (c->isActiveAndEnabled() && !c->destroyed()) cams.push_back(static_cast<Camera*>(c));
    // Stable by depth: the insertion sort keeps the world's order among equal depths.
    for (std::size_t i = 1; i < cams.size(); ++i)
        for (std::size_t j = i; j > 0 && cams[j]->depth < cams[j - 1]->depth; --j) std::swap(cams[j], cams[j - 1]);
}

static GlRenderer::ClipPlanes clipPlanes(const Mat4& viewProj) {
    // The six clip planes from the rows of the view-projection matrix (-w <= x, y, z <= w),
    // normalised so a plane's value is a distance.
    GlRenderer::ClipPlanes planes{};
    const float* m = viewProj.m;
    auto row = [&](int i) { return std::array<float, 4>{m[i], m[4 + i], m[8 + i], m[12 + i]}; };
    auto r3 = row(3);
    for (int i = 0; i < 3; ++i) {
        auto r = row(i);
        for (int sgn = 0; sgn < 2; ++sgn) {
            std::array<float, 4>& p = planes[i * 2 + sgn];
            for (int k = 0; k < 4; ++k) p[k] = sgn ? r3[k] - r[k] : r3[k] + r[k];
            float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (len > 1e-12f)
                for (float& f : p) f /= len;
        }
    }
    return planes;
}

static bool sphereInside(const GlRenderer::ClipPlanes& planes, Vec3 c, float r) {
    for (const auto& p : planes)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
    return true;
}

static bool coversWholeTarget(const Rect& v, int w, int h) {
    return std::lround(clamp01(v.x) * w) == 0 && std::lround(clamp01(v.y) * h) == 0 &&
           std::lround(clamp01(v.x + v.width) * w) == w && std::lround(clamp01(v.y + v.height) * h) == h;
}

void GlRenderer::renderWorld(World& world, int w, int h, GLuint fbo, bool withInterface) {
    ++frame_;
    sinceHandOver_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const RenderSettings& rs = SceneManager::of(world).settings();
    SceneLight light = sceneLight(world, rs);
    stats_ = RenderStats{};
    camerasByDepth(world, cameras_);
    // A first camera that fills the target with its sky writes every pixel: the colour clear
    // would only be painted over.
    const bool skyCoversAll = !cameras_.empty() && cameras_[0]->clearFlags == ClearFlags::Skybox &&
                              coversWholeTarget(cameras_[0]->viewport, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(skyCoversAll ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* cam : cameras_) {
        const Rect& v = cam->viewport;
        int x0 = int(std::lround(clamp01(v.x) * w)), y0 = int(std::lround(clamp01(v.y) * h));
        int x1 = int(std::lround(clamp01(v.x + v.width) * w)), y1 = int(std::lround(clamp01(v.y + v.height) * h));
        if (x1 <= x0 || y1 <= y0) continue;
        drawCamera(world, *cam, x0, y0, x1 - x0, y1 - y0, light, rs);
    }
    if (withInterface) {
        const Screen& s = world.screen();
        drawInterface(w, h, s.width > 0 ? float(w) / float(s.width) : 1, s.height > 0 ? float(h) / float(s.height) : 1);
    }
    if (frame_ % 120 == 0) collectGarbage();
}

void GlRenderer::renderSingleCamera(World& world, Camera& cam, int w, int h, GLuint fbo) {
    ++frame_;
    sinceHandOver_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const RenderSettings& rs = SceneManager::of(world).settings();
    drawCamera(world, cam, 0, 0, w, h, sceneLight(world, rs), rs);
}

void GlRenderer::drawSky(const Camera& cam, float aspect, const RenderSettings& rs) {
    // The dome has radius 1 round the eye; any projection with near < 1 < far shows it whole,
    // whatever the camera's own clip planes (an orthographic camera gets the same gradient).
    const Mat4 viewProj = Mat4::perspective(clamp(cam.fieldOfView, 1, 179), aspect, 0.25f, 4.0f) *
                          Mat4::view(Vec3{}, cam.transform().rotation());
    glUseProgram(skyProgram_);
    glUniformMatrix4fv(loc(skyProgram_, "uViewProj"), 1, GL_FALSE, viewProj.m);
    Color zen = rs.sky;
    Color hor = rs.fog ? lerp(rs.sky, rs.fogColor, 0.75f) : lerp(rs.sky, Color::white(), 0.45f);
    set3(skyProgram_, "uZenith", zen);
    set3(skyProgram_, "uHorizon", hor);
    set3(skyProgram_, "uGround", rs.fog ? rs.fogColor : lerp(hor, Color::black(), 0.3f));
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    GLsizei count = skyIndexCount_;
    if (cullFacesOnCpu_) {
        // Only the dome's quads inside the view: most of it is behind and beside the eye, and a
        // software rasterizer would set up and clip them all.
        const ClipPlanes planes = clipPlanes(viewProj);
        skyInView_.clear();
        for (std::size_t q = 0; q < skyQuads_.size(); ++q)
            if (sphereInside(planes, skyQuads_[q].centre, skyQuads_[q].radius))
                skyInView_.insert(skyInView_.end(), &skyIndices_[q * 6], &skyIndices_[q * 6] + 6);
        glBindVertexArray(skyViewVao_);
        uploadStream(GL_ELEMENT_ARRAY_BUFFER, skyViewIbo_, skyInView_.data(), skyInView_.size() * sizeof(std::uint16_t));
        count = GLsizei(skyInView_.size());
    } else {
        glBindVertexArray(skyVao_);
    }
    if (bigFillsFirst_) {
        // Under everything: every pixel once, no depth read or written.
        glDisable(GL_DEPTH_TEST);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, nullptr);
        glEnable(GL_DEPTH_TEST);
    } else {
        // After the opaque meshes at the far plane: where a mesh was drawn the depth is below it
        // and the sky fails the test, so it shades only the pixels nothing covers.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthRangef(1.0f, 1.0f);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, nullptr);
        glDepthRangef(0.0f, 1.0f);
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void GlRenderer::setFrustum(const Mat4& viewProj) { frustum_ = clipPlanes(viewProj); }

bool GlRenderer::sphereInView(Vec3 c, float r) const { return sphereInside(frustum_, c, r); }

void GlRenderer::setCameraUniforms(const MeshProgram& p, const Mat4& viewProj, Vec3 eye, const SceneLight& light,
                                   const RenderSettings& rs) {
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj.m);
    glUniform3f(p.sunDir, light.direction.x, light.direction.y, light.direction.z);
    glUniform3f(p.sunColor, light.color.r, light.color.g, light.color.b);
    glUniform3f(p.ambient, rs.ambient.r, rs.ambient.g, rs.ambient.b);
    glUniform3f(p.camPos, eye.x, eye.y, eye.z);
    glUniform3f(p.fogColor, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
    // Fog grows linearly from fogStart to fogEnd: amount = distance * scale + offset, clamped.
    float scale = rs.fog ? 1.0f / std::max(rs.fogEnd - rs.fogStart, 0.001f) : 0.0f;
    glUniform2f(p.fogRamp, scale, -rs.fogStart * scale);
}

void GlRenderer::drawMeshes(const std::vector<MeshDraw>& draws, const Mat4& viewProj, Vec3 eye,
                            const SceneLight& light, const RenderSettings& rs) {
    if (draws.empty()) return;
    glActiveTexture(GL_TEXTURE0);
    const MeshProgram* prog = nullptr;
    GLuint boundTex = ~0u;
    const GpuMesh* boundMesh = nullptr;
    bool ccw = false;
    Color tint{-1, -1, -1, -1};
    for (const MeshDraw& d : draws) {
        // A mesh placed as it was made (the ground, mostly) is in the world already: its vertices
        // skip the model and normal matrices, a good part of a software rasterizer's vertex work.
        const Transform& t = d.renderer->transform();
        const Vec3 s = t.lossyScale();
        const Quat r = t.rotation();
        const bool placedAsMade = t.position() == Vec3{} && r == Quat{} && s == Vec3::one();
        const MeshProgram* want = &meshProgram(d.texture != 0, d.pixelFog, placedAsMade, d.mesh->flatFaces);
        if (want != prog) {
            prog = want;
            setCameraUniforms(*prog, viewProj, eye, light, rs);
            tint = {-1, -1, -1, -1};
        }
        if (d.texture && d.texture != boundTex) {
            glBindTexture(GL_TEXTURE_2D, d.texture);
            boundTex = d.texture;
        }
        Mat4 model = Mat4::trs(t.position(), r, s);
        // Normals go through the inverse scale; a mirrored object turns its winding.
        auto inv = [](float v) { return std::fabs(v) > 1e-8f ? 1.0f / v : 0.0f; };
        Vec3 nx = r * Vec3{inv(s.x), 0, 0}, ny = r * Vec3{0, inv(s.y), 0}, nz = r * Vec3{0, 0, inv(s.z)};
        float nm[9] = {nx.x, nx.y, nx.z, ny.x, ny.y, ny.z, nz.x, nz.y, nz.z};
        glUniformMatrix4fv(prog->model, 1, GL_FALSE, model.m);
        glUniformMatrix3fv(prog->normalMat, 1, GL_FALSE, nm);
        Color c = d.renderer->color;
        if (c.r != tint.r || c.g != tint.g || c.b != tint.b || c.a != tint.a) {
            glUniform4f(prog->tint, c.r, c.g, c.b, c.a);
            tint = c;
        }
        bool mirrored = s.x * s.y * s.z < 0;
        if (mirrored != ccw) {
            glFrontFace(mirrored ? GL_CCW : GL_CW);
            ccw = mirrored;
        }
        if (d.mesh != boundMesh) {
            glBindVertexArray(d.mesh->vao);
            boundMesh = d.mesh;
        }
        if (d.mesh->chunks.size() <= 1) {
            drawTriangles(d.mesh->count, 0);
            continue;
        }
        // A large mesh: only its chunks in the view, consecutive ones in one draw.
        float grow = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        if (cullFacesOnCpu_ && facingFrom_ && !d.mesh->faces.empty()) {
            drawFacing(*d.mesh, model, t.position(), r, s, eye, grow);
            boundMesh = nullptr;
            continue;
        }
        std::uint32_t runFirst = 0, runCount = 0;
        auto drawRun = [&] {
            if (runCount) {
                drawTriangles(GLsizei(runCount), std::uintptr_t(runFirst));
            }
            runCount = 0;
        };
        for (const MeshChunk& c : d.mesh->chunks) {
            if (!sphereInView(model.transformPoint(c.centre), c.radius * grow)) {
                drawRun();
                continue;
            }
            if (runCount && runFirst + runCount != c.firstIndex) drawRun();
            if (!runCount) runFirst = c.firstIndex;
            runCount += c.indexCount;
        }
        drawRun();
    }
    if (ccw) glFrontFace(GL_CW);
}

void GlRenderer::drawFacing(const GpuMesh& mesh, const Mat4& model, Vec3 position, Quat rotation, Vec3 scale,
                            Vec3 eye, float grow) {
    // Faces are tested in the mesh's own units: the eye and the view's sides are taken there.
    auto inv = [](float v) { return std::fabs(v) > 1e-8f ? 1.0f / v : 0.0f; };
    const Vec3 local = rotation.inverse() * (eye - position);
    const Vec3 e{local.x * inv(scale.x), local.y * inv(scale.y), local.z * inv(scale.z)};
    const Sides sides = sidesIn(model);
    facingIndices_.clear();
    for (const MeshChunk& c : mesh.chunks)
        if (sphereInView(model.transformPoint(c.centre), c.radius * grow))
            appendFacing(&mesh.faces[std::size_t(c.firstIndex / 3) * kFaceFloats], &mesh.indices[c.firstIndex],
                         c.indexCount / 3, e, sides);
    glBindVertexArray(mesh.facingVao);
    uploadStream(GL_ELEMENT_ARRAY_BUFFER, mesh.facingIbo, facingIndices_.data(), facingIndices_.size() * sizeof(std::uint32_t));
    if (!facingIndices_.empty()) drawTriangles(GLsizei(facingIndices_.size()), 0);
}

void GlRenderer::drawTriangles(GLsizei count, std::uintptr_t first) {
    ++stats_.drawCalls;
    stats_.triangles += count / 3;
    if (partTriangles_ <= 0) {
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, (const void*)(first * sizeof(std::uint32_t)));
        return;
    }
    // Cut at the part's end, hand the part over, go on with the rest.
    while (count >= 3) {
        const std::int64_t room = std::max<std::int64_t>(partTriangles_ - sinceHandOver_, 1);
        const GLsizei n = GLsizei(std::min<std::int64_t>(count / 3, room)) * 3;
        glDrawElements(GL_TRIANGLES, n, GL_UNSIGNED_INT, (const void*)(first * sizeof(std::uint32_t)));
        first += std::uintptr_t(n);
        count -= n;
        sinceHandOver_ += n / 3;
        if (sinceHandOver_ >= partTriangles_) handOver();
    }
}

void GlRenderer::handOver() {
    if (partTriangles_ <= 0 || sinceHandOver_ == 0) return;
    glFlush();
    sinceHandOver_ = 0;
}

void GlRenderer::drawCamera(World& world, Camera& cam, int x, int y, int w, int h, const SceneLight& light,
                            const RenderSettings& rs) {
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    float aspect = float(w) / float(h);
    switch (cam.clearFlags) {
    case ClearFlags::Skybox:
        glClear(GL_DEPTH_BUFFER_BIT);  // the sky itself goes in after the opaque meshes
        break;
    case ClearFlags::SolidColor:
        glClearColor(cam.background.r, cam.background.g, cam.background.b, cam.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case ClearFlags::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case ClearFlags::Nothing:
        break;
    }

    const Transform& ct = cam.transform();
    Vec3 eye = ct.position();
    float nearZ = std::max(cam.nearClip, 0.01f), farZ = std::max(cam.farClip, nearZ + 0.1f);
    Mat4 proj = cam.orthographic ? Mat4::orthographic(cam.orthographicSize, aspect, nearZ, farZ)
                                 : Mat4::perspective(clamp(cam.fieldOfView, 1, 179), aspect, nearZ, farZ);
    Mat4 viewProj = proj * Mat4::view(eye, ct.rotation());
    setFrustum(viewProj);
    facingFrom_ = !cam.orthographic;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our meshes wind clockwise seen from the front
    glDisable(GL_BLEND);

    // Gather what this camera sees. Small opaque meshes go into material batches (one draw per
    // texture, tint and winding), from a coarser copy when it looks the same at their size; the large
    // ones (terrain, big buildings) are drawn one by one after them, sorted by texture and mesh,
    // so most of what they hide is rejected by the depth test before it is shaded. Blended meshes
    // go last, back to front.
    opaque_.clear();
    blended_.clear();
    batched_.clear();
    occluders_.clear();
    const bool occlusion = occlusionCulling_ && cullFacesOnCpu_ && !cam.orthographic;
    std::uint32_t seq = 0;
    for (Component* comp : world.componentsOf<MeshRenderer>()) {
        auto* mr = static_cast<MeshRenderer*>(comp);
        if (!mr->isActiveAndEnabled() || mr->destroyed() || !mr->mesh) continue;
        if (!(cam.cullingMask & (1 << mr->object().layer()))) continue;
        // Batched meshes are gathered in view or not: the still ones are culled by their patch.
        const bool visible = mr->isVisibleFrom(cam);
        if (!visible && !(mr->mesh->indices.size() <= kBatchedIndices && !mr->transparent())) continue;
        GpuMesh* g = meshFor(mr->mesh);
        if (!g || (!visible && !g->batched)) continue;
        GLuint tex = mr->texture ? textureFor(mr->texture) : 0;
        if (tex == white_) tex = 0;  // a texture that cannot be used draws as none
        MeshDraw d{mr, g, tex, distance(mr->transform().position(), eye), seq++};
        d.visible = visible;
        if (rs.fog) {
            const Vec3 s = mr->transform().lossyScale();
            d.pixelFog = g->longestEdge * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) > kVertexFogEdge;
        }
        if (occlusion && visible && !mr->transparent() && !mr->mesh->occluders.empty()) {
            const Transform& t = mr->transform();
            const Mat4 model = Mat4::trs(t.position(), t.rotation(), t.lossyScale());
            for (const MeshData::OccluderBox& box : mr->mesh->occluders) occluders_.push_back({&box, model});
        }
        if (mr->transparent()) {
            blended_.push_back(d);
        } else if (g->batched) {
            if (!cam.orthographic && !g->levels.empty()) {
                // The coarsest level whose vertices moved at most a pixel, seen from the nearest
                // point of the mesh's bounds.
                Vec3 c;
                float r;
                mr->worldBounds(c, r);
                const Vec3 s = mr->transform().lossyScale();
                const float grow = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z), 1e-6f});
                const float allowed = allowedError(distance(c, eye) - r, cam.fieldOfView, h) / grow;
                for (int l = int(g->levelErrors.size()) - 1; l >= 0; --l)
                    if (g->levelErrors[std::size_t(l)] <= allowed) {
                        d.level = l;
                        break;
                    }
            }
            batched_.push_back(d);
        } else {
            opaque_.push_back(d);
        }
    }
    // What the boxes of solid in view hide (a cell every few pixels).
    occlusionOn_ = false;
    if (!occluders_.empty()) {
        const int cellsX = std::min(kOcclusionCellsAcross, (w + kOcclusionCell - 1) / kOcclusionCell);
        occlusion_.begin(viewProj, eye, nearZ, cellsX, std::max(1, (h * cellsX + w - 1) / w));
        for (const Occluder& o : occluders_) occlusion_.addBox(*o.box, o.model);
        occlusionOn_ = !occlusion_.empty();
    }
    std::sort(opaque_.begin(), opaque_.end(), [](const MeshDraw& a, const MeshDraw& b) {
        if (a.texture != b.texture) return a.texture < b.texture;  // untextured (0) first
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.seq < b.seq;
    });
    if (bigFillsFirst_) {
        if (cam.clearFlags == ClearFlags::Skybox) drawSky(cam, aspect, rs);
        drawMeshes(opaque_, viewProj, eye, light, rs);
        handOver();
        drawBatched(cam, batched_, viewProj, eye, light, rs);
    } else {
        drawBatched(cam, batched_, viewProj, eye, light, rs);
        drawMeshes(opaque_, viewProj, eye, light, rs);
        if (cam.clearFlags == ClearFlags::Skybox) drawSky(cam, aspect, rs);
    }

    if (!blended_.empty()) {
        std::sort(blended_.begin(), blended_.end(), [](const MeshDraw& a, const MeshDraw& b) {
            return a.distance != b.distance ? a.distance > b.distance : a.seq < b.seq;
        });
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawMeshes(blended_, viewProj, eye, light, rs);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    drawParticles(world, cam, viewProj, rs);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::drawParticles(World& world, const Camera& cam, const Mat4& viewProj, const RenderSettings& rs) {
    std::vector<ParticleSystem*>& systems = particleSystems_;
    systems.clear();
    for (Component* c : world.componentsOf<ParticleSystem>())
        if (auto* p = static_cast<ParticleSystem*>(c);
            p->isActiveAndEnabled() && !p->destroyed() && !p->particles().empty() &&
            (cam.cullingMask & (1 << p->object().layer())))
            systems.push_back(p);
    if (systems.empty()) return;
    const Transform& ct = cam.transform();
    Vec3 right = ct.right(), up = ct.up(), eye = ct.position();
    glUseProgram(spriteProgram_);
    glUniformMatrix4fv(loc(spriteProgram_, "uViewProj"), 1, GL_FALSE, viewProj.m);
    set3(spriteProgram_, "uCamPos", eye);
    glUniform3f(loc(spriteProgram_, "uFog"), rs.fogStart, rs.fogEnd, rs.fog ? 1.0f : 0.0f);
    glUniform1i(loc(spriteProgram_, "uTex"), 0);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    // Every system's sprites go into one buffer, uploaded once; each system is then one draw.
    spriteVerts_.clear();
    spriteBatches_.clear();
    for (ParticleSystem* ps : systems) {
        GLint first = GLint(spriteVerts_.size() / 9);
        for (const Particle& p : ps->particles()) {
            float s = ps->sizeOf(p) * 0.5f;
            Color c = ps->colorOf(p);
            Vec3 r = right * s, u = up * s;
            Vec3 q[4] = {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u};
            Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
            for (int k : {0, 1, 2, 0, 2, 3})
                spriteVerts_.insert(spriteVerts_.end(), {q[k].x, q[k].y, q[k].z, c.r, c.g, c.b, c.a, uv[k].x, uv[k].y});
        }
        GLuint tex = ps->texture ? textureFor(ps->texture) : dot_;
        spriteBatches_.push_back({tex, first, GLsizei(spriteVerts_.size() / 9) - first, ps->additive, false});
    }
    uploadStream(GL_ARRAY_BUFFER, spriteVbo_, spriteVerts_.data(), spriteVerts_.size() * sizeof(float));
    for (const Batch& b : spriteBatches_) {
        glBlendFunc(GL_SRC_ALPHA, b.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// ---- offscreen ------------------------------------------------------------------------------

bool GlRenderer::offscreenTarget(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    if (fbo_ && fboW_ == w && fboH_ == h) return true;
    if (fbo_) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &colorRb_);
        glDeleteRenderbuffers(1, &depthRb_);
    }
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colorRb_);
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    fboW_ = w;
    fboH_ = h;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::error("offscreen framebuffer is incomplete");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo_);
        fbo_ = 0;
        return false;
    }
    return true;
}

bool GlRenderer::drawAndFinish(int w, int h, const std::function<void(GLuint)>& draw) {
    if (!offscreenTarget(w, h)) return false;
    draw(fbo_);
    glFinish();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

bool GlRenderer::readBack(int w, int h, std::vector<std::uint8_t>& rgba, const std::function<void(GLuint)>& draw) {
    if (!offscreenTarget(w, h)) return false;
    draw(fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    const std::size_t row = std::size_t(w) * 4;
    rgba.resize(row * std::size_t(h));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads bottom-up; images go top-down: swap the rows in place.
    readRow_.resize(row);
    for (int y = 0; y < h / 2; ++y) {
        std::uint8_t* a = &rgba[std::size_t(y) * row];
        std::uint8_t* b = &rgba[std::size_t(h - 1 - y) * row];
        std::memcpy(readRow_.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, readRow_.data(), row);
    }
    return true;
}

}  // namespace eng::render
