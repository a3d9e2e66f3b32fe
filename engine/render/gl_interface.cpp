#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <cmath>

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
    uiVerts_.clear();
    uiBatches_.clear();
    uiTexture_ = white_;
    uiFill_ = false;
    uiBatchStart_ = 0;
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

void GlRenderer::endUiBatch() {
    GLint end = GLint(uiVerts_.size());
    if (end > uiBatchStart_) uiBatches_.push_back({uiTexture_, uiBatchStart_, end - uiBatchStart_, false, uiFill_});
    uiBatchStart_ = end;
}

void GlRenderer::flushUi() {
    // The vertices gathered so far, in one upload, then one draw per run of the same texture.
    endUiBatch();
    if (uiBatches_.empty()) return;
    glBindVertexArray(uiVao_);
    uploadStream(GL_ARRAY_BUFFER, uiVbo_, uiVerts_.data(), uiVerts_.size() * sizeof(UiVertex));
    GLuint program = 0;
    for (const Batch& b : uiBatches_) {
        GLuint want = b.fill ? uiFillProgram_ : uiProgram_;
        if (want != program) glUseProgram(program = want);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    glBindVertexArray(0);
    uiVerts_.clear();
    uiBatches_.clear();
    uiBatchStart_ = 0;
}

void GlRenderer::addQuad(const render::DrawItem& it, float sx, float sy) {
    if (it.width == 0 || it.height == 0 || it.color.a <= 0) return;
    GLuint tex = it.texture ? textureFor(it.texture) : white_;
    bool fill = it.fill < 0.9999f;
    if (tex != uiTexture_ || fill != uiFill_) {
        endUiBatch();
        uiTexture_ = tex;
        uiFill_ = fill;
    }
    float x0 = it.x, y0 = it.y, x1 = it.x + it.width, y1 = it.y + it.height;
    Vec2 corner[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};  // top-left, clockwise on screen
    Vec2 uv[4] = {{it.uvMin.x, it.uvMin.y}, {it.uvMax.x, it.uvMin.y}, {it.uvMax.x, it.uvMax.y}, {it.uvMin.x, it.uvMax.y}};
    Vec2 local[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    float c = std::cos(it.rotation * kDeg2Rad), s = std::sin(it.rotation * kDeg2Rad);
    UiVertex v[4];
    for (int k = 0; k < 4; ++k) {
        Vec2 p = corner[k];
        if (it.rotation != 0) {
            Vec2 d = p - it.pivot;  // y down, so this turns clockwise on screen
            p = it.pivot + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
        }
        v[k] = {p.x * sx, p.y * sy, uv[k].x, uv[k].y, it.color.r, it.color.g, it.color.b, it.color.a,
                local[k].x, local[k].y, it.fill, float(it.fillMethod), float(it.fillOrigin), 0};
    }
    for (int k : {0, 1, 2, 0, 2, 3}) uiVerts_.push_back(v[k]);
}

void GlRenderer::addText(const render::DrawItem& it, float sx, float sy) {
    if (it.text.empty() || it.color.a <= 0) return;
    Fonts& fonts = Fonts::instance();
    if (!fonts.ensureLoaded()) return;
    if (uiTexture_ != atlas_ || uiFill_) {
        endUiBatch();
        uiTexture_ = atlas_;
        uiFill_ = false;
    }
    // Lay out in draw-list pixels, rasterize at the size the screen shows.
    float scale = std::min(sx, sy);
    int px = std::max(1, int(std::lround(it.fontSize * scale)));
    float size = float(px) / scale;
    // One line as it stands (most labels and counters) needs no copy; wrapping makes the lines.
    const bool oneLine = !it.wrap && it.text.find('\n') == std::string::npos;
    if (!oneLine) uiLines_ = wrapText(it.text, size, it.wrap ? it.width : 0);
    const std::size_t lineCount = oneLine ? 1 : uiLines_.size();
    auto lineAt = [&](std::size_t li) { return oneLine ? std::string_view(it.text) : std::string_view(uiLines_[li]); };
    float lineH = fonts.lineHeight(size);
    float top = it.y;
    if (it.verticalCenter) top = it.y + (it.height - lineH * float(lineCount)) * 0.5f;
    float ascent = fonts.ascent(size);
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
            if (uiTexture_ != atlas_) uiTexture_ = atlas_;  // the atlas may have been reset and flushed
            if (g->w > 0 && g->h > 0) {
                float gx0 = penX + float(g->ox), gy0 = baseY + float(g->oy);
                float gx1 = gx0 + float(g->w), gy1 = gy0 + float(g->h);
                UiVertex v[4] = {
                    {gx0, gy0, g->u0, g->v0, it.color.r, it.color.g, it.color.b, it.color.a, 0, 1, 1, 0, 0, 1},
                    {gx1, gy0, g->u1, g->v0, it.color.r, it.color.g, it.color.b, it.color.a, 1, 1, 1, 0, 0, 1},
                    {gx1, gy1, g->u1, g->v1, it.color.r, it.color.g, it.color.b, it.color.a, 1, 0, 1, 0, 0, 1},
                    {gx0, gy1, g->u0, g->v1, it.color.r, it.color.g, it.color.b, it.color.a, 0, 0, 1, 0, 0, 1}};
                for (int k : {0, 1, 2, 0, 2, 3}) uiVerts_.push_back(v[k]);
            }
            penX += g->advance * scale;
        }
    }
}

}  // namespace eng::render
