/*
 * Turns a number in a range into anchors for a fill and a handle, and a pointer position back into
 * that number. A drag becomes a fraction along the slider's direction and goes through
 * setNormalizedValue to setValue, which clamps, stores, moves the visuals and then notifies.
 * updateVisuals keeps no state of its own, so the interface system can rerun it before layout to
 * pick up fields that were written directly.
 */
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

static const bool registeredSlider = registerComponentType<Slider>("Slider", &Slider::describeType);

void Slider::describeType(TypeBuilder<Slider>& t) {
    t.base<Selectable>();
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    t.field("wholeNumbers", &Slider::wholeNumbers);
    t.field("direction", &Slider::direction);
    t.field("fillRect", &Slider::fillRect);
    t.field("handleRect", &Slider::handleRect);
    t.field("onValueChanged", &Slider::onValueChanged);
    t.field("value", &Slider::value_);
    t.method("SetValue", &Slider::setValue);
}

float Slider::clampValue(float v) const {
    // Sorted, so a minValue above maxValue still gives clamp a valid range.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::setValue(float v) {
    v = clampValue(v);
    // Compared after clamping: pushing past an end already reached notifies nobody.
    if (v == value_) return;
    value_ = v;
    ++changes_;
    updateVisuals();
    invokeAll(onValueChanged, Value(v));
    // A copy, so a listener may add or remove listeners while the loop runs.
    const auto calls = listeners_;
    for (const auto& f : calls) f(v);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    updateVisuals();
}

// Equal bounds give 0 instead of a division by zero. Swapped bounds work too: min 10, max 0, value
// 4 gives -6 / -10 = 0.6.
float Slider::normalizedValue() const { return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue); }

void Slider::setNormalizedValue(float n) { setValue(minValue + (maxValue - minValue) * clamp01(n)); }

void Slider::updateVisuals() {
    // With n = 0.3 a reversed fill spans 0.7 to 1 and the handle sits at 0.7.
    const float n = clamp01(normalizedValue());
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (GameObject* f = fillRect.get())
        if (RectTransform* rt = f->get<RectTransform>()) {
            set(rt->anchorMin, reversed ? 1 - n : 0);
            set(rt->anchorMax, reversed ? 1 : n);
        }
    if (GameObject* h = handleRect.get())
        if (RectTransform* rt = h->get<RectTransform>()) {
            set(rt->anchorMin, reversed ? 1 - n : n);
            set(rt->anchorMax, reversed ? 1 - n : n);
        }
}

void Slider::dragTo(const PointerEvent& e, const Layout& l) {
    if (!isInteractable() || !l.valid) return;
    const Vec2 n = l.normalized(e.position);
    float t = 0;
    switch (direction) {
        case SliderDirection::LeftToRight: t = n.x; break;
        case SliderDirection::RightToLeft: t = 1 - n.x; break;
        case SliderDirection::BottomToTop: t = n.y; break;
        case SliderDirection::TopToBottom: t = 1 - n.y; break;
    }
    setNormalizedValue(t);
}

}  // namespace eng::ui
