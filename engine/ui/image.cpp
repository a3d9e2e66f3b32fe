/*
 * Turns a laid-out image into one quad at the end of a draw list. Image::draw takes the placement
 * from quadFor, then adds sprite, tint and fill.
 */
#include <cmath>

#include "engine/core/registry.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

ENG_COMPONENT(Graphic) {
    t.field("color", &Graphic::color);
    t.field("raycastTarget", &Graphic::raycastTarget);
}

ENG_COMPONENT(Image) {
    t.base<Graphic>();
    t.field("sprite", &Image::sprite);
    t.field("fillAmount", &Image::fillAmount);
    t.field("fillMethod", &Image::fillMethod);
    t.field("fillOrigin", &Image::fillOrigin);
}

namespace {
Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

/// The screen quad of a layout: its unrotated rectangle about the centre, and the rotation.
DrawItem quadFor(const Layout& l) {
    DrawItem it;
    const Vec2 c = l.screenCenter();
    // The lengths of the mapped unit vectors give the scale without the rotation: at 1.5 pixels
    // per unit, a width of 100 becomes 150.
    const Vec2 ax = l.toScreen.applyVector({1, 0}), ay = l.toScreen.applyVector({0, 1});
    const float w = l.rect.width * ax.length(), h = l.rect.height * ay.length();
    it.x = c.x - w / 2;
    it.y = c.y - h / 2;
    it.width = w;
    it.height = h;
    // Degrees, clockwise on screen because pixel y runs down. Near zero, the item keeps its
    // default rotation and pivot.
    const float angle = std::atan2(ax.y, ax.x) * kRad2Deg;
    if (std::fabs(angle) > 1e-3f) {
        it.rotation = angle;
        it.pivot = c;
    }
    return it;
}

void Image::draw(const Layout& l, Color tint, DrawList& out) const {
    DrawItem it = quadFor(l);
    it.kind = DrawItem::Kind::Quad;
    it.texture = sprite;
    it.color = mul(color.clamped(), tint);
    it.fill = clamp01(fillAmount);
    it.fillMethod = int(fillMethod);
    it.fillOrigin = fillOrigin;
    // Read before the push, so the first item gets order 0.
    it.order = int(out.items.size());
    out.items.push_back(std::move(it));
}

}  // namespace eng::ui
