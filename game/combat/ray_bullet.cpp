/*
 * Carries one bullet from its start to its end. onStart fixes direction and speed, and each
 * physics step then turns the path covered into hits through resolveStretch, looks ahead for a
 * coming target and moves the bullet on. onFrame only measures the gap used as one lower bound for
 * the next sweep. hittedList and hitcount persist across steps, so overlapping sweeps don't strike
 * a collider twice, and destroyed stops further work once end() has run.
 */
#include "game/combat/ray_bullet.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/combat_util.h"
#include "game/combat/gun.h"
#include "game/combat/hit_receivers.h"
#include "game/combat/object_hit.h"

using namespace eng;

static bool listed(const std::vector<std::string>& list, const std::string& tag) {
    return std::find(list.begin(), list.end(), tag) != list.end();
}

void RayBullet::onCreate() { initialPosition = transform().position(); }

// Reads the rigid body's speed when there is one, so changes made by physics steer the sweeps;
// otherwise the bullet's own stored velocity.
Vec3 RayBullet::velocity() const {
    if (!ownsBody_)
        if (auto* rb = get<Rigidbody>()) return rb->velocity;
    return ownVelocity_;
}

void RayBullet::onStart() {
    if (GameObject* g = findWithTag("gun"))
        if (Gun* gun = g->get<Gun>())
            if (gun->hasHit1) {
                target1 = gun->hit1Object;
                hitPosition = gun->hit1Point;
                // Must come before the forward direction is read below, as that turn decides the
                // flight. A hit point practically on the bullet gives no direction to look in, so
                // the spawn rotation stays.
                if (distance(hitPosition, transform().position()) > 1e-3f) transform().lookAt(hitPosition);
            }
    initialDirection = transform().forward();
    initialVelocity = initialDirection * ForceShoot;
    pointShoot = latestPosition = transform().position();
    ownsBody_ = get<Rigidbody>() == nullptr;
    if (ownsBody_) ownVelocity_ = initialVelocity;
    else combat::setupBody(object(), 1, 0, 0, initialVelocity);
    hited = firsthited = false;
    // Looked up before the first report, because report() stays silent for a bullet with its own
    // rig.
    if (GameObject* rig = object().findChild("myActionCam")) myCamera = rig->ref();
    report("BulletFired");
}

// The scene-wide bullet-time camera ("ActionCamera"), when the mission has one, hears of the
// bullet's moments; a bullet that carries its own camera rig leaves it out.
void RayBullet::report(const char* moment) {
    if (myCamera) return;
    if (GameObject* cam = find("ActionCamera")) cam->send(moment, Value(object().ref()));
}

void RayBullet::onPhysicsStep() {
    const Vec3 v = velocity();
    if (v.sqrLength() > 1e-6f) transform().setForward(v);
    const Vec3 dir = v.sqrLength() > 1e-6f ? v.normalized() : transform().forward();
    // Remembered so that the look ahead is skipped on a step whose sweep has just struck
    // something.
    const bool hitBefore = hited;
    if (!destroyed) {
        if (firstStep_) {
            // No path lies behind the bullet yet, so the first step sweeps forward from the start
            // instead.
            resolveStretch(initialPosition, initialDirection, FirstRaylength, true);
            firstStep_ = false;
        } else {
            // The stretch covers all the way back to the last step: a long frame (a slow device)
            // holds several steps, and the frame's measure is not taken between them, so the
            // bullet would jump tens of metres unchecked and fly through what stood there.
            const float sinceLastStep = distance(transform().position(), latestPosition);
            // With a speed of 1500 and a step of 0.02 s the bullet moves 30, so the ray starts 30
            // behind it and ends at it. The minimum of 2 keeps a slow bullet's sweeps overlapping.
            const float L = std::max({runningmMagnitude, sinceLastStep, 2.0f});
            resolveStretch(transform().position() - dir * L, dir, L, false);
        }
    }
    if (!destroyed && hited == hitBefore) {
        combat::ShotHit ahead;
        if (combat::raycast(transform().position(), dir, ahead, RunningRaylength) && ahead.object) {
            const std::string& tag = ahead.object->tag();
            if (!listed(IgnoreTag, tag) && tag != object().tag()) {
                // Sent once at most: detected stays set, and a resolved hit sets it too.
                if (!detected) report("TargetDetected");
                detected = true;
            }
        }
    }
    // Stored before the move below, so the next step's distance is the whole move; stored after
    // it, a self-moved bullet would measure zero and sweep too short a stretch.
    latestPosition = transform().position();
    // A bullet that met nothing would fly for ever, sweeping rays every step: past the detector's
    // reach nothing can be hit any more, so it goes.
    if (!destroyed && distance(latestPosition, pointShoot) > DetectorLength) end();
    if (ownsBody_ && !destroyed) transform().translate(ownVelocity_ * time().deltaTime, true);
}

void RayBullet::onFrame() {
    const float moved = distance(transform().position(), latestPosition);
    runningmMagnitude = moved > 0 ? moved : 0.2f;
}

void RayBullet::resolveStretch(Vec3 from, Vec3 dir, float length, bool first) {
    std::vector<combat::ShotHit> kept;
    for (const combat::ShotHit& h : combat::raycastAll(from, dir, length, combat::kBulletMask)) {
        if (!h.object || !h.collider) continue;
        // Keeps only points within 60 degrees of the first direction, seen from the start. A
        // backward sweep can reach behind the start, and what stands there gives a negative dot
        // product and is dropped.
        if (dot((h.point - initialPosition).normalized(), initialDirection) <= 0.5f) continue;
        const std::string& tag = h.object->tag();
        if (listed(IgnoreTag, tag) || tag == object().tag()) continue;
        // The key is the collider, not its object, so an object with two colliders can be hit once
        // through each.
        Ref<Component> key(h.collider);
        if (std::find(hittedList.begin(), hittedList.end(), key) != hittedList.end()) continue;
        hittedList.push_back(key);
        kept.push_back(h);
    }
    // Nearest to the start first, since a hit may end the bullet: with hits at 12 and 18 and
    // DestroyWhenHit set, only the one at 12 takes effect.
    std::stable_sort(kept.begin(), kept.end(), [&](const combat::ShotHit& a, const combat::ShotHit& b) {
        return distance(a.point, initialPosition) < distance(b.point, initialPosition);
    });
    for (const combat::ShotHit& h : kept) {
        if (hitcount >= HitCountMax || destroyed) break;
        GameObject* obj = h.object;
        detected = true;
        hittingTo = obj->tag();
        hited = true;
        if (first) firsthited = true;
        combat::pushAt(h, dir * float(HitForce), h.point);

        GameObject* effect = nullptr;
        BulletHitReceiver* receiver = obj->get<BulletHitReceiver>();
        if (!receiver) {
            // ParticleHit switches all surface effects: while it is unset, BarrelHit isn't reached
            // either.
            if (ParticleHit) surfaceEffect(h, effect);
        } else {
            if (receiver->ParticleHit)
                effect = eng::spawn(receiver->ParticleHit, h.point, obj->transform().rotation());
            // Moved to the impact first, so the camera and the receiver find the bullet there.
            transform().setPosition(h.point);
            report("BulletHit");
            receiver->OnHit(h, *this);
            runningLength = distance(transform().position(), pointShoot);
        }
        if (effect) {
            if (h.normal.sqrLength() > 1e-6f) effect->transform().setForward(h.normal);
            eng::destroy(effect, 7);
        }
        if (lineRenderer) {
            if (GameObject* line = eng::spawn(lineRenderer, from, Quat::lookRotation(dir))) eng::destroy(line, 10);
        }
        hitcount += 1;
        // Relies on hittingTo being set above, both for the destroyer tags and for the camera
        // choice in end().
        if (DestroyWhenHit || hitcount >= HitCountMax || listed(DestroyerTag, hittingTo)) end();
    }
}

// Leaves effect untouched when the tag has no branch or its template is unset; the caller then has
// nothing to orient or remove.
void RayBullet::surfaceEffect(const combat::ShotHit& h, GameObject*& effect) {
    const std::string& tag = h.object->tag();
    const Quat rot = h.object->transform().rotation();
    auto spawnIf = [&](const TemplateRef& t) {
        if (t) effect = eng::spawn(t, h.point, rot);
    };
    if (tag == "Snow") spawnIf(SnowHit);
    else if (tag == "Wood") spawnIf(WoodHit);
    else if (tag == "Concrete") spawnIf(ConcreteHit);
    else if (tag == "RedRock") spawnIf(RedRockHit);
    else if (tag == "Metal") {
        spawnIf(MetalHit);
        // The barrel script is sought on the root, as the metal part struck may be a child of it.
        GameObject* root = h.root ? h.root : &h.object->root();
        if (ObjectHit* barrel = root->get<ObjectHit>()) barrel->BarrelHit();
    } else if (tag == "MetalEffectOnly") spawnIf(MetalHit);
    else if (tag == "DirtAndDust") spawnIf(ParticleHit);
}

void RayBullet::end() {
    if (destroyed) return;
    // Set before anything is sent, so a handler that leads back here returns at once.
    destroyed = true;
    report("BulletGone");
    if (GameObject* rig = myCamera.get()) {
        // Detached before the bullet is destroyed, or the rig would go with its parent. After a
        // last hit on "EnemyHead" it gets no CameraRestore.
        rig->setParent(nullptr);
        if (hittingTo != "EnemyHead") rig->send("CameraRestore");
    }
    eng::destroy(&object());
}

// Binds the settings by name; run-time state such as hitcount and hittedList is left out.
ENG_COMPONENT(RayBullet) {
    t.field("ParticleHit", &RayBullet::ParticleHit);
    t.field("WoodHit", &RayBullet::WoodHit);
    t.field("SnowHit", &RayBullet::SnowHit);
    t.field("MetalHit", &RayBullet::MetalHit);
    t.field("HumanHit", &RayBullet::HumanHit);
    t.field("DogHit", &RayBullet::DogHit);
    t.field("ConcreteHit", &RayBullet::ConcreteHit);
    t.field("SandHit", &RayBullet::SandHit);
    t.field("RedRockHit", &RayBullet::RedRockHit);
    t.field("Damage", &RayBullet::Damage);
    t.field("ForceShoot", &RayBullet::ForceShoot);
    t.field("LifeTime", &RayBullet::LifeTime);
    t.field("HitForce", &RayBullet::HitForce);
    t.field("HitCountMax", &RayBullet::HitCountMax);
    t.field("DestroyWhenHit", &RayBullet::DestroyWhenHit);
    t.field("RunningRaylength", &RayBullet::RunningRaylength);
    t.field("FirstRaylength", &RayBullet::FirstRaylength);
    t.field("DetectorLength", &RayBullet::DetectorLength);
    t.field("IgnoreTag", &RayBullet::IgnoreTag);
    t.field("DestroyerTag", &RayBullet::DestroyerTag);
    t.field("lineRenderer", &RayBullet::lineRenderer);
}
