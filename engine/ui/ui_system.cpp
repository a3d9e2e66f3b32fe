/*
 * Lays out the canvases into draw items and raycast targets, and routes touches to selectables,
 * scroll lists or 3D colliders. In each frame the interface step collects targets, delivers the
 * touches against them, then lays out again so that the drawing shows the outcome. The targets
 * live in one static list that hitTest and touchTakenByInterface also read, so their answers are
 * as fresh as the last layout. Presses are kept by finger id from the touch's start to its end, as
 * references that are resolved again at each use.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <set>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui.h"
#include "engine/ui/input_block.h"
#include "engine/ui/selectable.h"

namespace eng::ui {
namespace {

// The 3D collider under the pointer: the first one the physics ray meets.
GameObject* colliderUnder(const Ray& ray, float maxDistance, int mask) {
    physics::RayHit hit;
    if (!physics::raycast(ray, hit, maxDistance, mask)) return nullptr;
    return hit.object;
}

// A reference, not a pointer: an event handler may destroy the object between layout and a later
// hit test, and hitTest skips those that no longer resolve.
struct Target {
    ObjectRef object;
    Layout layout;
};

struct FrameTargets {
    std::vector<Target> targets;  // draw order: the last is on top
};
FrameTargets& frame() {
    static FrameTargets f;
    return f;
}

static bool registeredSystem = registerSystem<UiSystem>();
static bool registeredReset = registerStaticReset([] { frame() = FrameTargets{}; });

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct GroupState {
    float alpha = 1;
    bool blocksRaycasts = true;
};

// Adds an object before its children and the children in index order, so what comes later lies on
// top. The group state is passed by value, so a CanvasGroup affects its own subtree and not its
// siblings. With out null it just collects targets.
void visit(GameObject& o, const Layout& layout, GroupState g, DrawList* out, std::vector<Target>& targets) {
    if (!o.activeInHierarchy()) return;
    if (const CanvasGroup* cg = o.get<CanvasGroup>(); cg && cg->isActiveAndEnabled()) {
        // A group of alpha 0.5 inside another of 0.5 shows at 0.25, or at 0.5 if it ignores its
        // parents. Blocking needs the whole chain to agree in the same way.
        if (cg->ignoreParentGroups) g = {cg->alpha, cg->blocksRaycasts};
        else g = {g.alpha * cg->alpha, g.blocksRaycasts && cg->blocksRaycasts};
    }
    const Selectable* sel = o.get<Selectable>();
    // Built anew for each object from the group alpha, so a selectable's tint colours the graphics
    // on its own object and is not handed down to the children.
    Color tint{1, 1, 1, g.alpha};
    if (sel && sel->isActiveAndEnabled()) tint = mul(tint, sel->tint());
    bool target = false;
    for (const Graphic* gr : o.getAll<Graphic>()) {
        if (!gr->isActiveAndEnabled()) continue;
        if (out) gr->draw(layout, tint, *out);
        target = target || (gr->raycastTarget && g.blocksRaycasts);
    }
    // One entry per object, however many of its graphics take raycasts.
    if (target) targets.push_back({o.ref(), layout});
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (GameObject* c = o.child(i)) visit(*c, childLayout(layout, *c), g, out, targets);
}

/// Lays out every root canvas (lowest sorting order first) into draw items and raycast targets.
void layoutAll(World& w, DrawList* out) {
    // Nested canvases are left out because visit reaches them as children of their root.
    std::vector<Canvas*> canvases;
    for (Canvas* c : w.findComponents<Canvas>())
        if (c->isActiveAndEnabled() && c->isRoot()) canvases.push_back(c);
    // Stable, so canvases with the same sorting order keep the order in which they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // Must come before the visits: sliders write anchors and toggles enable or disable graphics,
    // and both decide what is laid out and drawn.
    for (Slider* s : w.findComponents<Slider>()) s->updateVisuals();
    for (Toggle* t : w.findComponents<Toggle>()) t->updateVisuals();
    auto& targets = frame().targets;
    targets.clear();
    if (out) out->clear();
    const Screen sc = w.screen();
    for (Canvas* c : canvases) visit(c->object(), canvasLayout(*c, sc.width, sc.height), {}, out, targets);
}

// Climbs to the nearest active selectable, so a hit on a label inside a button finds the button.
// It need not be interactable; callers check that. The search ends at the root canvas.
Selectable* handlerFor(GameObject* o) {
    for (; o; o = o->parent()) {
        for (Selectable* s : o->getAll<Selectable>())
            if (s->isActiveAndEnabled()) return s;
        if (o->get<Canvas>() && o->get<Canvas>()->isRoot()) break;
    }
    return nullptr;
}

// Starts at the parent, so a list does not find itself.
ScrollList* enclosingScroll(GameObject* o) {
    for (o = o ? o->parent() : nullptr; o; o = o->parent())
        if (ScrollList* s = o->get<ScrollList>(); s && s->isActiveAndEnabled() && s->isInteractable()) return s;
    return nullptr;
}

// Finds the receiver of a press again on its recorded object. handlerFor may climb to a parent, so
// its answer counts only when it sits on o itself; a control disabled during the press gives null.
Selectable* selectableOn(GameObject* o, bool scroll) {
    if (!o) return nullptr;
    if (scroll) return o->get<ScrollList>();
    return handlerFor(o) && &handlerFor(o)->object() == o ? handlerFor(o) : nullptr;
}

}  // namespace

namespace {
// The fingers the interface holds (by id), for game input that reads the raw touches.
std::set<int>& takenFingers() {
    static std::set<int> fingers;
    return fingers;
}
const bool takenReset = registerStaticReset([] { takenFingers().clear(); });
}  // namespace

bool touchTakenByInterface(int fingerId, bool beganThisFrame, Vec2 p) {
    // A touch that has just begun may not have reached pointerEvents yet, so it is tested against
    // the targets. Later the recorded id decides, wherever the finger is by then.
    if (beganThisFrame) return hitTest(p).object != nullptr;
    return takenFingers().count(fingerId) > 0;
}

UiHit hitTest(Vec2 p) {
    const auto& targets = frame().targets;
    // From the end, since the last target is on top. The first hit ends the search even if it has
    // no handler, so a plain panel covers the controls beneath it.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        GameObject* o = it->object.get();
        if (!o || !o->activeInHierarchy() || !it->layout.contains(p)) continue;
        return {o, handlerFor(o)};
    }
    return {};
}

// A touch that begins picks its receiver, the interface first and a collider only if no target was
// hit. Moves go to presses that have a handler, and the end of the touch releases whatever was
// recorded for the finger.
void UiSystem::pointerEvents(World& w) {
    // A finger that goes down starts afresh, even under an overlay that hid its last release.
    for (const input::Touch& t : input::touches())
        if (t.phase == input::Touch::Began) takenFingers().erase(t.fingerId);
    if (gameInputBlocked()) return;  // an overlay takes the taps
    const float h = float(w.screen().height);
    for (const input::Touch& t : input::touches()) {
        const Vec2 p{t.position.x, h - t.position.y};
        const int id = t.fingerId;
        if (t.phase == input::Touch::Began) {
            UiHit hit = hitTest(p);
            if (hit.object) {
                Press pr;
                pr.start = pr.last = p;
                if (hit.handler) {
                    if (hit.handler->isInteractable()) {
                        // The handler's object is recorded, not the graphic that was hit, because
                        // selectableOn looks for the control on that very object.
                        pr.object = hit.handler->object().ref();
                        pr.hasHandler = true;
                        hit.handler->pressBegan();
                        hit.handler->pointerDown({id, p, {}}, layoutOf(hit.handler->object()));
                        w.pointerDown(&hit.handler->object());
                    }
                    // A selectable that is not interactable swallows the press.
                } else {
                    pr.object = hit.object->ref();
                    w.pointerDown(hit.object);
                }
                // Recorded for a swallowed press as well: no object was set, so nothing receives
                // its later events, yet the finger counts as taken.
                uiPresses_[id] = pr;
                takenFingers().insert(id);
            } else if (Camera* cam = Camera::main()) {
                const int mask = cam->cullingMask & ~(1 << 2);  // layer 2 ignores rays
                // The ray takes the touch position unflipped, with y up, unlike p.
                if (GameObject* obj = colliderUnder(cam->screenPointToRay(t.position), cam->farClip, mask)) {
                    colliderPresses_[id] = obj->ref();
                    w.pointerDown(obj);
                }
            }
            continue;
        }
        auto ui = uiPresses_.find(id);
        if (t.phase == input::Touch::Moved || t.phase == input::Touch::Stationary) {
            // A finger that has not moved since its last drag event sends no new one.
            if (ui == uiPresses_.end() || !ui->second.hasHandler || p == ui->second.last) continue;
            Press& pr = ui->second;
            Selectable* s = selectableOn(pr.object.get(), pr.scrolling);
            if (!s) continue;
            // A drag that starts on a button inside a list scrolls the list instead.
            if (!pr.scrolling && s->passesDragToScroll() && (p - pr.start).length() > 10)
                if (ScrollList* list = enclosingScroll(&s->object())) {
                    // The control is released before the list is pressed, so the begin and end
                    // calls stay paired. The distance counts from the start of the press: steps of
                    // 6 and 5 pixels the same way make 11 and hand over. From then on the
                    // scrolling flag makes selectableOn return the list and rules out a click.
                    s->pressEnded();
                    w.pointerUp(&s->object());
                    pr.object = list->object().ref();
                    pr.scrolling = true;
                    s = list;
                    s->pressBegan();
                    w.pointerDown(&s->object());
                }
            // last is not reset by a handover, so the list gets the movement since the previous
            // event and does not jump by the whole distance.
            s->pointerDrag({id, p, p - pr.last}, layoutOf(s->object()));
            pr.last = p;
            continue;
        }
        // Ended or cancelled.
        takenFingers().erase(id);
        if (ui != uiPresses_.end()) {
            // Copied and erased before any handler runs: a handler that led to sceneUnloaded would
            // clear the map and leave the iterator invalid.
            Press pr = ui->second;
            uiPresses_.erase(ui);
            GameObject* o = pr.object.get();
            if (o && pr.hasHandler) {
                if (Selectable* s = selectableOn(o, pr.scrolling)) {
                    s->pointerUp({id, p, p - pr.last}, layoutOf(*o));
                    s->pressEnded();
                    // A click needs a touch that ended rather than was cancelled, no scrolling,
                    // and a release over the same handler. The hit test runs after pointerUp, so
                    // it sees objects that call has deactivated.
                    if (t.phase == input::Touch::Ended && !pr.scrolling && s->isActiveAndEnabled()) {
                        UiHit now = hitTest(p);
                        if (now.handler == s && s->isInteractable()) s->pointerClick({id, p, {}});
                    }
                }
            }
            // Resolved again, since the handlers above may have destroyed the object.
            if ((o = pr.object.get())) w.pointerUp(o);
        }
        auto col = colliderPresses_.find(id);
        if (col != colliderPresses_.end()) {
            ObjectRef obj = col->second;
            // Erased first for the same reason as the interface press.
            colliderPresses_.erase(col);
            if (GameObject* o = obj.get()) w.pointerUp(o);
        }
    }
}

void UiSystem::interface(World& w) {
    layoutAll(w, nullptr);   // this frame's targets, before anything moves
    pointerEvents(w);
    layoutAll(w, &canvasDrawList());  // what is drawn shows the events' effects
    // The immediate-mode pass stays open until endOfFrame. TouchArea::draw does nothing outside
    // it, so such drawing has to happen between the two calls.
    gui::beginPass(w.screen());
    w.setGuiResetHook(gui::resetDrawState);
}

void UiSystem::endOfFrame(World&) { gui::endPass(); }

// Drops the records that refer to the old scene's objects. A finger still down afterwards belongs
// to no control until it is lifted and pressed again.
void UiSystem::sceneUnloaded(World&) {
    uiPresses_.clear();
    takenFingers().clear();
    colliderPresses_.clear();
    frame().targets.clear();
}

}  // namespace eng::ui
