/*
 * Registers the scene fields of the canvas types and works out a canvas's scale on a given screen
 * and whether it heads its tree.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng::ui {

ENG_COMPONENT(Canvas) {
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.field("scaleWithScreenSize", &Canvas::scaleWithScreenSize);
    t.field("sortingOrder", &Canvas::sortingOrder);
}

ENG_COMPONENT(CanvasGroup) {
    t.field("alpha", &CanvasGroup::alpha);
    t.field("interactable", &CanvasGroup::interactable);
    t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

float Canvas::scaleFactor(int w, int h) const {
    // Sizes of zero or less have no usable logarithm, so they fall back to one pixel per unit, as
    // does a canvas with scaling off.
    if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0)
        return 1;
    // Blend in log space, so that a screen twice as wide and half as high stays at scale 1 at 0.5.
    const float lw = std::log2(float(w) / referenceResolution.x);
    const float lh = std::log2(float(h) / referenceResolution.y);
    // With a 1280 x 720 reference on a 2560 x 720 screen the logs are 1 and 0; a match of 0.5
    // gives 2^0.5, about 1.41.
    return std::exp2(lerp(lw, lh, matchWidthOrHeight));
}

bool Canvas::isRoot() const {
    // The walk starts at the parent, so the canvas's own object does not count, and a canvas at
    // any height above ends it.
    for (const GameObject* o = object().parent(); o; o = o->parent())
        if (o->get<Canvas>()) return false;
    return true;
}

}  // namespace eng::ui
