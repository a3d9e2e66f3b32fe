/*
 * Turns each frame's mouse or touch input into calls on listener lists kept per phase. The shared
 * handler is built on first request and remembered in a slot; the jet kind has its own slot, so
 * the two share no listeners. Quitting clears the lists and destroys the object, and destruction
 * empties the slot, so a later request builds a new handler.
 */
#include "game/combat/touch_handler.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

using namespace eng;

bool TouchHandler::stimulateMouseTouches = false;
float TouchHandler::frequency = 20;
namespace {
Ref<TouchHandler> g_shared;
Ref<TouchHandler> g_sharedJet;
const bool resetRegistered = registerStaticReset([] {
    TouchHandler::stimulateMouseTouches = false;
    TouchHandler::frequency = 20;
    g_shared = {};
    g_sharedJet = {};
});
}  // namespace

Ref<TouchHandler>& TouchHandler::slot() { return g_shared; }
Ref<TouchHandler>& TouchHandler_jet::slot() { return g_sharedJet; }

TouchHandler& TouchHandler::make(const char* name, Ref<TouchHandler>& s, TouchHandler* fresh) {
    GameObject* o = world().createObject(name);
    world().keepAcrossLoads(o);
    // The object owns the handler from here on; the slot keeps only a handle to it.
    o->addComponent(std::unique_ptr<Component>(fresh));
    s = fresh;
    return *fresh;
}

TouchHandler& TouchHandler::handler() {
    if (TouchHandler* h = g_shared.get(); h && !h->destroyed()) return *h;
    return make("TouchHandler", g_shared, new TouchHandler());
}

TouchHandler_jet& TouchHandler_jet::handler() {
    // The downcast holds because this slot is filled only here, with a TouchHandler_jet.
    if (TouchHandler* h = g_sharedJet.get(); h && !h->destroyed()) return static_cast<TouchHandler_jet&>(*h);
    return static_cast<TouchHandler_jet&>(make("TouchHandler_jet", g_sharedJet, new TouchHandler_jet()));
}

void TouchHandler::add(Phase phase, const void* owner, Listener l) { lists_[phase].push_back({owner, std::move(l)}); }

void TouchHandler::remove(const void* owner) {
    for (auto& list : lists_) std::erase_if(list, [&](const Entry& e) { return e.owner == owner; });
}

void TouchHandler::dispatch(Phase phase, int finger, Vec2 pos) {
    // A copy: a listener may subscribe or leave while it is called.
    std::vector<Entry> list = lists_[phase];
    for (Entry& e : list) e.fn(finger, pos);
}

void TouchHandler::onFrame() {
    const float H = float(world().screen().height);
    if (stimulateMouseTouches) {
        Vec2 m = input::mousePosition();
        // Mouse y counts from the bottom: on a screen 600 high, y = 100 is passed on as 500.
        Vec2 p{m.x, H - m.y};
        for (int b = 0; b < 3; ++b) {
            if (input::getMouseButtonDown(b)) dispatch(Began, b, p);
            if (input::getMouseButtonUp(b)) dispatch(Ended, b, p);
        }
        if (input::getAxis("Mouse X") != 0 || input::getAxis("Mouse Y") != 0) dispatch(Moved, -1, p);
        if (input::mouseOutsideScreen()) dispatch(Cancelled, -1, p);
        // While the mouse plays the fingers, real touches are not read.
        return;
    }
    for (const input::Touch& t : input::touches()) {
        Phase ph = Began;
        switch (t.phase) {
        case input::Touch::Began: ph = Began; break;
        case input::Touch::Moved: ph = Moved; break;
        case input::Touch::Stationary: ph = Stationary; break;
        case input::Touch::Ended: ph = Ended; break;
        case input::Touch::Canceled: ph = Cancelled; break;
        }
        if (lists_[ph].empty()) continue;
        dispatch(ph, t.fingerId, {t.position.x, H - t.position.y});
    }
}

void TouchHandler::onAppQuit() {
    for (auto& list : lists_) list.clear();
    eng::destroy(&object());
}

void TouchHandler::onDestroy() {
    // Virtual slot() picks the slot of this kind. The comparison keeps a handler that dies late
    // from clearing the slot of its successor.
    if (slot().get() == this) slot() = {};
}

ENG_COMPONENT(TouchHandler) {}
ENG_COMPONENT(TouchHandler_jet) { t.base<TouchHandler>(); }
