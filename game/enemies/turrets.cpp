/*
 * Aims three kinds of gun at a target and limits how often they shoot. Turretfire repeats its
 * shots, held back by range, sight, angle and a cooldown, while the two tank components fire once
 * through delayed calls. Those calls are scheduled again on many frames, so a one-shot flag in the
 * called method, not the scheduling, keeps it to a single rocket.
 */
#include "game/enemies/turrets.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/mission_link.h"

using namespace eng;

ENG_COMPONENT(Turretfire) {
    t.field("Range", &Turretfire::Range);
    t.field("weapon", &Turretfire::weapon);
    t.field("delay", &Turretfire::delay);
    t.field("crew", &Turretfire::crew);
}

namespace {
// Whether a ray's hit is the player: the collider's object or one it belongs to is tagged so.
bool isPlayer(const GameObject* o) {
    // The ray may hit a child collider such as a limb, so the tag is looked for up the parent
    // chain.
    for (; o; o = o->parent())
        if (o->compareTag("Player")) return true;
    return false;
}
}  // namespace

void Turretfire::onEnable() {
    // Counting from now makes the first shot wait a full delay too.
    t = float(eng::time().time);
    target = eng::findWithTag("Player");
    // Remembered apart from the reference, so that a crew reference that has become empty means
    // the gunner is gone and not that the turret never needed one.
    if (crew) manned = true;
}

void Turretfire::onFrame() {
    // A mission's player comes out after its intro, later than the turret: looked for until found.
    if (!target) target = eng::findWithTag("Player");
    GameObject* tgt = target.get();
    if (!tgt) return;
    if (manned) {
        GameObject* c = crew.get();
        if (!c || !c->activeInHierarchy() || c->destroyRequested()) return;  // nobody at the gun
    }
    Transform& tr = transform();
    Vec3 to = tgt->transform().position() - tr.position();
    // Standing on the target leaves no direction to normalize.
    if (to.sqrLength() < 1e-8f) return;
    // A 0.02 s frame closes a tenth of the remaining turn.
    tr.setRotation(lerp(tr.rotation(), Quat::lookRotation(to.normalized()), eng::time().deltaTime * 5));
    // The line of sight: a ray that meets something tells whether it is the player; one that
    // meets nothing leaves `fire` as it was.
    physics::RayHit hit;
    if (physics::raycast(tr.position(), to.normalized(), hit)) fire = isPlayer(hit.object);
    // The angle is tested after this frame's turn; a dot product above 0.7 means the target is
    // within about 45 degrees of the barrel.
    if (to.length() < float(Range) && fire && dot(to.normalized(), tr.forward()) > 0.7f) {
        // t holds the time of the last shot; turning and the sight check above go on during the
        // cooldown.
        if (eng::time().time - t < delay) return;
        if (GameObject* w = weapon.get()) w->send("Shoot");
        ++shots;
        t = float(eng::time().time);
    }
}

ENG_COMPONENT(TankTurretRotator) {
    t.field("myTurret", &TankTurretRotator::myTurret);
    t.field("rocketPrefab", &TankTurretRotator::rocketPrefab);
    t.field("rocketInsPoint", &TankTurretRotator::rocketInsPoint);
    t.field("tempPointer", &TankTurretRotator::tempPointer);
    t.method("FireOneRocket", &TankTurretRotator::FireOneRocket);
}

void TankTurretRotator::onEnable() {
    // Enabling the tank again gives it a new rocket.
    oneRocketFire = false;
    target = eng::find("Player");
}

void TankTurretRotator::onFrame() {
    GameObject* ptr = tempPointer.get();
    GameObject* tgt = target.get();
    // The pointer snaps to the player at once and serves as the aim; the turret then closes a
    // tenth of the gap per frame, leaving about 35% after ten frames.
    if (ptr && tgt) ptr->transform().lookAt(tgt->transform().position());
    if (GameObject* turret = myTurret.get(); turret && ptr)
        turret->transform().setRotation(lerp(turret->transform().rotation(), ptr->transform().rotation(), 0.1f));
    invoke("FireOneRocket", 3);
}

void TankTurretRotator::FireOneRocket() {
    if (oneRocketFire) return;
    GameObject* at = rocketInsPoint.get();
    GameObject* proto = rocketPrefab.get();
    // Checked before the flag is set, so a missing reference does not use up the rocket and a
    // later scheduled call can still fire.
    if (!at || !proto) return;
    oneRocketFire = true;
    eng::world().spawn(*proto, at->transform().position(), at->transform().rotation());
}

ENG_COMPONENT(Level10TankAI) {
    t.field("turret", &Level10TankAI::turret);
    t.field("target", &Level10TankAI::target);
    t.field("rocketPrefab", &Level10TankAI::rocketPrefab);
    t.field("rocketFirePos", &Level10TankAI::rocketFirePos);
    t.field("OilTanker", &Level10TankAI::OilTanker);
    t.field("DustEffect", &Level10TankAI::DustEffect);
    t.method("FireRocket", &Level10TankAI::FireRocket);
    t.method("AllowFireTrue", &Level10TankAI::AllowFireTrue);
}

void Level10TankAI::onFrame() {
    // Two delays add up here: 3 s from the first fire until allowFire is set, then 5 s until the
    // first FireRocket call.
    if (OilTanker && allowFire) {
        GameObject* tu = turret.get();
        GameObject* tg = target.get();
        if (tu && tg) {
            Vec3 to = tg->transform().position() - transform().position();
            if (to.sqrLength() > 1e-8f)
                tu->transform().setRotation(
                    slerp(tu->transform().rotation(), Quat::lookRotation(to.normalized()), eng::time().deltaTime * 0.6f));
        }
        invoke("FireRocket", 5);
    }
    if (enemies::mission::firstFire()) invoke("AllowFireTrue", 3);
}

void Level10TankAI::FireRocket() {
    // The tanker is tested again because it can be lost during the 5 s the call was pending.
    if (!OilTanker || !fireOnce) return;
    GameObject* at = rocketFirePos.get();
    GameObject* proto = rocketPrefab.get();
    if (!at || !proto) return;
    GameObject* r = eng::world().spawn(*proto, at->transform().position(), at->transform().rotation());
    // The push follows the muzzle's forward axis; a prefab without a Rigidbody is spawned but gets
    // no push.
    if (auto* b = r->get<eng::Rigidbody>()) b->addForce(at->transform().forward() * 6000);
    if (GameObject* d = DustEffect.get()) d->setActive(true);
    fireOnce = false;
}
