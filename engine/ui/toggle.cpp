/*
 * Holds an on/off state, shows it by enabling the graphics on a linked object and notifies when it
 * changes. A click goes through setIsOn, so it notifies just as a call from code does.
 */
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

static const bool registeredToggle = registerComponentType<Toggle>("Toggle", &Toggle::describeType);

void Toggle::describeType(TypeBuilder<Toggle>& t) {
    t.base<Selectable>();
    t.field("graphic", &Toggle::graphic);
    t.field("onValueChanged", &Toggle::onValueChanged);
    t.field("isOn", &Toggle::isOn_);
    t.method("SetIsOn", &Toggle::setIsOn);
}

void Toggle::setIsOn(bool on) {
    // The state is stored before the listeners run, so one that sets the same state again stops
    // here.
    if (on == isOn_) return;
    isOn_ = on;
    updateVisuals();
    invokeAll(onValueChanged, Value(on));
    const auto calls = listeners_;
    for (const auto& f : calls) f(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    updateVisuals();
}

void Toggle::updateVisuals() {
    if (GameObject* g = graphic.get())
        for (Graphic* gr : g->getAll<Graphic>()) gr->setEnabled(isOn_);
}

void Toggle::pointerClick(const PointerEvent&) {
    if (isInteractable()) setIsOn(!isOn_);
}

}  // namespace eng::ui
