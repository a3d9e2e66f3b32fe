// Canvas: the root of a tree of interface objects drawn over the cameras. Its reference
// resolution (1280 x 720 by default) is scaled to the screen: `matchWidthOrHeight` 0 keeps the
// width, 1 the height, values between blend the two (in log space). Canvases with a higher
// `sortingOrder` are drawn, and take pointer presses, on top; equal orders go by scene order.
// A canvas below another canvas is part of that canvas.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng::ui {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    bool scaleWithScreenSize = true;  ///< false: one canvas unit is one pixel
    int sortingOrder = 0;

    /// Screen pixels per canvas unit on a screen of this size.
    float scaleFactor(int screenWidth, int screenHeight) const;
    /// Whether this canvas is the root of its tree (no canvas above it).
    bool isRoot() const;
};

/// Alpha, interactable and raycast blocking for everything below it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace eng::ui
