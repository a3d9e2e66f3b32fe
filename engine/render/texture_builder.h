// Texture drawing for generated art: a float RGBA canvas with anti-aliased shapes, composited
// "over" what is there, or written straight in (Replace) to cut transparent holes.
// Pixel coordinates, origin at the top left, y down (as TextureData rows).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/assets.h"

namespace eng::tex {

enum class Blend { Over, Replace };

class TextureCanvas {
public:
    TextureCanvas(int width, int height, Color fill = Color::clear());
    int width() const { return w_; }
    int height() const { return h_; }
    void setBlend(Blend b) { blend_ = b; }

    void fill(Color c);
    void rect(float x, float y, float w, float h, Color c);
    void roundedRect(float x, float y, float w, float h, float radius, Color c);
    /// Outline of a rounded rectangle, `thickness` wide, inside the rectangle's edge.
    void roundedFrame(float x, float y, float w, float h, float radius, float thickness, Color c);
    void circle(float cx, float cy, float r, Color c);
    void ring(float cx, float cy, float innerR, float outerR, Color c);
    void line(float x0, float y0, float x1, float y1, float thickness, Color c);
    /// A filled triangle.
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color col);
    /// Top-to-bottom and left-to-right gradients over the whole canvas, composited like shapes.
    void verticalGradient(Color top, Color bottom);
    void horizontalGradient(Color left, Color right);
    /// A radial gradient from the centre colour to the edge colour at `radius`.
    void radialGradient(float cx, float cy, float radius, Color centre, Color edge);
    /// Scatters brightness noise (+-amount) with a fixed seed, alpha kept.
    void noise(float amount, std::uint32_t seed);

    Color pixel(int x, int y) const;
    void plot(int x, int y, Color c, float coverage);
    std::shared_ptr<TextureData> build() const;

private:
    template <class Coverage>
    void shape(float x0, float y0, float x1, float y1, Color c, Coverage cov);
    int w_, h_;
    std::vector<Color> px_;
    Blend blend_ = Blend::Over;
};

}  // namespace eng::tex
