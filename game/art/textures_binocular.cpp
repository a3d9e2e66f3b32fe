// "binocular_overlay": the view through binoculars, drawn over the whole screen during a
// mission's intro: black all round with two overlapping clear lenses, soft at their rims, and a
// thin range scale across the middle.
#include <memory>

#include "engine/data/assets.h"
#include "engine/render/texture_builder.h"

namespace game::art {
namespace {

std::shared_ptr<eng::TextureData> binocularOverlay() {
    using eng::Color;
    constexpr int W = 512, H = 256;
    eng::tex::TextureCanvas c(W, H);
    c.fill(Color{0, 0, 0, 1});
    c.setBlend(eng::tex::Blend::Replace);
    const float r = 118, cy = H / 2.0f;
    for (float cx : {W / 2.0f - 92, W / 2.0f + 92}) {
        c.circle(cx, cy, r, Color{0, 0, 0, 0.35f});      // the rim darkens the edge of each lens
        c.circle(cx, cy, r - 8, Color{0, 0, 0, 0.12f});
        c.circle(cx, cy, r - 16, Color{0, 0, 0, 0});
    }
    c.setBlend(eng::tex::Blend::Over);
    const Color mark{0.05f, 0.05f, 0.05f, 0.8f};
    c.line(W / 2.0f - 150, cy, W / 2.0f + 150, cy, 1.2f, mark);  // range scale
    for (int i = -6; i <= 6; ++i) {
        const float x = W / 2.0f + i * 24.0f;
        const float h = i % 2 == 0 ? 10.0f : 5.0f;
        c.line(x, cy - h, x, cy + h, 1.2f, mark);
    }
    return c.build();
}

[[maybe_unused]] const bool registered =
    eng::assets::registerTexture("binocular_overlay", [](const std::string&) { return binocularOverlay(); });

}  // namespace
}  // namespace game::art
