// RectTransform: where an interface object sits inside its parent's rectangle. Anchors (0..1 of
// the parent) give the reference points, the pivot (0..1 of the object's own rectangle) is the
// point the anchored position places and the object's scale and z rotation turn about.
// Units are canvas units (the 1280 x 720 reference, scaled to the screen), y UP from the parent
// rectangle's bottom left, as scene data is written. The object's Transform adds local scale and
// z rotation; its position is not used by the interface.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/affine.h"

namespace eng::ui {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};  ///< size beyond the anchors' span (the size when the anchors meet)

    /// This object's rectangle (x, y = bottom left) inside a parent rectangle, before scale and
    /// rotation.
    Rect rectIn(const Rect& parent) const;
    /// Sets anchors and size so the object fills its parent.
    void stretchToParent();

    /// Where the object is on screen (pixels, origin top left), as laid out now: the bounding
    /// box and its centre. An empty rectangle when it is not under an active canvas.
    Rect screenRect() const;
    Vec2 screenCenter() const;
};

/// An interface object's place on screen: its rectangle in its own units and the map from those
/// units to screen pixels (origin top left, y down).
struct Layout {
    Rect rect;
    Affine2 toScreen;
    const Canvas* canvas = nullptr;
    bool valid = false;

    /// Whether a screen pixel (origin top left) lies on the rectangle.
    bool contains(Vec2 screenTopLeft) const;
    /// A screen pixel in this rectangle's units, and the fraction 0..1 across it.
    Vec2 toLocal(Vec2 screenTopLeft) const;
    Vec2 normalized(Vec2 screenTopLeft) const;
    Vec2 screenCenter() const;
    /// Screen bounding box.
    Rect screenBounds() const;
    /// Pixels per unit along the rectangle's height (text scales with it).
    float verticalScale() const;
};

/// The layout of a canvas's own rectangle on a screen.
Layout canvasLayout(const Canvas& canvas, int screenWidth, int screenHeight);
/// The layout of `child` inside its parent's layout.
Layout childLayout(const Layout& parent, const GameObject& child);
/// The layout of any object under a canvas, walking up to the root canvas (invalid when none).
Layout layoutOf(const GameObject& obj);

}  // namespace eng::ui
