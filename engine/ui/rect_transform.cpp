/*
 * Works out where interface objects land on screen. layoutOf climbs to the topmost canvas,
 * canvasLayout gives that canvas a rectangle and a map to pixels, and childLayout then runs once
 * per level on the way down, composing each object's map onto its parent's. The screen queries of
 * RectTransform go through layoutOf on every call, so they follow changes at once but walk the
 * whole chain each time.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace eng::ui {

ENG_COMPONENT(RectTransform) {
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot);
    t.field("anchoredPosition", &RectTransform::anchoredPosition);
    t.field("sizeDelta", &RectTransform::sizeDelta);
}

Rect RectTransform::rectIn(const Rect& p) const {
    const Vec2 lo{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
    const Vec2 hi{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
    // With anchors 0 and 1 in a parent 1280 wide, a sizeDelta of -20 gives a width of 1260.
    const Vec2 size = (hi - lo) + sizeDelta;
    // Example: centred anchors and pivot in a 1280 x 720 parent, position (0, 100) and size 200 x
    // 60 put the pivot at (640, 460) and the rectangle's corner at (540, 430).
    const Vec2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                       lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

void RectTransform::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

Rect RectTransform::screenRect() const {
    Layout l = layoutOf(object());
    return l.valid ? l.screenBounds() : Rect{0, 0, 0, 0};
}

Vec2 RectTransform::screenCenter() const {
    Layout l = layoutOf(object());
    return l.valid ? l.screenCenter() : Vec2{};
}

// ---- layout -----------------------------------------------------------------------------------

bool Layout::contains(Vec2 p) const {
    if (!valid) return false;
    const Vec2 l = toLocal(p);
    return l.x >= rect.x && l.x <= rect.x + rect.width && l.y >= rect.y && l.y <= rect.y + rect.height;
}

Vec2 Layout::toLocal(Vec2 p) const { return toScreen.inverse().apply(p); }

Vec2 Layout::normalized(Vec2 p) const {
    const Vec2 l = toLocal(p);
    // Not clamped: a point outside gives values below 0 or above 1. An axis of zero size gives 0
    // instead of dividing by zero.
    return {rect.width != 0 ? (l.x - rect.x) / rect.width : 0, rect.height != 0 ? (l.y - rect.y) / rect.height : 0};
}

Vec2 Layout::screenCenter() const {
    return toScreen.apply({rect.x + rect.width / 2, rect.y + rect.height / 2});
}

Rect Layout::screenBounds() const {
    const Vec2 c[4] = {toScreen.apply({rect.x, rect.y}), toScreen.apply({rect.x + rect.width, rect.y}),
                       toScreen.apply({rect.x, rect.y + rect.height}),
                       toScreen.apply({rect.x + rect.width, rect.y + rect.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // All four corners are needed because rotation or a negative scale can make any of them the
    // extreme one.
    for (const Vec2& v : c) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float Layout::verticalScale() const { return toScreen.applyVector({0, 1}).length(); }

Layout canvasLayout(const Canvas& canvas, int w, int h) {
    const float s = canvas.scaleFactor(w, h);
    Layout l;
    // At scale 1.5 a 1920 x 1080 screen becomes 1280 x 720 units, and unit y 720 maps to pixel y
    // 0. The scale must not be zero.
    l.rect = {0, 0, float(w) / s, float(h) / s};
    // Canvas units (y up from the bottom left) to pixels (y down from the top left).
    l.toScreen = {s, 0, 0, -s, 0, float(h)};
    l.canvas = &canvas;
    l.valid = true;
    return l;
}

Layout childLayout(const Layout& parent, const GameObject& child) {
    Layout l;
    l.canvas = parent.canvas;
    l.valid = parent.valid;
    const RectTransform* rt = child.get<RectTransform>();
    Vec2 pivot{0.5f, 0.5f};
    if (rt) {
        l.rect = rt->rectIn(parent.rect);
        pivot = rt->pivot;
    } else {
        l.rect = parent.rect;  // a plain object under a canvas fills its parent
    }
    const Transform& tr = child.transform();
    const Vec3 sc = tr.localScale();
    const float angle = tr.localEulerAngles().z;
    const Vec2 pp{l.rect.x + l.rect.width * pivot.x, l.rect.y + l.rect.height * pivot.y};
    // Applied right to left: the pivot moves to the origin, scale and then rotation act, and it
    // moves back, so the pivot stays put. The rectangle itself remains unscaled; children inherit
    // the scale through toScreen.
    Affine2 local = Affine2::translation(pp) * Affine2::rotation(angle) * Affine2::scaling({sc.x, sc.y}) *
                    Affine2::translation(-pp);
    l.toScreen = parent.toScreen * local;
    return l;
}

Layout layoutOf(const GameObject& obj) {
    // The top-most canvas above the object is the root of its layout.
    std::vector<const GameObject*> chain;
    int root = -1;
    for (const GameObject* o = &obj; o; o = o->parent()) {
        chain.push_back(o);
        // A higher canvas overwrites a lower one, so a nested canvas is laid out like an ordinary
        // child.
        if (o->get<Canvas>()) root = int(chain.size()) - 1;
    }
    if (root < 0) return {};
    const World* w = World::current();
    const Screen sc = w ? w->screen() : Screen{};
    Layout l = canvasLayout(*chain[std::size_t(root)]->get<Canvas>(), sc.width, sc.height);
    // Starts just below the root, whose layout is already made. When the object is itself the
    // root, the loop does not run.
    for (int i = root - 1; i >= 0; --i) l = childLayout(l, *chain[std::size_t(i)]);
    return l;
}

}  // namespace eng::ui
