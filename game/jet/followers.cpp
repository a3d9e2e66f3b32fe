/*
 * Eases cameras and scenery towards the jet, or towards a moving parent, with per-frame lerps
 * scaled by the frame time. The two camera components read the calibrated tilt and the input axes
 * themselves and turn their own local angles, without asking the jet for its attitude. The arena
 * edge turn does reach into the jet: it rotates the object and then hands the new angles to
 * JetController, which keeps its own copy. The sky dome looks the player up once, shortly after
 * creation, and is placed in the late frame step.
 */
#include "game/jet/followers.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/jet/jet_flight.h"

using namespace eng;

namespace {
// Maps an angle into the half turn either side of zero, so 350 becomes -10 and easing to a small
// target takes the short way.
float signedAngle(float a) { return deltaAngle(0, a); }
Vec2 axes() { return {input::getAxis("Horizontal"), input::getAxis("Vertical")}; }
}  // namespace

void CamController::onStart() {
    Vec3 e = transform().localEulerAngles();
    angles_ = {signedAngle(e.x), signedAngle(e.y), signedAngle(e.z)};
    startZ_ = transform().localPosition().z;
}

void CamController::onFrame() {
    const float dt = time().deltaTime;
    if (dt <= 0) return;
    Vec3 tilt = AccelerometerCalibrator::CalliberatedInput;
    Vec2 in = axes() + Vec2{tilt.x, tilt.y * 1.6f};
    in = {clamp(in.x, -1, 1), clamp(in.y, -1, 1)};
    // Each lerp covers a share of the remaining angle: at 60 frames a second dt * 5 is about a
    // twelfth, so the camera slows as it nears the target.
    angles_.x = lerpAngle(angles_.x, in.y * 12, dt * 5);
    angles_.y = lerpAngle(angles_.y, in.x * 20, dt * 1.5f);
    angles_.z = lerpAngle(angles_.z, in.x * 50, dt * 1.5f);
    transform().setLocalEulerAngles(angles_);
    Vec3 p = transform().localPosition();
    const bool inAir = !JetController::Landed;
    if (inAir && (std::fabs(in.x) >= 0.35f || std::fabs(in.y) >= 0.35f)) {
        // Strong input pulls the camera back 2 * 3 = 6 units a second until it is 20 behind its
        // start. Below 0.35 on both axes, or on the ground, it eases home.
        if (p.z > startZ_ - 20) p.z = lerp(p.z, p.z - 2, dt * 3);
    } else {
        p.z = lerp(p.z, startZ_, dt * 3);
    }
    transform().setLocalPosition(p);
}

ENG_COMPONENT(CamController) {}

void CamController1::onFrame() {
    const float dt = time().deltaTime;
    if (dt <= 0) return;
    Vec3 tilt = AccelerometerCalibrator::CalliberatedInput;
    // The sum is not clamped here, so tilt and keys together can turn this camera past 42, 70 and
    // 50 degrees.
    Vec2 in = axes() + Vec2{tilt.x, tilt.y};
    angles_.x = lerpAngle(angles_.x, 42 * in.y, dt * 1.75f);
    angles_.y = lerpAngle(angles_.y, 70 * in.x, dt * 1.5f);
    angles_.z = lerpAngle(angles_.z, 50 * in.x, dt * 1.5f);
    transform().setLocalEulerAngles(angles_);
}

ENG_COMPONENT(CamController1) {}

void follow::onFrame() {
    Transform& tr = transform();
    Vec3 p = tr.position();
    if (p.z >= maxz || p.z <= minz || p.x >= maxX || p.x <= minx) {
        tr.rotate({0, 180, 0});
        // Step back inside so the next frame does not turn again.
        p.x = clamp(p.x, minx + 1, maxX - 1);
        p.z = clamp(p.z, minz + 1, maxz - 1);
        tr.setPosition(p);
        // JetController writes its rotation from stored angles on its next frame, so without this
        // copy the half turn would be lost.
        if (JetController* j = object().get<JetController>()) {
            Vec3 e = tr.localEulerAngles();
            j->setAngles({signedAngle(e.x), signedAngle(e.y), signedAngle(e.z)});
        }
    }
}

ENG_COMPONENT(follow) {
    t.field("maxz", &follow::maxz);
    t.field("minz", &follow::minz);
    t.field("maxX", &follow::maxX);
    t.field("minx", &follow::minx);
}

void follow_waypath_obj::onFrame() {
    const float dt = time().deltaTime;
    GameObject* par = parentObj ? parentObj.get() : object().parent();
    if (!par || dt <= 0) return;
    Transform& tr = transform();
    Vec3 mine = tr.eulerAngles(), theirs = par->transform().eulerAngles();
    tr.setEulerAngles({lerpAngle(mine.x, theirs.x + Xdeviation, dt * 6), lerpAngle(mine.y, theirs.y, dt * 4),
                       lerpAngle(mine.z, theirs.z, dt * 6)});
    Vec3 p = tr.position(), q = par->transform().position();
    // Height follows at a tenth of the sideways rate, which smooths out the parent's climbs and
    // dips.
    tr.setPosition({lerp(p.x, q.x, dt * 5), lerp(p.y, q.y + Yabove, dt * 0.5f), lerp(p.z, q.z, dt * 5)});
}

ENG_COMPONENT(follow_waypath_obj) {
    t.field("parentObj", &follow_waypath_obj::parentObj);
    t.field("Xdeviation", &follow_waypath_obj::Xdeviation);
    t.field("Yabove", &follow_waypath_obj::Yabove);
}

void SCS::onCreate() { invoke("findPlayer", 0.05f); }
void SCS::findPlayer() {
    if (GameObject* p = findWithTag("Player")) player = p->ref();
}
void SCS::onFrame() { transform().rotate({0, CloudsSpeed * time().deltaTime, 0}, true); }
void SCS::onLateFrame() {
    if (GameObject* p = player.get()) {
        // The dome keeps its own height and takes just x and z from the player.
        Vec3 me = transform().position(), them = p->transform().position();
        transform().setPosition({them.x, me.y, them.z});
    }
}

ENG_COMPONENT(SCS) {
    t.field("CloudsSpeed", &SCS::CloudsSpeed);
    t.method("findPlayer", &SCS::findPlayer);
}

void hfhhf::onFrame() { transform().translate(Vec3::forward() * (speed * time().deltaTime)); }

ENG_COMPONENT(hfhhf) { t.field("speed", &hfhhf::speed); }
