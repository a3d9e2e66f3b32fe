/*
 * Decides whether a control responds and which colour it shows, and runs a button's click. Both
 * tint and pointerClick rely on isInteractable.
 */
#include "engine/ui/selectable.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/ui/canvas.h"

namespace eng::ui {

ENG_COMPONENT(Selectable) {
    t.field("interactable", &Selectable::interactable);
    t.field("normalColor", &Selectable::normalColor);
    t.field("pressedColor", &Selectable::pressedColor);
    t.field("disabledColor", &Selectable::disabledColor);
}

ENG_COMPONENT(Button) {
    t.base<Selectable>();
    t.field("onClick", &Button::onClick);
}

bool Selectable::isInteractable() const {
    if (!interactable) return false;
    for (const GameObject* o = &object(); o; o = o->parent()) {
        if (const CanvasGroup* g = o->get<CanvasGroup>()) {
            // A disabled group is skipped entirely, so its ignoreParentGroups does not stop the
            // climb either.
            if (!g->isActiveAndEnabled()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

Color Selectable::tint() const {
    if (!isInteractable()) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

void Button::pointerClick(const PointerEvent&) {
    if (!isInteractable()) return;
    // Counted before the callbacks, so they already see the new count.
    ++clicks_;
    invokeAll(onClick);
    // Iterates over a copy because a listener may add or remove listeners while it runs.
    const auto calls = listeners_;
    for (const auto& f : calls) f();
}

}  // namespace eng::ui
