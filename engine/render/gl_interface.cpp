// The interface in few draws: small images share one atlas texture with a white slot for plain
// quads, text its glyph atlas, and an item joins an earlier draw of its texture when nothing drawn
// since overlaps it, so a heads-up display of icons, bars and counters is two or three draws
// rather than one per image (each costs a software rasterizer a state change and a pass).
#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/font.h"
#include "engine/render/gl_shaders.h"

namespace eng::render {

void GlRenderer::drawInterface(int w, int h, float sx, float sy) {
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (GLuint p : {uiProgram_, uiFillProgram_}) {
        glUseProgram(p);
        glUniform2f(loc(p, "uScreen"), float(w), float(h));
        glUniform1i(loc(p, "uTex"), 0);
    }
    glActiveTexture(GL_TEXTURE0);
    uiRunCount_ = 0;
    drawList(render::canvasDrawList(), sx, sy);
    drawList(render::guiDrawList(), sx, sy);
    flushUi();
    glDisable(GL_BLEND);
}

void GlRenderer::drawList(const render::DrawList& list, float sx, float sy) {
    // Back to front, then in the order given; the items' addresses break the last ties, so the
    // sort needs no buffer (and the list of pointers keeps its room from frame to frame).
    std::vector<const render::DrawItem*>& items = uiItems_;
    items.clear();
    for (const render::DrawItem& it : list.items) items.push_back(&it);
    std::sort(items.begin(), items.end(), [](const render::DrawItem* a, const render::DrawItem* b) {
        if (a->depth != b->depth) return a->depth > b->depth;
        if (a->order != b->order) return a->order < b->order;
        return a < b;
    });
    for (const render::DrawItem* it : items) {
        if (it->kind == render::DrawItem::Kind::Text) addText(*it, sx, sy);
        else addQuad(*it, sx, sy);
    }
}

void GlRenderer::uploadStream(GLenum target, GLuint buffer, const void* data, std::size_t bytes) {
    // Orphan the old storage first: a software rasterizer that may still be reading the buffer
    // for an earlier draw would otherwise make us wait until it has finished.
    glBindBuffer(target, buffer);
    glBufferData(target, GLsizeiptr(bytes), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}

GlRenderer::UiRun& GlRenderer::uiRunFor(GLuint texture, bool fill, const UiRect& r) {
    // Back through the runs, a few at most: the latest of this texture joins, unless a run on the
    // way holds something under the new item (drawn before it, it must stay under it).
    constexpr std::size_t kLookBack = 8;
    for (std::size_t i = uiRunCount_; i-- > 0 && uiRunCount_ - i <= kLookBack;) {
        UiRun& run = uiRuns_[i];
        if (run.texture == texture && run.fill == fill) return run;
        const bool under = std::any_of(run.rects.begin(), run.rects.end(), [&](const UiRect& o) {
            return o.x0 < r.x1 && r.x0 < o.x1 && o.y0 < r.y1 && r.y0 < o.y1;
        });
        if (under) break;
    }
    if (uiRunCount_ == uiRuns_.size()) uiRuns_.emplace_back();
    UiRun& run = uiRuns_[uiRunCount_++];
    run.texture = texture;
    run.fill = fill;
    run.verts.clear();
    run.rects.clear();
    return run;
}

void GlRenderer::flushUi() {
    // Every run's vertices in one upload, then one draw per run.
    if (uiRunCount_ == 0) return;
    uiVerts_.clear();
    for (std::size_t i = 0; i < uiRunCount_; ++i) uiVerts_.insert(uiVerts_.end(), uiRuns_[i].verts.begin(), uiRuns_[i].verts.end());
    glBindVertexArray(uiVao_);
    uploadStream(GL_ARRAY_BUFFER, uiVbo_, uiVerts_.data(), uiVerts_.size() * sizeof(UiVertex));
    GLuint program = 0;
    GLint first = 0;
    for (std::size_t i = 0; i < uiRunCount_; ++i) {
        const UiRun& run = uiRuns_[i];
        const GLuint want = run.fill ? uiFillProgram_ : uiProgram_;
        if (want != program) glUseProgram(program = want);
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, first, GLsizei(run.verts.size()));
        ++stats_.interfaceDraws;
        first += GLint(run.verts.size());
    }
    glBindVertexArray(0);
    uiRunCount_ = 0;
}

void GlRenderer::resetUiImages() {
    glBindTexture(GL_TEXTURE_2D, uiImages_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int l = 0; l < kUiAtlasLevels; ++l)
        glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, kUiAtlasSize >> l, kUiAtlasSize >> l, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kUiAtlasLevels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    minify_ == Minify::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                    : minify_ == Minify::NearestLevel ? GL_LINEAR_MIPMAP_NEAREST
                                                      : GL_LINEAR);
    uiSlots_.clear();
    uiShelfX_ = uiShelfY_ = uiShelfH_ = 0;
    // Plain quads sample the middle of a white slot.
    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    AtlasSlot slot;
    placeInUiImages(white.data(), 4, 4, slot);
    whiteU_ = (slot.u0 + slot.u1) * 0.5f;
    whiteV_ = (slot.v0 + slot.v1) * 0.5f;
}

bool GlRenderer::placeInUiImages(const std::uint8_t* rgba, int w, int h, AtlasSlot& slot) {
    // A slot a multiple of 8 pixels on a side, so each level down to 1/8 holds it whole; the
    // image in its middle and its border pixels repeated out to the slot's edge.
    constexpr int kAlign = 1 << (kUiAtlasLevels - 1), b = kUiAtlasBorder;
    const int sw = (w + 2 * b + kAlign - 1) / kAlign * kAlign, sh = (h + 2 * b + kAlign - 1) / kAlign * kAlign;
    if (uiShelfX_ + sw > kUiAtlasSize) {
        uiShelfX_ = 0;
        uiShelfY_ += uiShelfH_;
        uiShelfH_ = 0;
    }
    if (sw > kUiAtlasSize || uiShelfY_ + sh > kUiAtlasSize) return false;
    const int x = uiShelfX_, y = uiShelfY_;
    uiShelfX_ += sw;
    uiShelfH_ = std::max(uiShelfH_, sh);
    std::vector<std::uint8_t>& level = uiSlotPixels_;
    level.resize(std::size_t(sw) * std::size_t(sh) * 4);
    for (int py = 0; py < sh; ++py)
        for (int px = 0; px < sw; ++px) {
            const int ix = std::clamp(px - b, 0, w - 1), iy = std::clamp(py - b, 0, h - 1);
            std::memcpy(&level[(std::size_t(py) * std::size_t(sw) + std::size_t(px)) * 4],
                        &rgba[(std::size_t(iy) * std::size_t(w) + std::size_t(ix)) * 4], 4);
        }
    glBindTexture(GL_TEXTURE_2D, uiImages_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int lw = sw, lh = sh;
    for (int l = 0; l < kUiAtlasLevels; ++l) {
        glTexSubImage2D(GL_TEXTURE_2D, l, x >> l, y >> l, lw, lh, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        if (l + 1 == kUiAtlasLevels) break;
        // The next level: each pixel the mean of four (as the driver would make it).
        const int nw = lw / 2, nh = lh / 2;
        for (int py = 0; py < nh; ++py)
            for (int px = 0; px < nw; ++px)
                for (int c = 0; c < 4; ++c) {
                    auto at = [&](int xx, int yy) { return int(level[(std::size_t(yy) * std::size_t(lw) + std::size_t(xx)) * 4 + std::size_t(c)]); };
                    level[(std::size_t(py) * std::size_t(nw) + std::size_t(px)) * 4 + std::size_t(c)] =
                        std::uint8_t((at(2 * px, 2 * py) + at(2 * px + 1, 2 * py) + at(2 * px, 2 * py + 1) + at(2 * px + 1, 2 * py + 1) + 2) / 4);
                }
        lw = nw;
        lh = nh;
    }
    const float inv = 1.0f / float(kUiAtlasSize);
    slot.u0 = float(x + b) * inv;
    slot.v0 = float(y + b) * inv;
    slot.u1 = float(x + b + w) * inv;
    slot.v1 = float(y + b + h) * inv;
    return true;
}

const GlRenderer::AtlasSlot* GlRenderer::uiSlot(const TextureRef& t) {
    if (!t || t->width <= 0 || t->height <= 0 || t->width > kUiAtlasMaxImage || t->height > kUiAtlasMaxImage ||
        t->rgba.size() < std::size_t(t->width) * std::size_t(t->height) * 4)
        return nullptr;
    if (auto it = uiSlots_.find(t.get()); it != uiSlots_.end()) return &it->second;
    AtlasSlot slot;
    if (!placeInUiImages(t->rgba.data(), t->width, t->height, slot)) {
        // Full: what is queued is drawn from the atlas as it is, then it starts over.
        flushUi();
        resetUiImages();
        if (!placeInUiImages(t->rgba.data(), t->width, t->height, slot)) return nullptr;
    }
    slot.ref = t;
    return &(uiSlots_[t.get()] = std::move(slot));
}

void GlRenderer::addQuad(const render::DrawItem& it, float sx, float sy) {
    if (it.width == 0 || it.height == 0 || it.color.a <= 0) return;
    // The image's place: the white slot, its own slot in the atlas (its whole or part of it), or
    // its own texture (a large one, or one read past its edges).
    GLuint tex = uiImages_;
    float u0 = whiteU_, v0 = whiteV_, du = 0, dv = 0;
    auto within = [](Vec2 uv) { return uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1; };
    const bool inside = within(it.uvMin) && within(it.uvMax);
    if (it.texture) {
        const AtlasSlot* slot = inside ? uiSlot(it.texture) : nullptr;
        if (slot) {
            u0 = slot->u0, v0 = slot->v0, du = slot->u1 - slot->u0, dv = slot->v1 - slot->v0;
        } else {
            tex = textureFor(it.texture);
            u0 = v0 = 0, du = dv = 1;
        }
    }
    const bool fill = it.fill < 0.9999f;
    float x0 = it.x, y0 = it.y, x1 = it.x + it.width, y1 = it.y + it.height;
    Vec2 corner[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};  // top-left, clockwise on screen
    Vec2 uv[4] = {{it.uvMin.x, it.uvMin.y}, {it.uvMax.x, it.uvMin.y}, {it.uvMax.x, it.uvMax.y}, {it.uvMin.x, it.uvMax.y}};
    Vec2 local[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    float c = std::cos(it.rotation * kDeg2Rad), s = std::sin(it.rotation * kDeg2Rad);
    UiVertex v[4];
    UiRect rect{1e30f, 1e30f, -1e30f, -1e30f};
    for (int k = 0; k < 4; ++k) {
        Vec2 p = corner[k];
        if (it.rotation != 0) {
            Vec2 d = p - it.pivot;  // y down, so this turns clockwise on screen
            p = it.pivot + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
        }
        v[k] = {p.x * sx, p.y * sy, u0 + uv[k].x * du, v0 + uv[k].y * dv, it.color.r, it.color.g, it.color.b, it.color.a,
                local[k].x, local[k].y, it.fill, float(it.fillMethod), float(it.fillOrigin), 0};
        rect = {std::min(rect.x0, v[k].x), std::min(rect.y0, v[k].y), std::max(rect.x1, v[k].x), std::max(rect.y1, v[k].y)};
    }
    UiRun& run = uiRunFor(tex, fill, rect);
    for (int k : {0, 1, 2, 0, 2, 3}) run.verts.push_back(v[k]);
    run.rects.push_back(rect);
}

void GlRenderer::addText(const render::DrawItem& it, float sx, float sy) {
    if (it.text.empty() || it.color.a <= 0) return;
    Fonts& fonts = Fonts::instance();
    if (!fonts.ensureLoaded()) return;
    // Lay out in draw-list pixels, rasterize at the size the screen shows.
    float scale = std::min(sx, sy);
    int px = std::max(1, int(std::lround(it.fontSize * scale)));
    float size = float(px) / scale;
    // One line as it stands (most labels and counters) needs no copy; wrapping makes the lines.
    const bool oneLine = !it.wrap && it.text.find('\n') == std::string::npos;
    if (!oneLine) uiLines_ = wrapText(it.text, size, it.wrap ? it.width : 0);
    const std::size_t lineCount = oneLine ? 1 : uiLines_.size();
    auto lineAt = [&](std::size_t li) { return oneLine ? std::string_view(it.text) : std::string_view(uiLines_[li]); };
    // Every glyph in the atlas first: a full atlas starts over (drawing what was queued), and
    // this text's quads must all come from the atlas they are drawn with.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::uint64_t resets = atlasResets_;
        for (std::size_t li = 0; li < lineCount; ++li) {
            const std::string_view line = lineAt(li);
            for (std::size_t i = 0; i < line.size();) glyph(nextCodepoint(line, i), px);
        }
        if (resets == atlasResets_) break;
    }
    float lineH = fonts.lineHeight(size);
    float top = it.y;
    if (it.verticalCenter) top = it.y + (it.height - lineH * float(lineCount)) * 0.5f;
    float ascent = fonts.ascent(size);
    uiTextVerts_.clear();
    UiRect rect{1e30f, 1e30f, -1e30f, -1e30f};
    for (std::size_t li = 0; li < lineCount; ++li) {
        const std::string_view line = lineAt(li);
        float lw = fonts.measure(line, size);
        float x = it.x;
        if (it.align == render::TextAlign::Center) x = it.x + (it.width - lw) * 0.5f;
        else if (it.align == render::TextAlign::Right) x = it.x + it.width - lw;
        // Pen in screen pixels, snapped so glyphs stay crisp.
        float penX = std::round(x * sx);
        float baseY = std::round((top + ascent + lineH * float(li)) * sy);
        for (std::size_t i = 0; i < line.size();) {
            const Glyph* g = glyph(nextCodepoint(line, i), px);
            if (!g) continue;
            if (g->w > 0 && g->h > 0) {
                float gx0 = penX + float(g->ox), gy0 = baseY + float(g->oy);
                float gx1 = gx0 + float(g->w), gy1 = gy0 + float(g->h);
                UiVertex v[4] = {
                    {gx0, gy0, g->u0, g->v0, it.color.r, it.color.g, it.color.b, it.color.a, 0, 1, 1, 0, 0, 1},
                    {gx1, gy0, g->u1, g->v0, it.color.r, it.color.g, it.color.b, it.color.a, 1, 1, 1, 0, 0, 1},
                    {gx1, gy1, g->u1, g->v1, it.color.r, it.color.g, it.color.b, it.color.a, 1, 0, 1, 0, 0, 1},
                    {gx0, gy1, g->u0, g->v1, it.color.r, it.color.g, it.color.b, it.color.a, 0, 0, 1, 0, 0, 1}};
                for (int k : {0, 1, 2, 0, 2, 3}) uiTextVerts_.push_back(v[k]);
                rect = {std::min(rect.x0, gx0), std::min(rect.y0, gy0), std::max(rect.x1, gx1), std::max(rect.y1, gy1)};
            }
            penX += g->advance * scale;
        }
    }
    if (uiTextVerts_.empty()) return;
    UiRun& run = uiRunFor(atlas_, false, rect);
    run.verts.insert(run.verts.end(), uiTextVerts_.begin(), uiTextVerts_.end());
    run.rects.push_back(rect);
}

}  // namespace eng::render
