/*
 * Counts a flight's fuel down in seconds and, once it is gone, takes the jet away from its
 * controller and glides it down. The countdown drives the fuel gauge; after it ends, the same
 * frame method shows the empty state and moves the jet directly. A separate component adds a cash
 * reward to the saved total on contact with an enemy jet.
 */
#include "game/jet/fuel.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "game/flow/flow_support.h"
#include "game/flow/pref_keys.h"
#include "game/jet/jet_flight.h"
#include "game/jet/jet_mission.h"

using namespace eng;
using namespace prefkeys;

void FuelDecreaser::onEnable() {
    // Enabling the component again must not refill the tank, so the starting amount is taken once.
    if (begun_) return;
    begun_ = true;
    full_ = left_ = timeToEndMission;
}

void FuelDecreaser::onFrame() {
    // The tank stops counting once the mission has ended: a won mission must not run dry under its
    // result screen (the out-of-fuel warning over "Mission Complete", the jet sinking, the beep).
    if (auto* m = world().findComponent<JetMission>(); m && m->state() != JetMission::State::Flying) return;
    const float dt = time().deltaTime;
    if (left_ > 0) {
        // Clamped at zero, and this frame still returns: the empty branch below begins on the next
        // one.
        left_ = std::max(0.0f, left_ - dt);
        flow::setFill(fuelImage, full_ > 0 ? left_ / full_ : 0);
        return;
    }
    emptyFor_ += dt;
    flow::setFill(fuelImage, 0);
    flow::setActive(buttonHider, true);
    if (auto* s = slider ? slider->get<ui::Slider>() : nullptr) s->setValue(s->minValue);
    // The controller would overwrite the glide's rotation with its own stored angles, so it is
    // switched off before the jet is moved here.
    if (auto* j = object().get<JetController>()) j->setEnabled(false);
    flow::setActive(HealthBlinker, true);
    Transform& tr = transform();
    Vec3 e = tr.eulerAngles();
    tr.setEulerAngles({lerpAngle(e.x, 0, dt), e.y, lerpAngle(e.z, 0, dt)});
    // Sinks 20 units for 60 forward each second, a slope of one in three, while the lerp above
    // levels pitch and roll and keeps the heading.
    tr.translate(Vec3{0, -20 * dt, 60 * dt});
    for (ObjectRef o : {elevatorGO1, elevatorGO2})
        if (GameObject* g = o.get()) {
            Vec3 le = g->transform().localEulerAngles();
            g->transform().setLocalEulerAngles({lerpAngle(le.x, 0, dt), le.y, le.z});
        }
    if (isTrue(SoundOn)) flow::setActive(FuelBeep, true);
}

ENG_COMPONENT(FuelDecreaser) {
    t.field("timeToEndMission", &FuelDecreaser::timeToEndMission);
    t.field("fuelImage", &FuelDecreaser::fuelImage);
    t.field("slider", &FuelDecreaser::slider);
    t.field("buttonHider", &FuelDecreaser::buttonHider);
    t.field("HealthBlinker", &FuelDecreaser::HealthBlinker);
    t.field("FuelBeep", &FuelDecreaser::FuelBeep);
    t.field("elevatorGO1", &FuelDecreaser::elevatorGO1);
    t.field("elevatorGO2", &FuelDecreaser::elevatorGO2);
}

void CollisionCashChecker::onContact(const Contact& c) {
    GameObject* o = c.other.get();
    // paid_ limits the reward to one payment per component, however many contacts follow.
    if (paid_ || !o || !o->compareTag("EnemyJet")) return;
    paid_ = true;
    write(prefkeys::cash, read(prefkeys::cash) + Amount);
}

ENG_COMPONENT(CollisionCashChecker) { t.field("Amount", &CollisionCashChecker::Amount); }
