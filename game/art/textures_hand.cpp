// "hand_point": a gloved hand pointing left with its index finger, the hint that shows the player
// where the health-kit button is. Drawn twice: a dark outline pass, then the glove over it.
#include <memory>

#include "engine/data/assets.h"
#include "engine/render/texture_builder.h"

namespace game::art {
namespace {

std::shared_ptr<eng::TextureData> handPoint() {
    using eng::Color;
    eng::tex::TextureCanvas c(128, 128);
    for (int pass = 0; pass < 2; ++pass) {
        const float o = pass == 0 ? 4.0f : 0.0f;  // the outline pass is drawn fatter
        const Color col = pass == 0 ? Color{0.08f, 0.06f, 0.04f, 0.9f} : Color{0.98f, 0.95f, 0.88f, 1};
        c.roundedRect(10 - o, 46 - o, 62 + 2 * o, 20 + 2 * o, 10 + o, col);    // index finger, pointing left
        c.roundedRect(52 - o, 40 - o, 56 + 2 * o, 56 + 2 * o, 16 + o, col);    // palm and folded fingers
        c.roundedRect(60 - o, 88 - o, 30 + 2 * o, 16 + 2 * o, 8 + o, col);     // thumb tucked under
        c.roundedRect(100 - o, 48 - o, 22 + 2 * o, 40 + 2 * o, 6 + o, col);    // cuff
    }
    const Color crease{0.62f, 0.55f, 0.45f, 1};
    c.line(60, 66, 100, 66, 2, crease);  // knuckle lines of the folded fingers
    c.line(60, 78, 100, 78, 2, crease);
    c.rect(100, 48, 4, 40, Color{0.85f, 0.2f, 0.15f, 1});  // red band on the cuff
    return c.build();
}

[[maybe_unused]] const bool registered =
    eng::assets::registerTexture("hand_point", [](const std::string&) { return handPoint(); });

}  // namespace
}  // namespace game::art
