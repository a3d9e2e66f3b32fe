// The interface system: once per frame (step 8 of the frame) it delivers pointer events, lays
// out every canvas into render::canvasDrawList(), and opens the immediate-mode pass.
//
// Pointer events: every touch of the frame (the mouse plays touch 0). A touch that begins goes to
// the topmost raycast graphic under it (later siblings and higher canvas sorting orders are on
// top); the nearest Selectable at or above that graphic takes it. A press that no graphic takes
// goes to the 3D scene: a ray through the main camera picks a collider, which gets
// World::pointerDown; its release goes to that same object wherever the finger is lifted
// (World::pointerUp).
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

class Selectable;

/// One raycast target of this frame, in hit-test order (topmost first).
struct UiHit {
    GameObject* object = nullptr;  ///< the graphic's object
    Selectable* handler = nullptr; ///< who takes a press there (may be null)
};
/// The topmost target under a screen pixel (origin top left), as of this frame's layout.
UiHit hitTest(Vec2 screenTopLeft);
/// True while a touch belongs to the interface: it began on a raycast graphic (a button, a
/// slider, a panel), so for the whole of that touch it is no look, move or scene input, even
/// when the finger slides off the control. A touch that begins this frame is judged by where it
/// went down, so it does not matter whether game code asks before or after the interface step.
/// `screenTopLeft` is the touch's position with the origin at the top left.
bool touchTakenByInterface(int fingerId, bool beganThisFrame, Vec2 screenTopLeft);

class UiSystem : public System {
public:
    void interface(World& w) override;
    void endOfFrame(World& w) override;
    void sceneUnloaded(World& w) override;
    int order() const override { return 100; }

private:
    struct Press {
        ObjectRef object;    // the handler's object, or the raycast object when no handler
        bool hasHandler = false;
        bool scrolling = false;
        Vec2 start, last;
    };
    void pointerEvents(World& w);
    std::map<int, Press> uiPresses_;       // by finger
    std::map<int, ObjectRef> colliderPresses_;
};

}  // namespace eng::ui
