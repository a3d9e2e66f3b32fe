// The plain cover the screen fades draw over everything: "fade_black".
#include "engine/data/assets.h"
#include "engine/render/texture_builder.h"

namespace game::art {
namespace {

[[maybe_unused]] const bool registered = [] {
    eng::assets::registerTexture("fade_black", [](const std::string&) {
        eng::tex::TextureCanvas c(4, 4);
        c.fill(eng::Color{0, 0, 0, 1});
        return c.build();
    });
    return true;
}();

}  // namespace
}  // namespace game::art
