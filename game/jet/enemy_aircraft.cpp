/*
 * Drives enemy aircraft by timers and per-frame checks. The jet's repeating timer leads through
 * delay to Decision and decide, which stores a move; onFrame turns that stored move into bank,
 * pitch and position until the next draw. The flare component retags the first homing missile in
 * range after a wait and stays shut until stopFlares reopens it. The missile lists its targets
 * when first enabled, and the bomber fires only when a forward ray meets ground.
 */
#include "game/jet/enemy_aircraft.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "engine/render/particles.h"
#include "game/jet/damage.h"
#include "game/jet/weapons.h"

using namespace eng;

// ---- EnemyJetAI -----------------------------------------------------------------------------------

void EnemyJetAI::onEnable() {
    // A second enable must not start a second repeating timer, which would double the rate of
    // draws.
    if (begun_) return;
    begun_ = true;
    Vec3 e = transform().localEulerAngles();
    // Stored angles are signed: a pitch read as 340 becomes -20, so Erot starts in the same range
    // as the targets onFrame eases towards.
    Erot = {deltaAngle(0, e.x), deltaAngle(0, e.y), deltaAngle(0, e.z)};
    invokeRepeating("delay", 0, FixedTime);
}

// The timer keeps a fixed beat and only the draw is shifted, so delays do not add up. With 2 and 1
// seconds, draws fall 1 to 3 seconds apart.
void EnemyJetAI::delay() { invoke("Decision", eng::random().range(0.0f, RandomTime)); }

void EnemyJetAI::Decision() { decide(eng::random().range(0, 8)); }

void EnemyJetAI::decide(int drawn) {
    move = drawn;
    Animator* a = jet ? jet->get<Animator>() : nullptr;
    const char* roll = nullptr;
    // A roll plays only when the side flips between two draws in a row: p = L and drawn = RU gives
    // Multiroling, while L, U, R gives none, because U replaces L in p. The first draw cannot
    // roll, as p is still None.
    if (rightward(drawn) && leftward(p)) roll = "Multiroling";
    else if (leftward(drawn) && rightward(p)) roll = "MultirolingN";
    if (roll && a) {
        a->setBool(roll, true);
        if (a->getBool(roll)) invoke("reset", 0.78f);
    }
    p = drawn;
}

void EnemyJetAI::reset() {
    if (Animator* a = jet ? jet->get<Animator>() : nullptr) {
        a->setBool("Multiroling", false);
        a->setBool("MultirolingN", false);
    }
    invoke("stopFlares", 2.8f);
}

void EnemyJetAI::onFrame() {
    const float dt = time().deltaTime;
    if (dt <= 0) return;
    Transform& tr = transform();
    Vec3 pos = tr.localPosition();
    const bool insideX = pos.x >= LowerX && pos.x <= UpperX;
    const bool insideY = pos.y >= LowerY && pos.y <= UpperY;
    // Both helpers turn the jet at any place but move it only inside their axis of the box. The
    // step uses last frame's rotation, since the new one is written after the switch. At 0.02 s a
    // sideways step is 1 unit.
    auto side = [&](int dir) {  // -1 left, +1 right
        Erot.z = lerpAngle(Erot.z, dir > 0 ? -60.0f : 60.0f, dt);
        Erot.y = lerpAngle(Erot.y, dir > 0 ? 20.0f : -20.0f, dt);
        if (insideX) {
            // A banked jet's sideways axis also points up or down; putting y back keeps the step
            // from changing height. vertical does the same for x, so in a diagonal move each
            // helper owns one axis.
            float y = pos.y;
            pos = pos + tr.localRotation() * Vec3{float(dir) * 50 * dt, 0, 0};
            pos.y = y;
        }
    };
    auto vertical = [&](int dir) {  // +1 up, -1 down
        Erot.x = lerpAngle(Erot.x, dir > 0 ? -20.0f : 20.0f, dt);
        if (insideY) {
            float x = pos.x;
            pos = pos + tr.localRotation() * Vec3{0, float(dir) * 25 * dt, 0};
            pos.x = x;
        }
    };
    switch (move) {
        case L: side(-1); break;
        case R: side(1); break;
        case U: vertical(1); break;
        case D: vertical(-1); break;
        case RU: side(1); vertical(1); break;
        case RD: side(1); vertical(-1); break;
        case LU: side(-1); vertical(1); break;
        case LD: side(-1); vertical(-1); break;
        default: break;
    }
    tr.setLocalRotation(Quat::euler(Erot));
    pos.x = clamp(pos.x, LowerX, UpperX);
    pos.z = 0;
    // The jet is put 0.1 inside the edge: with UpperY 30, a y of 30.4 becomes 29.9, and the next
    // frame counts as inside.
    if (pos.y <= LowerY) pos.y = LowerY + 0.1f;
    else if (pos.y >= UpperY) pos.y = UpperY - 0.1f;
    tr.setLocalPosition(pos);
}

ENG_COMPONENT(EnemyJetAI) {
    t.field("UpperY", &EnemyJetAI::UpperY);
    t.field("LowerY", &EnemyJetAI::LowerY);
    t.field("UpperX", &EnemyJetAI::UpperX);
    t.field("LowerX", &EnemyJetAI::LowerX);
    t.field("jet", &EnemyJetAI::jet);
    t.field("FixedTime", &EnemyJetAI::FixedTime);
    t.field("RandomTime", &EnemyJetAI::RandomTime);
    t.method("delay", &EnemyJetAI::delay);
    t.method("Decision", &EnemyJetAI::Decision);
    t.method("reset", &EnemyJetAI::reset);
    t.method("stopFlares", &EnemyJetAI::stopFlares);
}

// ---- FlaresActivation -----------------------------------------------------------------------------

namespace {
/// The flare pulls the missile off: it stops homing once it is no longer tagged as one.
Sequence retagLater(ObjectRef target, float seconds) {
    // The wait outlives the caller, so the parameters are held by value and the handle is resolved
    // only afterwards; a missile that is gone by then is left alone.
    co_await WaitSeconds{seconds};
    if (GameObject* g = target.get()) g->setTag("Bullet");
}
}  // namespace

void FlaresActivation::onFrame() {
    if (running_) return;
    const Vec3 me = transform().position();
    for (GameObject* m : findAllWithTag(jet::kHomingTag)) {
        if (m->destroyRequested() || m->isDescendantOf(&object())) continue;
        // A missile fired by this jet is no threat to it.
        if (auto* pr = m->get<Projectile>(); pr && pr->owner.get() == &object()) continue;
        if (distance(m->transform().position(), me) > range) continue;
        if (eng::random().coin())
            if (auto* ps = Flares ? Flares->get<ParticleSystem>() : nullptr) ps->Play();
        ObjectRef decoyed = m->ref();
        float wait = retagAfter;
        startSequence(retagLater(decoyed, wait));
        running_ = true;
        ++started_;
        // Scanning resumes after 3 seconds, later than the default retagAfter of 2, so the missile
        // has lost its homing tag by then and is not picked twice.
        invoke("stopFlares", 3);
        break;  // one flare at a time
    }
}

void FlaresActivation::stopFlares() {
    if (auto* ps = Flares2 ? Flares2->get<ParticleSystem>() : nullptr) ps->Pause();
    running_ = false;
}

ENG_COMPONENT(FlaresActivation) {
    t.field("Flares", &FlaresActivation::Flares);
    t.field("Flares2", &FlaresActivation::Flares2);
    t.field("range", &FlaresActivation::range);
    t.method("stopFlares", &FlaresActivation::stopFlares);
}

// ---- missile --------------------------------------------------------------------------------------

void missile::onEnable() {
    if (begun_) return;
    begun_ = true;
    // The list is taken once; a cub that appears later can be destroyed by a direct hit but not by
    // the blast.
    for (GameObject* c : findAllWithTag("cub")) cubs_.push_back(c->ref());
    invoke("FinalExplosion", 3);
    destroy(&object(), 3);
}

void missile::FinalExplosion() {
    if (GameObject* e = maxExplosion ? spawn(maxExplosion, transform().position(), Quat::identity()) : nullptr) destroy(e, 1);
}

void missile::onContact(const Contact& c) {
    log::info("collision");
    GameObject* o = c.other.get();
    if (!o) return;
    if (o->compareTag("arms")) return;
    if (GameObject* e = maxExplosion ? spawn(maxExplosion, c.point, Quat::identity()) : nullptr) destroy(e, 1);
    if (o->compareTag("cub")) {
        destroy(o);
    } else {
        blast_ = c.point;
        // The missile goes now; the blast clears the cubs round it a moment later.
        for (ObjectRef r : cubs_)
            if (GameObject* cub = r.get(); cub && distance(cub->transform().position(), blast_) <= 20) destroy(cub, 0.45f);
    }
    destroy(&object());
}

void missile::destroyNearCubs() {}

ENG_COMPONENT(missile) {
    t.field("maxExplosion", &missile::maxExplosion);
    t.method("FinalExplosion", &missile::FinalExplosion);
}

// ---- bombing --------------------------------------------------------------------------------------

void bombing::onStart() { invokeRepeating("schedule", 0, 1); }
// Runs each second and waits 0, 1 or 2 more, so shots can coincide: ticks at 0 and 1 with delays 2
// and 1 both come due at 2.
void bombing::schedule() { invoke("fir", float(eng::random().range(0, 3))); }
void bombing::fir() {
    physics::RayHit hit;
    if (!physics::raycast(transform().position(), transform().forward(), hit, range)) return;
    if (!hit.object || !hit.object->compareTag("ground")) return;
    if (auto* w = bbb ? bbb->get<WeaponLauncher>() : nullptr) w->Shoot();
}

ENG_COMPONENT(bombing) {
    t.field("bbb", &bombing::bbb);
    t.field("range", &bombing::range);
    t.method("schedule", &bombing::schedule);
    t.method("fir", &bombing::fir);
}

// ---- FighterSpawner -------------------------------------------------------------------------------

void FighterSpawner::onStart() {
    for (ObjectRef p : points) {
        GameObject* at = p.get();
        if (!at || !fighter) continue;
        GameObject* f = spawn(fighter, at->transform().position(), at->transform().rotation(), at->parent());
        if (!f) continue;
        // The copy shares the point's parent, so the same local position puts it exactly on the
        // point.
        f->transform().setLocalPosition(at->transform().localPosition());
        if (auto* d = f->get<DamageManager>(); d && hp > 0) d->HP = hp;
    }
}

ENG_COMPONENT(FighterSpawner) {
    t.field("fighter", &FighterSpawner::fighter);
    t.field("points", &FighterSpawner::points);
    t.field("hp", &FighterSpawner::hp);
}
