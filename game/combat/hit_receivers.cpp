#include "game/combat/hit_receivers.h"


#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/combat/combat_util.h"
#include "game/combat/ray_bullet.h"
#include "game/flow/mission_state.h"
#include "game/flow/pref_keys.h"

using namespace eng;

// ---- base receiver ------------------------------------------------------------------------------

GameObject* BulletHitReceiver::rootObject() const {
    if (GameObject* r = RootObject.get()) return r;
    return &object().root();
}

void BulletHitReceiver::OnHit(const combat::ShotHit& hit, RayBullet& bullet) { baseOnHit(hit, bullet); }

void BulletHitReceiver::baseOnHit(const combat::ShotHit& hit, RayBullet& bullet) {
    GameObject* root = rootObject();
    Hit_Body* body = root ? root->get<Hit_Body>() : nullptr;
    const std::string& tag = object().tag();
    if (tag == "EnemySingleHit" || tag == "ActionCamCollider") {
        if (body) body->SingleHitDeath();
    } else if (tag == "Enemy" || tag == "Dog") {
        if (body) body->ApplyDamage();
    } else if (tag == "HeliRocket") {
        if (body) body->HeliHit();
    } else if (tag == "Civilian") {
        if (body) body->CivilianHit();
    } else if (tag == "Blast") {
        if (body) body->Blast();
    } else if (tag == "Lock") {
        // The lock gives way only once nobody is left to stop the prisoner: broken earlier it
        // would leave the mission without a way to be won.
        if (world().countWithTag("EnemyRoot") == 0 && !flow::mission().lockBroken && flow::decideWon()) {
            flow::mission().lockBroken = true;
            eng::destroy(&object(), 0.01f);
        }
    }
    if (DecayFX) {
        Vec3 dir = bullet.transform().forward() - Vec3::up() * 0.5f;
        combat::spawnFor(DecayFX, hit.point, Quat::lookRotation(dir), DecayDuration);
    }
}

void BulletHitReceiver::AddAudio(Vec3 point) {
    if (Sounds.empty()) return;
    GameObject* s = world().createObject("SoundHit");
    s->transform().setPosition(point);
    auto* src = s->add<AudioSource>();
    src->playOnEnable = false;
    src->clip = Sounds[std::size_t(eng::random().range(0, int(Sounds.size())))];
    if (prefkeys::isTrue(prefkeys::SoundOn)) src->play();
    eng::destroy(s, 3);
}

void Hit_Normal::OnHit(const combat::ShotHit& hit, RayBullet& bullet) {
    AddAudio(hit.point);
    baseOnHit(hit, bullet);
}

void Hit_Head::OnHit(const combat::ShotHit& hit, RayBullet& bullet) {
    if (GameObject* root = rootObject())
        if (Status* st = root->get<Status>())
            st->ApplyDamage(3.0f * float(bullet.Damage), bullet.transform().forward() * float(bullet.HitForce), 2);
    AddAudio(hit.point);
    baseOnHit(hit, bullet);
}

// ---- Hit_Body -----------------------------------------------------------------------------------

int Hit_Body::hitsToKill(int gun) {
    if (gun >= 0 && gun <= 3) return 2;
    if (gun == 4) return 1;
    return -1;
}

void Hit_Body::onStart() {
    // Recorded again a second later (the moment the game has always used); until then the body takes the scale
    // the enemy starts with, so an early kill never leaves a body of zero size.
    if (GameObject* root = rootObject()) myScale = root->transform().localScale();
    invoke("SaveTheScale", 1);
    const int hits = hitsToKill(prefkeys::read(prefkeys::GunEquipped));
    if (hits > 0) hitCounter = hits;
}

void Hit_Body::SaveTheScale() {
    if (GameObject* root = rootObject()) myScale = root->transform().localScale();
}

Hit_Body* Hit_Body::rootBody() {
    GameObject* root = rootObject();
    Hit_Body* b = root ? root->get<Hit_Body>() : nullptr;
    return b ? b : this;
}

void Hit_Body::OnHit(const combat::ShotHit& hit, RayBullet& bullet) {
    GameObject* root = rootObject();
    if (GameObject* cam = findWithTag("myActionCam"))
        if (root) cam->send("SetTarget", Value(root->ref()));
    if (root)
        if (Status* st = root->get<Status>())
            st->ApplyDamage(float(bullet.Damage), bullet.transform().forward() * float(bullet.HitForce),
                            eng::random().range(0, 2));
    AddAudio(hit.point);
    baseOnHit(hit, bullet);
    const std::string tag = object().tag();
    Hit_Body* body = root ? root->get<Hit_Body>() : nullptr;
    if (!body) return;
    if (tag == "EnemyHead") body->HeadShot();
    else if (tag == "EnemySingleHit" || tag == "ActionCamCollider") body->SingleHitDeath();
    else if (tag == "Enemy" || tag == "Dog") body->ApplyDamage();
}

int Hit_Body::chooseDeathAnimation() {
    GameObject* root = rootObject();
    ActionCameraFound = find("ActionCamera") != nullptr;
    Animation* anim = root ? root->getInChildren<Animation>(true) : nullptr;
    int index;
    if (anim && anim->isPlaying("SittingFireLoop"))
        index = 2;
    else if (anim && anim->isPlaying("StandingFireLoop") && world().countWithTag("EnemyRoot") < 2)
        index = 3;
    else if (ActionCameraFound)
        index = flow::mission().actionCameraAnimation;
    else
        index = eng::random().range(0, 2);
    // Templates are live: the next copy of the body plays this one.
    if (GameObject* body = deadBodyPrefab.get()) combat::setFieldByName(*body, "AnimationofIndex", index);
    return index;
}

GameObject* Hit_Body::spawnBody() {
    GameObject* root = rootObject();
    if (!root || !deadBodyPrefab) return nullptr;
    GameObject* b = eng::spawn(deadBodyPrefab, root->transform().position(), root->transform().rotation());
    if (b) {
        b->transform().setLocalScale(myScale);
        deadBody = b->ref();
    }
    return b;
}

void Hit_Body::killWithBody(bool banner, bool resetTimeScale) {
    Hit_Body* b = rootBody();
    if (b != this) return b->killWithBody(banner, resetTimeScale);
    if (thisOneDead) return;
    GameObject* root = rootObject();
    chooseDeathAnimation();
    if (root) combat::setCollidersEnabled(*root, false);
    spawnBody();
    // The banner is shown for a moment; left in place it would cover the view for the rest of
    // the mission.
    if (banner && HeadShotCanvas)
        if (GameObject* b = eng::spawn(HeadShotCanvas)) eng::destroy(b, 2);
    thisOneDead = true;
    if (resetTimeScale) time().timeScale = 1;
    if (root) eng::destroy(root);
}

void Hit_Body::HeadShot() { killWithBody(true, true); }
void Hit_Body::SingleHitDeath() { killWithBody(false, true); }

void Hit_Body::ApplyDamage() {
    Hit_Body* b = rootBody();
    if (b != this) return b->ApplyDamage();
    if (thisOneDead) return;
    GameObject* root = rootObject();
    if (!root) return;
    if (root->name() != "Dog") {
        if (allowHit) {
            allowHit = false;
            hitCounter -= 1;
            invoke("allowHitTrue", 0.2f);
            if (Animation* anim = root->getInChildren<Animation>(true)) {
                anim->stop();
                anim->play("HitFromFront");
            }
        }
        if (hitCounter > 0) return;
        chooseDeathAnimation();
        combat::setCollidersEnabled(*root, false);
    }
    spawnBody();
    thisOneDead = true;
    eng::destroy(root);
}

void Hit_Body::CivilianHit() {
    Hit_Body* b = rootBody();
    if (b != this) return b->CivilianHit();
    if (thisOneDead) return;
    spawnBody();
    thisOneDead = true;
    time().fixedDeltaTime = 0.02f;
    if (GameObject* root = rootObject()) eng::destroy(root);
}

void Hit_Body::HeliHit() {
    Hit_Body* b = rootBody();
    if (b != this) return b->HeliHit();
    if (thisOneDead) return;
    spawnBody();
    thisOneDead = true;
    if (GameObject* root = rootObject()) eng::destroy(root);
}

void Hit_Body::Blast() {
    Hit_Body* b = rootBody();
    if (b != this) return b->Blast();
    if (GameObject* root = rootObject()) eng::destroy(root);
}

// ---- Status -------------------------------------------------------------------------------------

void Status::ApplyDamage(float damage, Vec3 velocity, int deadIndex) {
    if (hp <= 0) return;
    hp -= damage;
    velositydamage = velocity;
    if (hp <= 0) die(deadIndex);
}

void Status::ApplyDamage(float damage, Vec3 velocity) {
    ApplyDamage(damage, velocity, eng::random().range(0, std::max(1, int(deadbody.size()))));
}

// Copies the living target's pose, bone by bone (children matched by name), into the rag-doll.
static void copyPose(const GameObject& from, GameObject& to) {
    for (const ObjectRef& c : from.children()) {
        const GameObject* src = c.get();
        if (!src) continue;
        if (GameObject* dst = to.findChild(src->name())) {
            dst->transform().setLocalPosition(src->transform().localPosition());
            dst->transform().setLocalRotation(src->transform().localRotation());
            copyPose(*src, *dst);
        }
    }
}

void Status::die(int deadIndex) {
    if (deadIndex < 0 || deadIndex >= int(deadbody.size()) || !deadbody[std::size_t(deadIndex)]) return;
    GameObject* doll = eng::spawn(deadbody[std::size_t(deadIndex)], transform().position(), Quat::identity());
    if (!doll) return;
    copyPose(object(), *doll);
    if (GameObject* cam = find("ActionCamera")) cam->send("SetLookAt", Value(doll->ref()));
    eng::destroy(doll, 5);
    eng::destroy(&object());
}

// ---- registration -------------------------------------------------------------------------------

ENG_COMPONENT(BulletHitReceiver) {
    t.field("ParticleHit", &BulletHitReceiver::ParticleHit);
    t.field("RootObject", &BulletHitReceiver::RootObject);
    t.field("DecayFX", &BulletHitReceiver::DecayFX);
    t.field("DecayDuration", &BulletHitReceiver::DecayDuration);
    t.field("Sounds", &BulletHitReceiver::Sounds);
}
ENG_COMPONENT(Hit_Normal) { t.base<BulletHitReceiver>(); }
ENG_COMPONENT(Hit_Head) { t.base<BulletHitReceiver>(); }
ENG_COMPONENT(Hit_Body) {
    t.base<BulletHitReceiver>();
    t.field("deadBodyPrefab", &Hit_Body::deadBodyPrefab);
    t.field("bloodPrefab", &Hit_Body::bloodPrefab);
    t.field("deathAnims", &Hit_Body::deathAnims);
    t.field("RandomStaticAnim", &Hit_Body::RandomStaticAnim);
    t.field("hitCounter", &Hit_Body::hitCounter);
    t.field("HeadShotCanvas", &Hit_Body::HeadShotCanvas);
    t.method("HeadShot", &Hit_Body::HeadShot);
    t.method("SingleHitDeath", &Hit_Body::SingleHitDeath);
    t.method("ApplyDamage", &Hit_Body::ApplyDamage);
    t.method("CivilianHit", &Hit_Body::CivilianHit);
    t.method("Blast", &Hit_Body::Blast);
    t.method("HeliHit", &Hit_Body::HeliHit);
    t.method("SaveTheScale", &Hit_Body::SaveTheScale);
    t.method("allowHitTrue", &Hit_Body::allowHitTrue);
}
ENG_COMPONENT(Status) {
    t.field("hp", &Status::hp);
    t.field("deadbody", &Status::deadbody);
    t.field("hitsound", &Status::hitsound);
    t.field("ragdollReplace", &Status::ragdollReplace);
}
