/*
 * Pans the main camera from finger drags and zooms a camera from two-finger pinches. For panning,
 * TM registers callbacks with TouchHandler; they gather the drag into Mag, and onFrame turns Mag
 * into camera movement inside the limits. The subclasses change only the tuning and the limits.
 * CameraZoomPinch reads the touches itself each frame and shares just the pinch measurement with
 * TM.
 */
#include "game/combat/pan_controllers.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "game/combat/touch_handler.h"

using namespace eng;

// Both pinch readers keep the same measurements of two fingers moving: their distance now and a
// frame ago, its change, and each finger's speed. False (nothing written) unless exactly two
// touches are both moving.
template <class Reader>
static bool readPinch(Reader& r) {
    const auto& ts = input::touches();
    if (ts.size() != 2 || ts[0].phase != input::Touch::Moved || ts[1].phase != input::Touch::Moved) return false;
    Vec2 cur = ts[0].position - ts[1].position;
    // Taking each finger's last movement off its position gives the earlier distance: fingers 110
    // apart now and 100 before give a touchDelta of 10, positive when they spread.
    Vec2 prev = (ts[0].position - ts[0].deltaPosition) - (ts[1].position - ts[1].deltaPosition);
    r.curDist = cur.length();
    r.prevDist = prev.length();
    r.touchDelta = r.curDist - r.prevDist;
    // A touch with no elapsed time counts as speed 0, which avoids dividing by zero.
    r.speedTouch0 = ts[0].deltaTime > 0 ? ts[0].deltaPosition.length() / ts[0].deltaTime : 0;
    r.speedTouch1 = ts[1].deltaTime > 0 ? ts[1].deltaPosition.length() / ts[1].deltaTime : 0;
    return true;
}

void TM::onStart() {
    TouchHandler::stimulateMouseTouches = true;
    TouchHandler& h = TouchHandler::handler();
    // The callbacks hold a Ref, so one that arrives after this component is gone does nothing.
    Ref<TM> self(this);
    auto bind = [self](void (TM::*fn)(int, Vec2)) {
        return [self, fn](int f, Vec2 p) {
            if (TM* t = self.get()) (t->*fn)(f, p);
        };
    };
    h.add(TouchHandler::Began, this, bind(&TM::began));
    h.add(TouchHandler::Moved, this, bind(&TM::moved));
    h.add(TouchHandler::Ended, this, bind(&TM::ended));
    h.add(TouchHandler::Cancelled, this, [](int, Vec2) {});
    h.add(TouchHandler::Stationary, this, [](int, Vec2) {});
}

void TM::onDestroy() {
    // Removes the handlers registered under this component in onStart, if the handler object still
    // exists.
    if (GameObject* o = find("TouchHandler"))
        if (auto* h = o->get<TouchHandler>()) h->remove(this);
}

void TM::began(int, Vec2 pos) {
    if (zoom) return;
    Previous = Current = pos;
    StartTime = float(time().time);
    // A new touch drops what is left of the previous drag, so the camera stops gliding.
    Mag = {};
}

void TM::moved(int, Vec2 pos) {
    dt = false;
    if (zoom || !input::getButton("Fire1")) return;
    Current = pos;
    // Mag is the sum of the drag so far, not the last movement, so the camera keeps moving while
    // the finger rests.
    Mag += Current - Previous;
    Previous = Current;
}

void TM::ended(int, Vec2) {
    if (zoom) return;
    // Never cleared again: after the first lift the drag keeps decaying, even during a new drag.
    FingerUp = true;
    Previous = Current = {};
}

void TM::onFrame() {
    const Tuning tu = tuning();
    const float frameTime = time().deltaTime;
    if (tu.pinchAndDoubleTap) {
        if (readPinch(*this)) {
            // The flag stays up until no touch is left, so the finger that remains after a pinch
            // does not start a pan. Clearing Mag stops any glide.
            zoom = true;
            dt = false;
            Mag = {};
        } else if (input::touches().empty()) {
            zoom = false;
        }
        if (input::getButtonDown("Fire1")) {
            const float now = float(time().time);
            const Vec2 pointer = input::mousePosition();
            // A double tap is two presses less than 0.3 s and 25 units apart. The start value of
            // -1000 keeps the very first press from counting as the second.
            if (now - _doubleTapTimeD < 0.3f && distance(pointer, temp) < 25) {
                log::info("DoubleTapD");
                dt = true;
            }
            _doubleTapTimeD = now;
            temp = pointer;
        }
        if (zoom) return;
    }
    if (FingerUp) {
        // Each frame removes a share of Mag: at rate 3 and 0.02 s per frame that is 6%, so 100
        // becomes 94.
        Mag.x = lerp(Mag.x, 0, frameTime * tu.decayRate);
        Mag.y = lerp(Mag.y, 0, frameTime * tu.decayRate);
    }
    Camera* cam = Camera::main();
    if (!cam) return;
    Transform& t = cam->transform();
    float lo1, hi1, lo2, hi2;
    limits(lo1, hi1, lo2, hi2);
    // The limits apply to the local position while the movement is made in world space, so both
    // are read here.
    Vec3 local = t.localPosition();
    Vec3 pos = t.position();
    // This amounts to x minus Mag.x * frameTime * panRate: a Mag of 100 at rate 0.025 and 0.02 s
    // moves 0.05. The camera goes against the finger on x, and the second axis adds Mag.y instead.
    if (local.x >= lo1 && local.x <= hi1) pos.x = lerp(pos.x, pos.x - Mag.x, frameTime * tu.panRate);
    const float second = tu.secondAxisIsY ? local.y : local.z;
    if (second >= lo2 && second <= hi2) {
        float& w = tu.secondAxisIsY ? pos.y : pos.z;
        w = lerp(w, w + Mag.y, frameTime * tu.panRate);
    }
    t.setPosition(pos);
    // Read again after the move, because the local position may now be past a limit. With a margin
    // of 0.01, a camera beyond 10 goes back to 9.99; TM_Jet's margin of 0 puts it on the edge.
    local = t.localPosition();
    if (local.x > hi1) local.x = hi1 - tu.margin;
    if (local.x < lo1) local.x = lo1 + tu.margin;
    float& s = tu.secondAxisIsY ? local.y : local.z;
    if (s > hi2) s = hi2 - tu.margin;
    if (s < lo2) s = lo2 + tu.margin;
    t.setLocalPosition(local);
}

void CameraZoomPinch::onFrame() {
    if (!readPinch(*this)) return;
    Camera* cam = selectedCamera.get();
    if (!cam) return;
    const bool fast = speedTouch0 > minPinchSpeed && speedTouch1 > minPinchSpeed;
    // Fingers closing, or spreading by no more than 1, widen the view; a larger spread narrows it.
    // Both must be faster than minPinchSpeed. The step is per frame, not per second: from 60 the
    // default 4 gives 64 or 56, held within 40 to 90.
    if (touchDelta <= 1 && fast) {
        cam->fieldOfView = clamp(cam->fieldOfView + zoomspeed, 40, 90);
    } else if (touchDelta > 1 && fast) {
        cam->fieldOfView = clamp(cam->fieldOfView - zoomspeed, 40, 90);
    }
}

void AssignAimVal::onEnable() {
    auto* mine = get<ui::Slider>();
    GameObject* other = ActiveSlider.get();
    auto* theirs = other ? other->get<ui::Slider>() : nullptr;
    // Both objects need a Slider, otherwise this one keeps its value.
    if (mine && theirs) mine->setValue(theirs->value());
}

ENG_COMPONENT(TM) {
    t.field("leftside", &TM::leftside);
    t.field("rightside", &TM::rightside);
    t.field("downside", &TM::downside);
    t.field("upside", &TM::upside);
    t.field("zoomspeed", &TM::zoomspeed);
    t.field("MINSCALE", &TM::MINSCALE);
    t.field("MAXSCALE", &TM::MAXSCALE);
    t.field("minPinchSpeed", &TM::minPinchSpeed);
    t.field("varianceInDistances", &TM::varianceInDistances);
    t.field("selectedCamera", &TM::selectedCamera);
    t.field("boundaryLeft", &TM::boundaryLeft);
    t.field("boundaryRight", &TM::boundaryRight);
    t.field("boundaryUp", &TM::boundaryUp);
    t.field("boundaryDown", &TM::boundaryDown);
    t.field("boundaryUpRight", &TM::boundaryUpRight);
    t.field("boundaryUpLeft", &TM::boundaryUpLeft);
    t.field("boundaryDownRight", &TM::boundaryDownRight);
    t.field("boundaryDownLeft", &TM::boundaryDownLeft);
}
ENG_COMPONENT(TM_jet) { t.base<TM>(); }
// TM_Jet and TM_jet differ only in the case of one letter. TM_Jet pans by minX to maxY, so the
// inherited leftside, rightside, downside and upside do not limit it.
ENG_COMPONENT(TM_Jet) {
    t.base<TM>();
    t.field("minX", &TM_Jet::minX);
    t.field("maxX", &TM_Jet::maxX);
    t.field("minY", &TM_Jet::minY);
    t.field("maxY", &TM_Jet::maxY);
    t.field("Gradient", &TM_Jet::Gradient);
}
ENG_COMPONENT(CameraZoomPinch) {
    t.field("selectedCamera", &CameraZoomPinch::selectedCamera);
    t.field("zoomspeed", &CameraZoomPinch::zoomspeed);
    t.field("minPinchSpeed", &CameraZoomPinch::minPinchSpeed);
    t.field("MINSCALE", &CameraZoomPinch::MINSCALE);
    t.field("MAXSCALE", &CameraZoomPinch::MAXSCALE);
    t.field("varianceInDistances", &CameraZoomPinch::varianceInDistances);
}
ENG_COMPONENT(AssignAimVal) { t.field("ActiveSlider", &AssignAimVal::ActiveSlider); }
