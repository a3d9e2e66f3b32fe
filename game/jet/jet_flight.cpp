/*
 * Turns tilt, axes and the on-screen stick into one input pair and flies the jet with it. The
 * calibrator and the stick publish their values, JetSurfaces::readInput sums and clamps them, and
 * each controller's frame method eases its stored angles towards the result, moves the jet and
 * passes the same input to the control surfaces. The stored angles, not the transform, are the
 * source of the rotation, so code that turns the jet from outside has to update them too. The
 * static Landed flag splits free flight into a ground and an air branch and is also read by the
 * chase camera. Calibration is static as well, so one reference serves all readers.
 */
#include "game/jet/jet_flight.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/flow/flow_support.h"

using namespace eng;

namespace {

float towards(float a, float b, float factor) { return lerp(a, b, factor); }
float towardsAngle(float a, float b, float factor) { return lerpAngle(a, b, factor); }
/// Euler angles kept in -180..180, so interpolation towards small targets goes the short way.
float signedAngle(float a) { return deltaAngle(0, a); }

// Gives null both for an unset reference and for an object without a slider, so callers need a
// single test.
ui::Slider* sliderOf(ObjectRef o) { return o ? o->get<ui::Slider>() : nullptr; }

}  // namespace

// ---- AccelerometerCalibrator ----------------------------------------------------------------------

Vec3 AccelerometerCalibrator::reference{};
Vec3 AccelerometerCalibrator::CalliberatedInput{};

void AccelerometerCalibrator::update() { CalliberatedInput = input::acceleration() - reference; }
void AccelerometerCalibrator::onFrame() { update(); }
void AccelerometerCalibrator::Calliberate() {
    reference = input::acceleration();
    // Refreshes the published value at once, so code that reads it later in this frame already
    // sees the new neutral.
    update();
}

ENG_COMPONENT(AccelerometerCalibrator) { t.method("Calliberate", &AccelerometerCalibrator::calliberateNow); }

// These statics outlive the components that use them, so a registered reset puts them back to
// their starting values.
const bool kCalibratorReset = registerStaticReset([] {
    AccelerometerCalibrator::reference = {};
    AccelerometerCalibrator::CalliberatedInput = {};
    JetController::Landed = false;
});

// ---- OnScreenJoystick -----------------------------------------------------------------------------

void OnScreenJoystick::onFrame() {
    auto* rt = object().get<ui::RectTransform>();
    if (!rt) return;
    const Screen& s = world().screen();
    const Vec2 c = rt->screenCenter();  // origin top left
    const Rect box = rt->screenRect();
    const Vec2 half{box.width * 0.5f, box.height * 0.5f};
    bool held = false;
    for (const input::Touch& t : input::touches()) {
        // Touches count y from the bottom and the rectangle from the top: on a screen 1000 high, a
        // touch at y 200 becomes 800.
        Vec2 p{t.position.x, float(s.height) - t.position.y};
        // A finger is taken just when it goes down inside the box. One that slides in from
        // elsewhere is ignored, and one already taken may leave the box and keeps steering.
        if (finger_ < 0 && t.phase == input::Touch::Began && std::fabs(p.x - c.x) <= half.x && std::fabs(p.y - c.y) <= half.y)
            finger_ = t.fingerId;
        if (t.fingerId != finger_) continue;
        if (t.phase == input::Touch::Ended || t.phase == input::Touch::Canceled) {
            finger_ = -1;
            // Leaves held false, so the stick returns to its centre below in the same frame.
            break;
        }
        held = true;
        // The y difference is reversed to make up positive. With a half width of 100, a finger 50
        // right of centre gives 0.5 and one 180 away is clamped to 1. The lower limit of 1
        // prevents a division by zero for an empty box.
        pos_ = {clamp((p.x - c.x) / std::max(1.0f, half.x), -1, 1), clamp((c.y - p.y) / std::max(1.0f, half.y), -1, 1)};
    }
    // Also covers a finger that disappears from the touch list without an end phase; the stick
    // would otherwise stay deflected and block the next press.
    if (!held) {
        finger_ = -1;
        pos_ = {};
    }
    if (auto* k = knob ? knob->get<ui::RectTransform>() : nullptr) {
        Vec2 size = rt->sizeDelta;
        // Full deflection shifts the knob by 35% of the stick's size: 70 units for a size of 200.
        k->anchoredPosition = {pos_.x * size.x * 0.35f, pos_.y * size.y * 0.35f};
    }
}

ENG_COMPONENT(OnScreenJoystick) { t.field("knob", &OnScreenJoystick::knob); }

// ---- shared surfaces ------------------------------------------------------------------------------

Vec2 JetSurfaces::readInput(float tiltGain, bool diveBoost) const {
    Vec3 tilt = AccelerometerCalibrator::CalliberatedInput * tiltGain;
    // Applied on top of the gain: a raw tilt y of -0.2 with gain 1.3 is -0.26, and above height 25
    // it becomes -0.416. Axes and stick are added afterwards and are not boosted.
    if (diveBoost && tilt.y < 0 && transform().position().y > 25) tilt.y *= 1.6f;
    Vec2 in{tilt.x + input::getAxis("Horizontal"), tilt.y + input::getAxis("Vertical")};
    if (GameObject* j = joystick.get())
        if (auto* stick = j->get<OnScreenJoystick>()) in = in + stick->position();
    // Clamping the sum means that several sources used together steer no harder than one at full
    // deflection.
    return {clamp(in.x, -1, 1), clamp(in.y, -1, 1)};
}

// Must run before the first moveSurfaces call, which turns the parts relative to the rest
// rotations stored here. It also seeds rot from the placed attitude, so the jet does not snap to
// another one on its first frame.
void JetSurfaces::takeSurfaceAngles() {
    Vec3 e = transform().localEulerAngles();
    rot = {signedAngle(e.x), signedAngle(e.y), signedAngle(e.z)};
    auto base = [](ObjectRef o) { return o ? o->transform().localRotation() : Quat::identity(); };
    baseStab_ = base(stablizers);
    baseStab1_ = base(stablizers1);
    baseLA_ = base(LeftAlliron);
    baseRA_ = base(RightAlliron);
    baseR_ = base(Radr);
    baseR2_ = base(Radr2);
}

void JetSurfaces::moveSurfaces(Vec2 in, float dt) {
    // Surface angles are eased by a fraction per frame, so the parts trail the stick. The ailerons
    // get opposite signs and so deflect against each other, while both rudders share one sign.
    srot = towardsAngle(srot, -in.y * 40, dt * 1.5f);
    if (in.x != 0) {
        LArot = towardsAngle(LArot, in.x * 45, dt * 1.5f);
        RArot = towardsAngle(RArot, -in.x * 45, dt * 1.5f);
        RadrRot = towardsAngle(RadrRot, -in.x * 40, dt * 1.5f);
        RadrRot2 = towardsAngle(RadrRot2, -in.x * 40, dt * 1.5f);
    } else {
        LArot = towardsAngle(LArot, 0, dt * 1.5f);
        RArot = towardsAngle(RArot, 0, dt * 1.5f);
        RadrRot = towardsAngle(RadrRot, 0, dt * 1.5f);
        RadrRot2 = towardsAngle(RadrRot2, 0, dt * 1.5f);
    }
    auto turn = [](ObjectRef o, Quat base, Vec3 e) {
        // Multiplying onto the rest rotation keeps the part's mounting angle in the model. Setting
        // the deflection alone would lose it.
        if (GameObject* g = o.get()) g->transform().setLocalRotation(base * Quat::euler(e));
    };
    turn(stablizers, baseStab_, {srot, 0, 0});
    turn(stablizers1, baseStab1_, {srot, 0, 0});
    turn(LeftAlliron, baseLA_, {LArot, 0, 0});
    turn(RightAlliron, baseRA_, {RArot, 0, 0});
    turn(Radr, baseR_, {0, RadrRot, 0});
    turn(Radr2, baseR2_, {0, RadrRot2, 0});
}

void JetSurfaces::ResetAnimator() {
    if (auto* a = F16 ? F16->get<Animator>() : nullptr) {
        a->setBool("Multiroling", false);
        a->setBool("MultirolingN", false);
    }
}

// ---- JetController (free flight) ------------------------------------------------------------------

bool JetController::Landed = false;

float JetController::throttle() const {
    ui::Slider* s = sliderOf(Throtle);
    return s ? s->normalizedValue() : 0;
}

void JetController::onStart() {
    // Static, so the jet that starts last decides the value for all of them.
    Landed = !AirStart;
    takeSurfaceAngles();
    if (!AirStart) flow::setActive(Brks, true);
}

void JetController::onFrame() {
    const float dt = time().deltaTime;
    if (dt <= 0) return;
    Transform& tr = transform();
    // The height is checked before this frame's move, so the jet may pass the ceiling for one
    // frame. It is put 0.1 below the limit because the test includes the limit itself.
    if (tr.position().y >= UpperY) {
        Vec3 p = tr.position();
        p.y = UpperY - 0.1f;
        tr.setPosition(p);
    }
    const Vec2 in = readInput(1.3f, true);
    const float th = throttle();
    if (!Landed) {
        // Pitch authority doubles from 25 to 50 degrees once sp reaches 600.
        rot.x = towardsAngle(rot.x, in.y * (sp >= 600 ? 50.0f : 25.0f), dt * 0.7f);
        rot.z = towardsAngle(rot.z, in.x * -45, dt * 0.75f);
    }
    if (in.x != 0) {
        // The yaw target moves along with the yaw, so the heading keeps turning while input is
        // held: at full input 40 * 2 = 80 degrees a second in the air, against 30 * 0.5 = 15 on
        // the ground.
        if (!Landed) rot.y = towardsAngle(rot.y, rot.y + in.x * 40, dt * 2);
        else rot.y = towardsAngle(rot.y, rot.y + in.x * 30, dt * 0.5f);
    }
    if (Landed) {
        rot.x = towardsAngle(rot.x, 0, dt);
        rot.z = towardsAngle(rot.z, 0, dt);
        flow::setActive(Brks, true);
        sp = towards(sp, 0, dt * 0.0005f);
        // The brake wins over the throttle: while it is held, the jet cannot gather speed for
        // take-off.
        if (Brake) {
            sp = towards(sp, 0, dt * 0.4f);
        } else if (th > 0.05f) {
            sp = towards(sp, speedmax * th, dt * 0.05f);
            // Take-off needs sp above 400. As sp only approaches speedmax * th, a speedmax of 1200
            // needs a throttle above one third: at 0.3 the target is 360 and the jet stays on the
            // ground.
            if (sp > 400) {
                Landed = false;
                flow::setActive(Brks, false);
            }
        }
        // Also runs on the frame of take-off, so the fire buttons appear one frame later, from the
        // air branch.
        flow::setActive(FireButton, false);
        flow::setActive(GFireButton, false);
    } else {
        float target = speedmax * th;
        float wantDrag = 50;
        if (th <= 0.4f) {
            // Adds a little under 200 to the target at low throttle, so a closed throttle still
            // leaves some airspeed. At 60 frames a second it is 200 * (1 - 7 / 60), about 177.
            target += towards(200, 0, dt * 7);
            wantDrag = 2;
        }
        sp = towards(sp, target, dt * 0.05f);
        if (auto* body = object().get<Rigidbody>()) body->drag = towards(body->drag, wantDrag, dt);
        flow::setActive(FireButton, true);
        flow::setActive(GFireButton, true);
    }
    // Uses the slider's raw value rather than the normalised one; the 0.3 keeps the engine audible
    // at idle.
    if (auto* a = EngineSound ? EngineSound->get<AudioSource>() : nullptr) a->pitch = (sliderOf(Throtle) ? sliderOf(Throtle)->value() : 0) + 0.3f;
    // An sp of 600 moves the jet 120 units a second. The step comes before the new rotation is
    // written, so it follows the previous frame's heading.
    tr.translate(Vec3::forward() * (sp * dt * kUnitsPerSecondPerSp));
    tr.setLocalRotation(Quat::euler(rot));
    moveSurfaces(in, dt);
}

void JetController::onLateFrame() {
    const float th = throttle();
    // Particle size runs from 8 with the throttle closed to 14 when fully open.
    for (ObjectRef o : {EngineThrust, EngineThrust2})
        if (auto* p = o ? o->get<ParticleSystem>() : nullptr) p->startSize = 6 * th + 8;
    if (GameObject* t = LGtext.get()) {
        Vec3 p = t->transform().localPosition();
        p.y = flow::isActiveSelf(LandGear) ? -60.0f : 20.0f;
        t->transform().setLocalPosition(p);
    }
}

void JetController::disableTyres() {
    for (ObjectRef o : {LandGear, Ftire, Rtire, Ltire}) flow::setActive(o, false);
}

// Both controllers register the inherited fields under their own type, so a new shared field has
// to be added here to reach the two of them.
#define JET_SURFACE_FIELDS(T)                                  \
    t.field("stablizers", &T::stablizers);                     \
    t.field("stablizers1", &T::stablizers1);                   \
    t.field("LeftAlliron", &T::LeftAlliron);                   \
    t.field("RightAlliron", &T::RightAlliron);                 \
    t.field("Radr", &T::Radr);                                 \
    t.field("Radr2", &T::Radr2);                               \
    t.field("F16", &T::F16);                                   \
    t.field("joystick", &T::joystick);                         \
    t.method("ResetAnimator", &T::ResetAnimator)

ENG_COMPONENT(JetController) {
    JET_SURFACE_FIELDS(JetController);
    t.field("UpperY", &JetController::UpperY);
    t.field("speedmax", &JetController::speedmax);
    t.field("AirStart", &JetController::AirStart);
    t.field("Throtle", &JetController::Throtle);
    t.field("Brks", &JetController::Brks);
    t.field("EngineThrust", &JetController::EngineThrust);
    t.field("EngineThrust2", &JetController::EngineThrust2);
    t.field("LandGear", &JetController::LandGear);
    t.field("Ftire", &JetController::Ftire);
    t.field("Rtire", &JetController::Rtire);
    t.field("Ltire", &JetController::Ltire);
    t.field("LGtext", &JetController::LGtext);
    t.field("FireButton", &JetController::FireButton);
    t.field("GFireButton", &JetController::GFireButton);
    t.field("EngineSound", &JetController::EngineSound);
    t.field("sp", &JetController::sp);
    t.method("StartBrake", &JetController::StartBrake);
    t.method("StopBrake", &JetController::StopBrake);
    t.method("calliberate", &JetController::calliberate);
    t.method("disableTyres", &JetController::disableTyres);
    t.method("LandingMechanism", &JetController::LandingMechanism);
}

// ---- JetController1 (rail flight) ----------------------------------------------------------------

void JetController1::onEnable() {
    // Enabling again must not start a second repeating roll or take deflected surfaces as their
    // rest rotations.
    if (started_) return;
    started_ = true;
    // Has to come before takeSurfaceAngles, so that the fallback part gets its rest rotation
    // stored as well. Both rudder angles then ease alike and write the same result twice.
    if (!Radr2) Radr2 = Radr;
    takeSurfaceAngles();
    AccelerometerCalibrator::Calliberate();
    // Calibrates a second time after half a second; the attitude at that moment replaces the one
    // just taken.
    invoke("callib", 0.5f);
    // The interval is drawn once, so the gap between this jet's rolls stays constant after the
    // first one at 10 seconds.
    if (object().compareTag("Player")) invokeRepeating("Rolling", 10, float(eng::random().range(10, 15)));
}

void JetController1::Rolling() {
    const int draw = eng::random().range(0, 2);
    if (auto* a = F16 ? F16->get<Animator>() : nullptr) {
        // Both flags are written on each draw, so they are never true together.
        a->setBool("MultirolingN", draw == 1);
        a->setBool("Multiroling", draw == 0);
    }
    // Three seconds is shorter than the repeat interval, so the flags are cleared before the next
    // roll is drawn.
    invoke("ResetAnimator", 3);
}

void JetController1::onFrame() {
    const float dt = time().deltaTime;
    if (dt <= 0) return;
    const Vec2 in = readInput(4, false);
    rot.x = towardsAngle(rot.x, in.y * 50, dt);
    rot.z = towardsAngle(rot.z, in.x * -45, dt * 2);
    Transform& tr = transform();
    Vec3 p = tr.localPosition();
    if (in.x != 0 && p.x >= LowerX && p.x <= UpperX) p.x += in.x * dt * 75;
    // Subtracted because positive input also pitches the nose down, so the jet sinks as it dips.
    // At full input it moves 25 units a second vertically and 75 sideways.
    if (in.y != 0 && p.y >= LowerY && p.y <= UpperY) p.y -= in.y * dt * 25;
    if (p.x <= LowerX) p.x = LowerX;
    else if (p.x >= UpperX) p.x = UpperX;
    // Both axes are held to the box after the step. Height is put 0.1 inside its limit, while x
    // rests exactly on it, which the inclusive range test above still accepts.
    if (p.y <= LowerY) p.y = LowerY + 0.1f;
    else if (p.y >= UpperY) p.y = UpperY - 0.1f;
    tr.setLocalPosition(p);
    tr.setLocalRotation(Quat::euler(rot));
    moveSurfaces(in, dt);
}

ENG_COMPONENT(JetController1) {
    JET_SURFACE_FIELDS(JetController1);
    t.field("UpperY", &JetController1::UpperY);
    t.field("LowerY", &JetController1::LowerY);
    t.field("UpperX", &JetController1::UpperX);
    t.field("LowerX", &JetController1::LowerX);
    t.method("callib", &JetController1::callib);
    t.method("Rolling", &JetController1::Rolling);
}

// ---- small helpers -------------------------------------------------------------------------------

void EngineController::Engine() {
    // The slider's own visibility is the on/off state, so each call flips the whole group and the
    // controller together.
    const bool on = !flow::isActiveSelf(throttleSlider);
    for (ObjectRef o : {throttleSlider, brakeButton, thrustEffect, wingTrail1, wingTrail2}) flow::setActive(o, on);
    if (JetController* j = jet.get()) j->setEnabled(on);
}

ENG_COMPONENT(EngineController) {
    t.field("throttleSlider", &EngineController::throttleSlider);
    t.field("brakeButton", &EngineController::brakeButton);
    t.field("thrustEffect", &EngineController::thrustEffect);
    t.field("wingTrail1", &EngineController::wingTrail1);
    t.field("wingTrail2", &EngineController::wingTrail2);
    t.field("jet", &EngineController::jet);
    t.method("Engine", &EngineController::Engine);
}

// Searched on each call, so the buttons hold no reference to a jet. Gives null when the tagged
// player has no JetController, as with a rail jet, and the calls then do nothing.
static JetController* playerJet() {
    GameObject* p = findWithTag("Player");
    return p ? p->get<JetController>() : nullptr;
}
void brakeLanding::StartBrake() { if (JetController* j = playerJet()) j->StartBrake(); }
void brakeLanding::StopBrake() { if (JetController* j = playerJet()) j->StopBrake(); }
void brakeLanding::LandingMechanism() { if (JetController* j = playerJet()) j->LandingMechanism(); }

ENG_COMPONENT(brakeLanding) {
    t.method("StartBrake", &brakeLanding::StartBrake);
    t.method("StopBrake", &brakeLanding::StopBrake);
    t.method("LandingMechanism", &brakeLanding::LandingMechanism);
}

void MultiRole::onFrame() {
    if (!input::getMouseButton(0)) {
        // Letting go clears the sum, so separate short drags do not add up to a swipe.
        drag_ = 0;
        return;
    }
    float dx = input::getAxis("Mouse X");
    drag_ += dx;
    // Needs both a total above 30 and movement to the same side in this frame, so it reports
    // repeatedly while the drag goes on and stops when the pointer rests.
    if (dx > 0 && drag_ > 30) log::info("right");
    else if (dx < 0 && drag_ < -30) log::info("left");
}

ENG_COMPONENT(MultiRole) {}
