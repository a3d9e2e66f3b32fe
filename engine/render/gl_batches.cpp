// Material batches: small opaque meshes moved into the world on the CPU and drawn one draw per
// material (texture, tint, winding, fog) and patch of ground in view.
//
// Most of a mission stands still (buildings, walls, props, a soldier at his post), so each
// camera keeps a still batch: the meshes whose pose, tint and detail level are what they were
// the frame before live in buffers of their own, uploaded once and redrawn as they are until
// one of them moves, changes or goes, or another joins. Their runs are grouped by patch of
// ground, and a patch outside the view is skipped. Only the moving meshes are moved into the
// world and sent again every frame.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/mesh_renderer.h"

namespace eng::render {

namespace {
// The side of a patch of ground: a town block or two, so a view across a town skips the blocks
// behind the eye and beside the view while each draw still holds many meshes.
constexpr float kPatch = 32.0f;

std::int64_t patchOf(Vec3 p) {
    const auto i = std::int64_t(std::floor(p.x / kPatch)), k = std::int64_t(std::floor(p.z / kPatch));
    return (i << 32) ^ (k & 0xffffffff);
}

bool mirroredOf(const MeshRenderer& r) {
    const Vec3 s = r.transform().lossyScale();
    return s.x * s.y * s.z < 0;
}

bool colourLess(const Color& c, const Color& o) {
    if (c.r != o.r) return c.r < o.r;
    if (c.g != o.g) return c.g < o.g;
    if (c.b != o.b) return c.b < o.b;
    return c.a < o.a;
}
}  // namespace

void GlRenderer::makeBatchBuffers(BatchBuffers& b) {
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ibo);
    glGenBuffers(1, &b.facingIbo);
    // Two vertex arrays on the same vertices: all the indices, or this frame's faces turned to the eye.
    b.vao = meshVertexArray(b.vbo, b.ibo);
    b.facingVao = meshVertexArray(b.vbo, b.facingIbo);
    glBindVertexArray(0);
}

GlRenderer::StillBatch& GlRenderer::stillBatchFor(const Camera& cam) {
    constexpr std::size_t kCameras = 4;
    for (StillBatch& s : stills_)
        if (s.camera == &cam) {
            // A camera that skipped frames starts over: what it saw then may have gone since, and
            // its names and addresses been given to other things.
            if (s.lastUsed + 1 < frame_) {
                s.seen.clear();
                s.members.clear();
                s.buffers.materials.clear();
                s.buffers.runs.clear();
            }
            s.lastUsed = frame_;
            return s;
        }
    if (stills_.size() < kCameras) {
        stills_.emplace_back();
        makeBatchBuffers(stills_.back().buffers);
    }
    StillBatch& s = *std::min_element(stills_.begin(), stills_.end(),
                                      [](const StillBatch& a, const StillBatch& b) { return a.lastUsed < b.lastUsed; });
    s.camera = &cam;
    s.lastUsed = frame_;
    s.seen.clear();
    s.members.clear();
    s.buffers.materials.clear();
    s.buffers.runs.clear();
    return s;
}

void GlRenderer::drawBatched(const Camera& cam, std::vector<MeshDraw>& draws, const Mat4& viewProj, Vec3 eye,
                             const SceneLight& light, const RenderSettings& rs) {
    StillBatch& still = stillBatchFor(cam);
    // Walk this frame's meshes and last frame's together, both in renderer order.
    const std::less<const void*> before;
    std::sort(draws.begin(), draws.end(), [&](const MeshDraw& a, const MeshDraw& b) { return before(a.renderer, b.renderer); });
    batchEntries_.clear();
    stillEntries_.clear();
    stillDraws_.clear();
    movingDraws_.clear();
    std::size_t j = 0;
    for (MeshDraw& d : draws) {
        const Transform& t = d.renderer->transform();
        const BatchEntry e{d.renderer,    d.mesh,        t.position(), t.lossyScale(), t.rotation(),
                           d.renderer->color, d.texture, d.level,      d.pixelFog};
        batchEntries_.push_back(e);
        while (j < still.seen.size() && before(still.seen[j].renderer, e.renderer)) ++j;
        if (j < still.seen.size() && still.seen[j] == e) {
            stillEntries_.push_back(e);
            stillDraws_.push_back(d);
        } else if (d.visible) {
            movingDraws_.push_back(d);
        }
    }
    std::swap(still.seen, batchEntries_);

    if (stillEntries_ != still.members) {
        std::swap(still.members, stillEntries_);
        for (MeshDraw& d : stillDraws_) {
            Vec3 c;
            float r;
            d.renderer->worldBounds(c, r);
            d.cell = patchOf(c);
        }
        fillBatch(stillDraws_, still.buffers, true, GL_STATIC_DRAW);
    }
    if (!movingDraws_.empty()) fillBatch(movingDraws_, moving_, false, GL_STREAM_DRAW);
    else moving_.materials.clear();
    drawBatchBuffers(still.buffers, true, viewProj, eye, light, rs);
    drawBatchBuffers(moving_, false, viewProj, eye, light, rs);
}

void GlRenderer::fillBatch(std::vector<MeshDraw>& draws, BatchBuffers& into, bool byCell, GLenum usage) {
    auto meshAt = [](const MeshDraw& d) -> const CpuMesh& {
        return d.level < 0 ? d.mesh->near : d.mesh->levels[std::size_t(d.level)];
    };
    std::sort(draws.begin(), draws.end(), [&](const MeshDraw& a, const MeshDraw& b) {
        if (a.texture != b.texture) return a.texture < b.texture;
        const Color &ca = a.renderer->color, &cb = b.renderer->color;
        if (colourLess(ca, cb)) return true;
        if (colourLess(cb, ca)) return false;
        const bool ma = mirroredOf(*a.renderer), mb = mirroredOf(*b.renderer);
        if (ma != mb) return mb;
        const bool fa = meshAt(a).flatFaces, fb = meshAt(b).flatFaces;
        if (fa != fb) return fb;
        if (a.pixelFog != b.pixelFog) return b.pixelFog;
        if (a.cell != b.cell) return a.cell < b.cell;
        return a.seq < b.seq;
    });

    // Every mesh moved into the world on the CPU, into one buffer.
    constexpr int kF = MeshLayout::kFloatsPerVertex;
    batchVerts_.clear();
    batchIndices_.clear();
    into.materials.clear();
    into.runs.clear();
    into.pieces.clear();
    std::int64_t runCell = 0;
    Vec3 lo, hi;  // the run's bounds
    auto closeRun = [&] {
        if (into.runs.empty()) return;
        BatchRun& run = into.runs.back();
        run.centre = (lo + hi) * 0.5f;
        run.radius = byCell ? (hi - lo).length() * 0.5f : 1e30f;
    };
    for (const MeshDraw& d : draws) {
        const CpuMesh& m = meshAt(d);
        const Transform& t = d.renderer->transform();
        const Vec3 s = t.lossyScale();
        const Quat r = t.rotation();
        const Mat4 model = Mat4::trs(t.position(), r, s);
        auto inv = [](float v) { return std::fabs(v) > 1e-8f ? 1.0f / v : 0.0f; };
        const Vec3 nx = r * Vec3{inv(s.x), 0, 0}, ny = r * Vec3{0, inv(s.y), 0}, nz = r * Vec3{0, 0, inv(s.z)};
        const bool mirrored = s.x * s.y * s.z < 0;
        const Color& tint = d.renderer->color;
        MaterialBatch* b = into.materials.empty() ? nullptr : &into.materials.back();
        const bool newMaterial = !b || b->texture != d.texture || b->mirrored != mirrored || b->flatFaces != m.flatFaces ||
                                 b->pixelFog != d.pixelFog || !(b->tint == tint);
        if (newMaterial) {
            into.materials.push_back({d.texture, tint, mirrored, d.pixelFog, m.flatFaces, int(into.runs.size()), 0});
            b = &into.materials.back();
        }
        Vec3 c;
        float rad;
        d.renderer->worldBounds(c, rad);
        const Vec3 ext{rad, rad, rad};
        if (newMaterial || d.cell != runCell) {
            closeRun();
            into.runs.push_back({GLsizei(batchIndices_.size()), 0, {}, 0, 0, 0, int(into.pieces.size())});
            ++b->runCount;
            runCell = d.cell;
            lo = c - ext;
            hi = c + ext;
        } else {
            lo = {std::min(lo.x, c.x - rad), std::min(lo.y, c.y - rad), std::min(lo.z, c.z - rad)};
            hi = {std::max(hi.x, c.x + rad), std::max(hi.y, c.y + rad), std::max(hi.z, c.z + rad)};
        }
        BatchRun& run = into.runs.back();
        const std::uint32_t base = std::uint32_t(batchVerts_.size() / kF);
        const std::size_t at = batchVerts_.size();
        batchVerts_.resize(at + m.vertices.size());
        float* out = &batchVerts_[at];
        BatchPiece piece{GLsizei(batchIndices_.size()), GLsizei(m.indices.size()), Vec3::one() * 1e30f, Vec3::one() * -1e30f};
        for (std::size_t i = 0; i < m.vertices.size(); i += kF, out += kF) {
            const float* v = &m.vertices[i];
            const Vec3 p = model.transformPoint({v[0], v[1], v[2]});
            const Vec3 n = (nx * v[3] + ny * v[4] + nz * v[5]).normalized();
            out[0] = p.x, out[1] = p.y, out[2] = p.z;
            out[3] = n.x, out[4] = n.y, out[5] = n.z;
            for (int k = 6; k < kF; ++k) out[k] = v[k];
            piece.lo = {std::min(piece.lo.x, p.x), std::min(piece.lo.y, p.y), std::min(piece.lo.z, p.z)};
            piece.hi = {std::max(piece.hi.x, p.x), std::max(piece.hi.y, p.y), std::max(piece.hi.z, p.z)};
        }
        if (cullFacesOnCpu_) into.pieces.push_back(piece);
        for (std::uint32_t i : m.indices) batchIndices_.push_back(base + i);
        run.count += GLsizei(m.indices.size());
        ++run.meshes;
        run.coarse += d.level >= 0;
    }
    closeRun();

    into.indices.clear();
    into.planes.clear();
    if (cullFacesOnCpu_) {
        into.indices = batchIndices_;
        into.planes.resize(batchIndices_.size() / 3 * kFaceFloats);
        for (const MaterialBatch& m : into.materials)
            for (int r = m.firstRun; r < m.firstRun + m.runCount; ++r) {
                const BatchRun& run = into.runs[std::size_t(r)];
                for (GLsizei i = run.firstIndex; i + 2 < run.firstIndex + run.count; i += 3)
                    writeFace(batchVerts_, &batchIndices_[std::size_t(i)], m.mirrored ? -1.0f : 1.0f,
                              &into.planes[std::size_t(i / 3) * kFaceFloats]);
            }
    }

    glBindVertexArray(into.vao);
    if (usage == GL_STREAM_DRAW) {
        uploadStream(GL_ARRAY_BUFFER, into.vbo, batchVerts_.data(), batchVerts_.size() * sizeof(float));
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, into.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batchVerts_.size() * sizeof(float)), batchVerts_.data(), usage);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, into.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(batchIndices_.size() * sizeof(std::uint32_t)),
                 batchIndices_.data(), usage);
    glBindVertexArray(0);
}

void GlRenderer::writeFace(const std::vector<float>& vertices, const std::uint32_t* tri, float sign, float* out) {
    auto at = [&](int k) {
        const float* v = &vertices[std::size_t(tri[k]) * MeshLayout::kFloatsPerVertex];
        return Vec3{v[0], v[1], v[2]};
    };
    const Vec3 a = at(0), b = at(1), c = at(2), n = cross(b - a, c - a) * sign, mid = (a + b + c) / 3.0f;
    out[0] = n.x, out[1] = n.y, out[2] = n.z, out[3] = -dot(n, a);
    out[4] = mid.x, out[5] = mid.y, out[6] = mid.z;
    out[7] = std::sqrt(std::max({(a - mid).sqrLength(), (b - mid).sqrLength(), (c - mid).sqrLength()}));
}

GlRenderer::Sides GlRenderer::sidesIn(const Mat4& model) const {
    Sides sides{};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& p = frustum_[i];
        auto& q = sides[i];
        for (int c = 0; c < 4; ++c)
            q[std::size_t(c)] = p[0] * model.m[c * 4] + p[1] * model.m[c * 4 + 1] + p[2] * model.m[c * 4 + 2] + p[3] * model.m[c * 4 + 3];
        q[4] = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    }
    return sides;
}

void GlRenderer::appendFacing(const float* f, const std::uint32_t* idx, std::size_t count, Vec3 eye, const Sides& sides) {
    for (std::size_t t = 0; t < count; ++t, f += kFaceFloats, idx += 3) {
        // A sphere is outside a side when even its nearest point is.
        bool keep = f[0] * eye.x + f[1] * eye.y + f[2] * eye.z + f[3] > 0;
        for (std::size_t i = 0; i < 4 && keep; ++i) {
            const auto& q = sides[i];
            keep = q[0] * f[4] + q[1] * f[5] + q[2] * f[6] + q[3] >= -f[7] * q[4];
        }
        if (keep) facingIndices_.insert(facingIndices_.end(), idx, idx + 3);
        else ++stats_.facesLeftOut;
    }
}

void GlRenderer::drawBatchBuffers(const BatchBuffers& bb, bool cullRuns, const Mat4& viewProj, Vec3 eye,
                                  const SceneLight& light, const RenderSettings& rs) {
    if (bb.materials.empty()) return;
    // With faces culled on the CPU, this frame's faces turned to the eye in the runs in view,
    // material after material, into the buffer of facing indices.
    const bool facingOnly = cullFacesOnCpu_ && facingFrom_ && !bb.planes.empty();
    if (facingOnly) {
        facingIndices_.clear();
        facingCounts_.clear();
        const Sides sides = sidesIn(Mat4{});  // batches are in the world already
        for (const MaterialBatch& b : bb.materials) {
            const std::size_t before = facingIndices_.size();
            for (int i = b.firstRun; i < b.firstRun + b.runCount; ++i) {
                const BatchRun& run = bb.runs[std::size_t(i)];
                if (cullRuns && !sphereInView(run.centre, run.radius)) continue;
                stats_.batchedMeshes += run.meshes;
                stats_.coarseMeshes += run.coarse;
                if (!occlusionOn_) {
                    appendFacing(&bb.planes[std::size_t(run.firstIndex / 3) * kFaceFloats],
                                 &bb.indices[std::size_t(run.firstIndex)], std::size_t(run.count / 3), eye, sides);
                    continue;
                }
                // Mesh by mesh, leaving out those wholly behind the boxes of solid in view.
                for (int k = run.firstPiece; k < run.firstPiece + run.meshes; ++k) {
                    const BatchPiece& piece = bb.pieces[std::size_t(k)];
                    if (occlusion_.hidden(piece.lo, piece.hi)) {
                        ++stats_.meshesHidden;
                        continue;
                    }
                    appendFacing(&bb.planes[std::size_t(piece.firstIndex / 3) * kFaceFloats],
                                 &bb.indices[std::size_t(piece.firstIndex)], std::size_t(piece.count / 3), eye, sides);
                }
            }
            facingCounts_.push_back(GLsizei(facingIndices_.size() - before));
        }
        glBindVertexArray(bb.facingVao);
        uploadStream(GL_ELEMENT_ARRAY_BUFFER, bb.facingIbo, facingIndices_.data(), facingIndices_.size() * sizeof(std::uint32_t));
    } else {
        glBindVertexArray(bb.vao);
    }
    glActiveTexture(GL_TEXTURE0);
    const MeshProgram* prog = nullptr;
    bool ccw = false;
    GLsizei facingFirst = 0;
    for (std::size_t m = 0; m < bb.materials.size(); ++m) {
        const MaterialBatch& b = bb.materials[m];
        bool ready = false;  // the material's state is set on its first run in view
        GLsizei first = 0, count = 0;
        auto draw = [&] {
            if (!count) return;
            if (!ready) {
                const MeshProgram* want = &meshProgram(b.texture != 0, b.pixelFog, true, b.flatFaces);
                if (want != prog) {
                    prog = want;
                    setCameraUniforms(*prog, viewProj, eye, light, rs);
                }
                if (b.texture) glBindTexture(GL_TEXTURE_2D, b.texture);
                glUniform4f(prog->tint, b.tint.r, b.tint.g, b.tint.b, b.tint.a);
                if (b.mirrored != ccw) {
                    glFrontFace(b.mirrored ? GL_CCW : GL_CW);
                    ccw = b.mirrored;
                }
                ready = true;
            }
            drawTriangles(count, std::uintptr_t(first));
            count = 0;
        };
        if (facingOnly) {
            first = facingFirst;
            count = facingCounts_[m];
            facingFirst += count;
            draw();
            continue;
        }
        // The runs in view; neighbours in the buffer go in one draw.
        for (int i = b.firstRun; i < b.firstRun + b.runCount; ++i) {
            const BatchRun& run = bb.runs[std::size_t(i)];
            if (cullRuns && !sphereInView(run.centre, run.radius)) {
                draw();
                continue;
            }
            if (count && first + count != run.firstIndex) draw();
            if (!count) first = run.firstIndex;
            count += run.count;
            stats_.batchedMeshes += run.meshes;
            stats_.coarseMeshes += run.coarse;
        }
        draw();
    }
    if (ccw) glFrontFace(GL_CW);
    glBindVertexArray(0);
}

}  // namespace eng::render
