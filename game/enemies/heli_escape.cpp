#include "game/enemies/heli_escape.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/mission_link.h"

using namespace eng;

namespace {
// The rotor spinner belongs to the helicopter models of the jet mode; it is looked up by name so
// that a rotator without one is simply left alone.
constexpr const char* kRotorSpinner = "StartHeli";
}  // namespace

ENG_COMPONENT(SoldierReachHeli) {
    t.field("heliSoldier", &SoldierReachHeli::heliSoldier);
    t.field("Heli", &SoldierReachHeli::Heli);
    t.field("rotator", &SoldierReachHeli::rotator);
    t.method("FlyHeli", &SoldierReachHeli::FlyHeli);
}

ENG_COMPONENT(FlyHeliAtPath) {
    t.field("targetPoints", &FlyHeliAtPath::targetPoints);
    t.field("heliMovmentSpeed", &FlyHeliAtPath::heliMovmentSpeed);
    t.field("currentPoint", &FlyHeliAtPath::currentPoint);
    t.field("moveTrue", &FlyHeliAtPath::moveTrue);
    t.field("BaseCommanderInfo", &FlyHeliAtPath::BaseCommanderInfo);
}

void SoldierReachHeli::onFrame() {
    GameObject* soldier = heliSoldier.get();
    if (!soldier || distance(transform().position(), soldier->transform().position()) >= 0.6f) return;
    soldier->setActive(false);
    if (GameObject* r = rotator.get())
        if (Component* spinner = r->getByTypeName(kRotorSpinner)) spinner->setEnabled(true);
    invoke("FlyHeli", 2);  // again each frame he stays boarded; the flight starts once
}

void SoldierReachHeli::FlyHeli() {
    if (GameObject* h = Heli.get())
        if (auto* fly = h->get<FlyHeliAtPath>()) fly->setEnabled(true);
}

void FlyHeliAtPath::onFrame() {
    if (targetPoints.size() < 2) {
        log::warning(object().name() + ": FlyHeliAtPath needs at least two target points");
        setEnabled(false);
        return;
    }
    Transform& tr = transform();
    const float dt = time().deltaTime;
    if (currentPoint >= int(targetPoints.size())) return;  // past its last point it hovers
    GameObject* target = targetPoints[std::size_t(currentPoint)].get();
    if (!target) return;
    Rigidbody* body = get<Rigidbody>();
    auto moveTo = [&](Vec3 p) {
        if (body) body->movePosition(p);
        else tr.setPosition(p);
    };
    if (currentPoint == 0) {
        moveTo(tr.position() + Vec3::up() * (2 * dt));
    } else {
        Vec3 to = target->transform().position() - tr.position();
        if (to.sqrLength() > 1e-6f) tr.setRotation(slerp(tr.rotation(), Quat::lookRotation(to, Vec3::up()), dt));
        if (moveTrue) {
            moveTo(tr.position() + tr.forward() * (heliMovmentSpeed * dt));
            if (GameObject* info = BaseCommanderInfo.get()) info->setActive(true);
        }
    }
    if (distance(tr.position(), target->transform().position()) < 1) ++currentPoint;
    // It flies on only once it faces the marker; its own hull does not count as a sighting.
    for (const physics::RayHit& hit : physics::raycastAll(tr.position() + Vec3::up() * 0.3f, tr.forward())) {
        if (!hit.object || hit.object == &object() || hit.object->isDescendantOf(&object())) continue;
        if (hit.object->compareTag("HelIForwardPoint")) moveTrue = true;
        break;
    }
    if (GameObject* p1 = targetPoints[1].get())
        if (distance(tr.position(), p1->transform().position()) < 1) flow::decideLost(true);
}
