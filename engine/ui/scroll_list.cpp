/*
 * Drags a content object by adding each finger movement to its anchored position on the enabled
 * axes. onStart records the position that resetToStart later restores.
 */
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

ENG_COMPONENT(ScrollList) {
    t.base<Selectable>();
    t.field("content", &ScrollList::content);
    t.field("horizontal", &ScrollList::horizontal);
    t.field("vertical", &ScrollList::vertical);
    t.method("ResetToStart", &ScrollList::resetToStart);
}

void ScrollList::onStart() {
    if (GameObject* c = content.get())
        if (RectTransform* rt = c->get<RectTransform>()) {
            start_ = rt->anchoredPosition;
            haveStart_ = true;
        }
}

void ScrollList::resetToStart() {
    // Without a recorded start, the content would jump to a position that was never its own.
    if (!haveStart_) return;
    if (GameObject* c = content.get())
        if (RectTransform* rt = c->get<RectTransform>()) rt->anchoredPosition = start_;
}

void ScrollList::pointerDrag(const PointerEvent& e, const Layout& l) {
    if (!isInteractable() || !l.valid) return;
    GameObject* c = content.get();
    RectTransform* rt = c ? c->get<RectTransform>() : nullptr;
    if (!rt) return;
    // The finger's movement in the list's own units.
    const Vec2 d = l.toScreen.inverse().applyVector(e.delta);
    // At 1.5 pixels per unit without rotation, a finger moving 30 pixels down gives d.y = -20,
    // because list units run upwards.
    if (horizontal) rt->anchoredPosition.x += d.x;
    if (vertical) rt->anchoredPosition.y += d.y;
}

}  // namespace eng::ui
