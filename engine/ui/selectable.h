// Selectables: the interface objects that take pointer presses (Button, Slider, Toggle,
// ScrollList). The interface system finds the topmost raycast graphic under a finger and gives
// the press to the nearest enabled Selectable at or above it; when that one is not interactable
// (itself or through a CanvasGroup), the press is simply swallowed.
//
// A press and its release also reach the selectable's object as World::pointerDown / pointerUp,
// so a game component beside a button gets onPointerDown / onPointerUp.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/binding.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

struct PointerEvent {
    int fingerId = 0;
    Vec2 position;  ///< screen pixels, origin top left
    Vec2 delta;     ///< movement since the last event of this finger, screen pixels
};

class Selectable : public Component {
public:
    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool isInteractable() const;  ///< itself and every CanvasGroup above it
    bool isPressed() const { return pressCount_ > 0; }
    /// The colour multiplied into the graphic on the same object.
    Color tint() const;

    // Called by the interface system.
    virtual void pointerDown(const PointerEvent&, const Layout&) {}
    virtual void pointerDrag(const PointerEvent&, const Layout&) {}
    virtual void pointerUp(const PointerEvent&, const Layout&) {}
    /// Released over the same selectable it was pressed on.
    virtual void pointerClick(const PointerEvent&) {}
    /// Whether a drag of this selectable's press should go to an enclosing ScrollList instead.
    virtual bool passesDragToScroll() const { return false; }

    void pressBegan() { ++pressCount_; }
    void pressEnded() { if (pressCount_ > 0) --pressCount_; }

    Selectable() = default;
    Selectable(const Selectable& o) : Component(o), interactable(o.interactable), normalColor(o.normalColor),
                                       pressedColor(o.pressedColor), disabledColor(o.disabledColor) {}
    Selectable& operator=(const Selectable&) = delete;

private:
    int pressCount_ = 0;
};

class Button : public Selectable {
public:
    std::vector<Binding> onClick;

    /// Code listeners, called after the bindings.
    void addListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    void removeAllListeners() { listeners_.clear(); }
    /// How many clicks it has taken (the scenario step checks that its click arrived).
    int clickCount() const { return clicks_; }

    void pointerClick(const PointerEvent&) override;
    bool passesDragToScroll() const override { return true; }

private:
    std::vector<std::function<void()>> listeners_;
    int clicks_ = 0;
};

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

/// A value between minValue and maxValue, dragged along the slider's rectangle. `fillRect` is
/// stretched from the start to the value and `handleRect` placed at it. onValueChanged runs only
/// when the value really changes, whether a finger or code changed it.
class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    ObjectRef fillRect;
    ObjectRef handleRect;
    std::vector<Binding> onValueChanged;

    float value() const { return value_; }
    void setValue(float v);
    /// Sets the value without telling the bindings (scene set-up).
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);
    void addListener(std::function<void(float)> f) { listeners_.push_back(std::move(f)); }
    int changeCount() const { return changes_; }

    void onEnable() override { updateVisuals(); }
    void pointerDown(const PointerEvent& e, const Layout& l) override { dragTo(e, l); }
    void pointerDrag(const PointerEvent& e, const Layout& l) override { dragTo(e, l); }
    /// Places the fill and the handle for the value.
    void updateVisuals();

    static void describeType(TypeBuilder<Slider>& t);

private:
    float clampValue(float v) const;
    void dragTo(const PointerEvent& e, const Layout& l);
    float value_ = 0;
    int changes_ = 0;
    std::vector<std::function<void(float)>> listeners_;
};

/// On or off, flipped by a click; `graphic` (the check mark) is shown only while on.
class Toggle : public Selectable {
public:
    ObjectRef graphic;
    std::vector<Binding> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    void addListener(std::function<void(bool)> f) { listeners_.push_back(std::move(f)); }

    void onEnable() override { updateVisuals(); }
    void pointerClick(const PointerEvent&) override;
    void updateVisuals();

    static void describeType(TypeBuilder<Toggle>& t);

private:
    bool isOn_ = true;
    std::vector<std::function<void(bool)>> listeners_;
};

/// A list whose `content` is dragged within the list's rectangle; buttons inside it pass a drag
/// on to the list. resetToStart puts the content back where it was when the list started.
class ScrollList : public Selectable {
public:
    ObjectRef content;
    bool horizontal = false;
    bool vertical = true;

    void onStart() override;
    void resetToStart();
    void pointerDrag(const PointerEvent& e, const Layout& l) override;

private:
    bool haveStart_ = false;
    Vec2 start_;
};

}  // namespace eng::ui
