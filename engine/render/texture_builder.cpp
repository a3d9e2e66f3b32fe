/*
 * Draws shapes into an array of float colours and converts the result to 8-bit texture data. Each
 * shape supplies a signed distance, negative inside, which becomes a coverage from 0 to 1 at every
 * pixel centre of its bounding box. All shapes and gradients end in plot, which clips to the
 * canvas and applies the current blend mode, so the order of drawing decides what lies on top.
 * Whole-canvas fill and noise write the pixels directly and ignore the blend mode.
 */
#include "engine/render/texture_builder.h"

#include <cmath>

namespace eng::tex {

// Sizes below 1 become 1, so the canvas has at least one pixel. The pixel array is sized from w_
// and h_, which must therefore stay declared before px_.
TextureCanvas::TextureCanvas(int width, int height, Color fill)
    : w_(std::max(1, width)), h_(std::max(1, height)), px_(std::size_t(w_) * std::size_t(h_), fill) {}

void TextureCanvas::fill(Color c) {
    for (auto& p : px_) p = c;
}

Color TextureCanvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return Color::clear();
    return px_[std::size_t(y) * w_ + x];
}

void TextureCanvas::plot(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0) return;
    Color& d = px_[std::size_t(y) * w_ + x];
    coverage = std::min(coverage, 1.0f);
    // Replace moves all four channels towards the new colour, alpha included, so a clear colour at
    // full coverage leaves a hole, where Over would change nothing.
    if (blend_ == Blend::Replace) {
        d = lerp(d, c, coverage);
        return;
    }
    // Colours are stored without alpha multiplied in, so the blended sum is divided by the
    // resulting alpha. White at half coverage on a clear pixel gives a = 0.5 and outA = 0.5, so
    // red is 0.5 / 0.5 = 1: still white, at half alpha, with no dark fringe.
    float a = c.a * coverage;
    float outA = a + d.a * (1 - a);
    // Both layers are practically transparent here, and the division below would be by almost
    // zero.
    if (outA <= 1e-6f) {
        d = Color::clear();
        return;
    }
    d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
    d.a = outA;
}

// Visits the pixels of a bounding box; coverage(px, py) of the pixel centre's signed distance.
template <class Coverage>
void TextureCanvas::shape(float x0, float y0, float x1, float y1, Color c, Coverage cov) {
    // The box grows by a pixel on each side to take in the soft edge, then is cut to the canvas so
    // that shapes lying partly outside cost no extra work.
    int ix0 = std::max(0, int(std::floor(x0 - 1))), iy0 = std::max(0, int(std::floor(y0 - 1)));
    int ix1 = std::min(w_ - 1, int(std::ceil(x1 + 1))), iy1 = std::min(h_ - 1, int(std::ceil(y1 + 1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) plot(x, y, c, cov(x + 0.5f, y + 0.5f));
}

// Signed distance (negative inside) to coverage over about one pixel.
static float aa(float d) { return clamp01(0.5f - d); }

void TextureCanvas::rect(float x, float y, float w, float h, Color c) {
    shape(x, y, x + w, y + h, c, [&](float px, float py) {
        // The largest of the four side distances. With x = 2, pixel 2 has its centre at 2.5,
        // distance -0.5 and coverage 1, while pixel 1 gets 0.5 and coverage 0, so edges on whole
        // coordinates stay sharp; x = 2.5 would give pixel 2 half coverage.
        float d = std::max(std::max(x - px, px - (x + w)), std::max(y - py, py - (y + h)));
        return aa(d);
    });
}

// Signed distance to a box shrunk by r on each side, less r, which rounds the corners. The radius
// is limited to half the shorter side: a 10 x 4 box with radius 5 uses 2 and gets semicircular
// ends.
static float roundedBoxDistance(float px, float py, float x, float y, float w, float h, float r) {
    float cx = x + w * 0.5f, cy = y + h * 0.5f;
    r = std::min(r, std::min(w, h) * 0.5f);
    float qx = std::fabs(px - cx) - (w * 0.5f - r), qy = std::fabs(py - cy) - (h * 0.5f - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

void TextureCanvas::roundedRect(float x, float y, float w, float h, float radius, Color c) {
    shape(x, y, x + w, y + h, c,
          [&](float px, float py) { return aa(roundedBoxDistance(px, py, x, y, w, h, radius)); });
}

void TextureCanvas::roundedFrame(float x, float y, float w, float h, float radius, float t, Color c) {
    shape(x, y, x + w, y + h, c, [&](float px, float py) {
        float d = roundedBoxDistance(px, py, x, y, w, h, radius);
        // Inside only where both terms are negative, which is the band from the edge to t within
        // it. For t = 2, d = -1 gives -1 and is filled; d = -3 gives 1 and is left out.
        return aa(std::max(d, -d - t));
    });
}

void TextureCanvas::circle(float cx, float cy, float r, Color c) {
    shape(cx - r, cy - r, cx + r, cy + r, c,
          [&](float px, float py) { return aa(std::hypot(px - cx, py - cy) - r); });
}

void TextureCanvas::ring(float cx, float cy, float ri, float ro, Color c) {
    shape(cx - ro, cy - ro, cx + ro, cy + ro, c, [&](float px, float py) {
        float d = std::hypot(px - cx, py - cy);
        return aa(std::max(d - ro, ri - d));
    });
}

void TextureCanvas::line(float x0, float y0, float x1, float y1, float t, Color c) {
    float half = t * 0.5f;
    Vec2 a{x0, y0}, b{x1, y1}, ab = b - a;
    // The floor keeps a line of zero length from dividing by zero; it comes out as a round dot of
    // diameter t.
    float len2 = std::max(ab.sqrLength(), 1e-8f);
    shape(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half, std::max(y0, y1) + half, c,
          [&](float px, float py) {
              Vec2 p{px, py};
              Vec2 ap = p - a;
              // The nearest point is held between the two ends, which makes the line's caps round.
              float k = clamp01((ap.x * ab.x + ap.y * ab.y) / len2);
              return aa((p - (a + ab * k)).length() - half);
          });
}

void TextureCanvas::triangle(Vec2 a, Vec2 b, Vec2 c, Color col) {
    auto edge = [](Vec2 p, Vec2 q, Vec2 r) {  // signed distance of r to the line p->q
        Vec2 d = q - p;
        float l = std::max(d.length(), 1e-6f);
        return ((r.x - p.x) * d.y - (r.y - p.y) * d.x) / l;
    };
    // The third corner shows which side is inside, so corners may be given in either winding.
    float sign = edge(a, b, c) > 0 ? -1.0f : 1.0f;  // make "inside" negative
    shape(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
          std::max({a.y, b.y, c.y}), col, [&](float px, float py) {
              Vec2 p{px, py};
              float d = std::max({sign * edge(a, b, p), sign * edge(b, c, p), sign * edge(c, a, p)});
              return aa(d);
          });
}

void TextureCanvas::verticalGradient(Color top, Color bottom) {
    for (int y = 0; y < h_; ++y) {
        // Dividing by h_ - 1 makes the last row exactly the bottom colour; a canvas of one row
        // takes the top colour.
        Color c = lerp(top, bottom, h_ > 1 ? float(y) / float(h_ - 1) : 0);
        for (int x = 0; x < w_; ++x) plot(x, y, c, 1);
    }
}

void TextureCanvas::horizontalGradient(Color left, Color right) {
    for (int x = 0; x < w_; ++x) {
        Color c = lerp(left, right, w_ > 1 ? float(x) / float(w_ - 1) : 0);
        for (int y = 0; y < h_; ++y) plot(x, y, c, 1);
    }
}

void TextureCanvas::radialGradient(float cx, float cy, float radius, Color centre, Color edge) {
    for (int y = std::max(0, int(cy - radius)); y < std::min(h_, int(cy + radius) + 1); ++y)
        for (int x = std::max(0, int(cx - radius)); x < std::min(w_, int(cx + radius) + 1); ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / std::max(radius, 1e-6f);
            // Pixels inside the radius get full coverage, so the rim is not smoothed; an edge
            // colour with zero alpha fades it out under Over.
            if (d <= 1) plot(x, y, lerp(centre, edge, d), 1);
        }
}

void TextureCanvas::noise(float amount, std::uint32_t seed) {
    // Seed 0 starts from 1, since the xorshift steps below would never leave a state of 0.
    std::uint32_t s = seed * 2654435761u + 1;
    for (auto& p : px_) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // The low 16 bits map to -amount up to +amount. One value is added to all three channels,
        // so the noise changes brightness rather than tint, apart from clamping.
        float n = (float(s & 0xffff) / 65535.0f * 2 - 1) * amount;
        p.r = clamp01(p.r + n);
        p.g = clamp01(p.g + n);
        p.b = clamp01(p.b + n);
    }
}

std::shared_ptr<TextureData> TextureCanvas::build() const {
    auto t = std::make_shared<TextureData>();
    t->width = w_;
    t->height = h_;
    t->rgba.resize(px_.size() * 4);
    // Rounds to the nearest step and clamps first: 0.5 becomes 127.5 and is stored as 128.
    auto to8 = [](float v) { return std::uint8_t(std::lround(clamp01(v) * 255.0f)); };
    for (std::size_t i = 0; i < px_.size(); ++i) {
        t->rgba[i * 4 + 0] = to8(px_[i].r);
        t->rgba[i * 4 + 1] = to8(px_[i].g);
        t->rgba[i * 4 + 2] = to8(px_[i].b);
        t->rgba[i * 4 + 3] = to8(px_[i].a);
    }
    return t;
}

}  // namespace eng::tex
