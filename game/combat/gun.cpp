#include "game/combat/gun.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/ui/gui.h"
#include "game/combat/character_motor.h"
#include "game/combat/fps_controller.h"
#include "game/flow/mission_state.h"
#include "game/flow/pref_keys.h"

using namespace eng;

int Gun::Clip = 20;
bool Gun::gunIsZoomed = false;
static const bool gunStaticsReset = registerStaticReset([] {
    Gun::Clip = 20;
    Gun::gunIsZoomed = false;
});

// The next death animation of a bullet-camera kill: 4 is followed by 3, any other value by the
// next one (from the initial 3 the values alternate 4, 3, 4, ...).
static int nextActionCameraAnimation(int current) { return current == 4 ? 3 : current + 1; }

std::optional<int> Gun::bulletFloor(int mission, int gun) {
    // Rows: missions; columns: gun 0, guns 1-3, gun 4.
    struct Row {
        int fromMission, toMission, floors[3];
    };
    static const Row rows[] = {
        {1, 1, {20, 15, 10}}, {2, 3, {26, 19, 12}}, {4, 4, {41, 28, 15}}, {5, 5, {41, 29, 17}},
        {6, 6, {50, 35, 20}}, {7, 7, {56, 39, 22}}, {8, 10, {60, 42, 26}},
    };
    if (gun < 0 || gun > 4) return std::nullopt;
    const int column = gun == 0 ? 0 : (gun == 4 ? 2 : 1);
    for (const Row& r : rows)
        if (mission >= r.fromMission && mission <= r.toMission) return r.floors[column];
    return std::nullopt;
}

void Gun::onCreate() {
    rotationTemp = transform().localRotation();
    positionTemp = transform().localPosition();
    transform().setLocalPosition(positionTemp - Vec3::up());
}

void Gun::onStart() {
    GameObject& rigRoot = object().root();
    FPSmotor = rigRoot.getInChildren<FPSController>(true);
    Zooming = false;
    audiosource = get<AudioSource>();
    if (Camera* cam = NormalCamera.get()) fovTemp = cam->fieldOfView;
    AmmoIn = std::min(AmmoIn, 1);
    gunIsZoomed = false;
    additionalcamera = find("GUICamera");

    if (auto floor = bulletFloor(flow::ruleMission(), prefkeys::read(prefkeys::GunEquipped)))
        minimumBulletsNeeded = *floor;
    const int stock = prefkeys::read(prefkeys::TotalBullets);
    if (stock >= minimumBulletsNeeded) {
        Clip = stock;
    } else {
        // Too few bullets for this mission: top the stock up to the floor and say so with the star.
        prefkeys::write(prefkeys::TotalBullets, minimumBulletsNeeded);
        Clip = minimumBulletsNeeded;
        if (GameObject* s = star.get()) {
            s->setActive(true);
            eng::destroy(s, 3);
        }
        if (GameObject* t = rewardedText.get()) {
            t->setActive(true);
            eng::destroy(t, 3);
        }
    }
}

void Gun::onPhysicsStep() {
    FPSController* look = FPSmotor.get();
    if (!look || !Active) return;
    float speed = 0;
    if (look->motor) speed = clamp(look->motor->velocity.length() * 0.5f, 0, 10);
    float amplitude = 0.05f, frequency = 0;
    if (speed > 2) {
        amplitude = 0.2f;
        frequency = 1.4f;
    } else if (speed >= 1) {
        amplitude = 0.1f;
        frequency = 1.0f;
    }
    const float t = float(time().physicsTime);
    Vec3 target = positionTemp + Vec3{0.2f * amplitude * std::sin(5 * frequency * t),
                                      0.3f * amplitude * std::cos(10 * frequency * t), 0};
    transform().setLocalPosition(lerp(transform().localPosition(), target, 4 * time().deltaTime));
}

void Gun::playSound(const SoundRef& s) {
    if (!prefkeys::isTrue(prefkeys::SoundOn)) return;
    if (AudioSource* a = audiosource.get())
        if (s) a->playOneShot(s);
}

void Gun::Shoot() {
    const double now = time().time;
    if (!Active || !(now > timefire + FireRate)) return;
    if (Clip < 1)
        if (GameObject* offer = rewardedVideoGameplayGO.get()) offer->send("RewardedVideoBulletsDialogue");
    if (gunState != 0 || AmmoIn < 1) return;
    Camera* cam = NormalCamera.get();
    if (!cam) return;

    if (FPSController* look = FPSmotor.get()) look->stunY = KickPower;
    playSound(SoundGunFire);

    const Vec3 camPos = cam->transform().position();
    const Vec3 camFwd = cam->transform().forward();
    combat::ShotHit hit1;
    hasHit1 = combat::raycast(camPos, camFwd, hit1, 250);
    hit1Object = hasHit1 ? ObjectRef(hit1.object) : ObjectRef();
    hit1Point = hasHit1 ? hit1.point : Vec3{};
    const std::string hitTag = hasHit1 && hit1.object ? hit1.object->tag() : std::string();
    if (hitTag == "ActionCamCollider") flow::mission().FireActionCameraBullet = true;

    const bool enemyUnderCrosshair =
        hitTag == "EnemyHead" || hitTag == "EnemySingleHit" || hitTag == "Enemy" ||
        (hasHit1 && hit1.object && hit1.object->root().name() == "Threat") || hitTag == "ActionCamCollider";
    const bool bulletCamera = enemyUnderCrosshair && flow::mission().FireActionCameraBullet && DiffBullets.size() >= 2;
    if (bulletCamera) {
        flow::mission().FireActionCameraBullet = false;
        flow::mission().firstLevelActionCameraFirstEnemy = false;
        Bullets = DiffBullets[1];
        bulletFirePosition = bulletPos ? bulletPos->transform().position() : camPos;
        if (GameObject* flash = muzzleFlash.get()) flash->setActive(true);
        int& anim = flow::mission().actionCameraAnimation;
        anim = nextActionCameraAnimation(anim);
    } else {
        if (!DiffBullets.empty()) Bullets = DiffBullets[0];
        // The world point at the centre of the screen at depth 0: the camera's own position.
        bulletFirePosition = camPos;
    }

    if (Bullets) {
        const std::string templName = Bullets.name();
        const bool rigBullet = templName == "AS_Bullet_BlurAC 1" || templName == "AS_Bullet_BlurAC 2" ||
                               templName == "AS_Bullet_BlurAC_NewAnimation";
        for (int i = 0; i < BulletNum; ++i) {
            GameObject* b = eng::spawn(Bullets, bulletFirePosition, cam->transform().rotation());
            if (!b) continue;
            Random& rnd = eng::random();
            Vec3 dev{float(rnd.range(-Spread, Spread)), float(rnd.range(-Spread, Spread)), float(rnd.range(-Spread, Spread))};
            b->transform().setForward(camFwd + dev * 0.001f);
            if (rigBullet && hasHit1)
                if (GameObject* rig = findWithTag("myActionCam")) rig->send("SetEnemy", Value(hit1Object));
        }
    }

    boltout = false;
    if (Animation* a = get<Animation>()) {
        a->stop();
        a->play(ShootPose);
    }
    timefire = cooldowntime = now;

    if (!SemiAuto) {
        gunState = 1;
        AmmoIn -= 1;
        const int stock = prefkeys::read(prefkeys::TotalBullets);
        if (stock >= 1) prefkeys::write(prefkeys::TotalBullets, stock - 1);
    } else {
        throwShell();
        if (Clip < 1) {
            gunState = 3;
        } else {
            AmmoIn = 1;
            Clip -= 1;
        }
    }
}

void Gun::throwShell() {
    GameObject* spawnAt = ShellSpawn.get();
    if (!Shell || !spawnAt) return;
    GameObject* s = eng::spawn(Shell, spawnAt->transform().position(), spawnAt->transform().rotation());
    if (!s) return;
    combat::addForce(*s, spawnAt->transform().right() * 2);
    Random& rnd = eng::random();
    combat::addTorque(*s, Vec3{rnd.range(-1.0f, 1.0f), rnd.range(-1.0f, 1.0f), rnd.range(-1.0f, 1.0f)});
    eng::destroy(s, 5);
}

void Gun::ZoomDelta(int plus) {
    if (!Active) return;
    const int last = int(ZoomFOVLists.size()) - 1;
    if (plus >= 1) {
        if (IndexZoom < last) IndexZoom += 1;
    } else if (IndexZoom > 0) {
        IndexZoom -= 1;
    }
}

void Gun::Reload() {
    if (gunState == 0) gunState = 3;
}

void Gun::SetActive(bool active) {
    Active = active;
    object().setActive(active);
    Zooming = false;
    IndexZoom = 0;
    transform().setLocalPosition(positionTemp - Vec3::up());
}

void Gun::givebullets() {
    Clip = prefkeys::read(prefkeys::TotalBullets);
    gunState = 3;
    AmmoIn = 0;
    flow::mission().giveRewards = false;
}

void Gun::onAppPause(bool paused) {
    if (!paused && flow::mission().giveRewards) givebullets();
}

void Gun::onFrame() {
    Animation* a = get<Animation>();
    if (!a || !Active) return;
    FPSController* look = FPSmotor.get();
    Camera* cam = NormalCamera.get();
    if (HideGunWhileZooming && cam && cam->enabled() && look) look->HideGun(!Zooming);

    switch (gunState) {
    case 0:
        if (AmmoIn < 1) {
            if (Clip > 0) {
                a->crossFade(BoltPose, 0.5f);
                gunState = 2;
                if (Zooming && look) {
                    look->localCameraRotationOffset = {0, 0, 20};
                    look->stunY = 0.2f;
                }
                playSound(SoundBoltStart);
                Clip -= 1;
            } else {
                gunState = 3;
            }
        }
        break;
    case 1:
        if (time().time >= cooldowntime + CooldownTime) gunState = 0;
        break;
    case 2: {
        const float t = a->normalizedTime(BoltPose);
        if (t > BoltTime && !boltout) {
            throwShell();
            boltout = true;
            if (Zooming && look) {
                look->localCameraRotationOffset = {0, 0, -5};
                look->stunY = 0.1f;
            }
        }
        if (t > 0.9f) {
            gunState = 0;
            AmmoIn = 1;
            a->crossFade(IdlePose, 0.5f);
            playSound(SoundBoltEnd);
        }
        break;
    }
    case 3: {
        // With endless magazines a reload still draws on the mission's stock: no stock, no reload,
        // so the bullets offer keeps showing instead of a free magazine.
        const bool stockLeft = !InfinityAmmo || prefkeys::read(prefkeys::TotalBullets) >= 1;
        if (a->hasClip(ReloadPose) && AmmoPack >= 1 && stockLeft) {
            a->crossFade(ReloadPose, 0.5f);
            gunState = 4;
            Zooming = false;
            playSound(SoundReloadStart);
        }
        break;
    }
    case 4:
        if (a->normalizedTime(ReloadPose) > 0.9f) {
            gunState = 0;
            if (InfinityAmmo) {
                Clip = std::min(ClipSize, prefkeys::read(prefkeys::TotalBullets));
            } else if (AmmoPack < ClipSize) {
                Clip = AmmoPack;
                AmmoPack = 0;
            } else {
                Clip = ClipSize;
                AmmoPack -= ClipSize;
            }
            if (Clip > 0) {
                a->crossFade(IdlePose, 0.5f);
                playSound(SoundReloadEnd);
            }
        }
        break;
    default:
        break;
    }
    applyScope();
}

void Gun::applyScope() {
    FPSController* look = FPSmotor.get();
    Camera* cam = NormalCamera.get();
    if (!Zooming) {
        if (look) {
            look->sensitivityXMult = look->sensitivityYMult = MouseSensitive;
            look->Noise = false;
        }
        if (cam) cam->fieldOfView += (fovTemp - cam->fieldOfView) / 5;
    } else {
        if (look) {
            look->sensitivityXMult = look->sensitivityYMult = MouseSensitiveZoom;
            look->Noise = true;
        }
        if (!ZoomFOVLists.empty()) {
            const float fov = ZoomFOVLists[std::size_t(clampi(IndexZoom, 0, int(ZoomFOVLists.size()) - 1))];
            MouseSensitiveZoom = fov * (MouseSensitive * 0.16f / 10);
            if (cam) cam->fieldOfView += (fov - cam->fieldOfView) / 5;
        }
    }
}

void Gun::onGui() {
    Camera* cam = NormalCamera.get();
    if (!Active || !cam || !cam->enabled()) return;
    const bool actionCamera = find("ActionCamera") != nullptr;
    if (Zooming && CrosshairZoom) {
        if (!actionCamera)
            if (GameObject* overlay = ZoomUIImage.get()) overlay->setActive(true);
        gunIsZoomed = true;
    } else if (!Zooming && CrosshairImg) {
        const bool stopped = flow::mission().isPause || flow::mission().isGameOver ||
                             flow::mission().isMissionComplete || time().timeScale == 0;
        if (!actionCamera && !stopped) {
            const Screen& s = world().screen();
            const float w = float(CrosshairImg->width), h = float(CrosshairImg->height);
            gui::setColor(Color{1, 1, 1, 0.8f});
            gui::drawTexture({(s.width - w) / 2, (s.height - h) / 2, w, h}, CrosshairImg);
            gui::setColor(Color::white());
        }
        if (GameObject* overlay = ZoomUIImage.get()) overlay->setActive(false);
        gunIsZoomed = false;
    }
}

ENG_COMPONENT(Gun) {
    t.field("Active", &Gun::Active);
    t.field("bulletPos", &Gun::bulletPos);
    t.field("Bullets", &Gun::Bullets);
    t.field("DiffBullets", &Gun::DiffBullets);
    t.field("LifeTimeBullet", &Gun::LifeTimeBullet);
    t.field("Shell", &Gun::Shell);
    t.field("ShellSpawn", &Gun::ShellSpawn);
    t.field("NormalCamera", &Gun::NormalCamera);
    t.field("FireRate", &Gun::FireRate);
    t.field("KickPower", &Gun::KickPower);
    t.field("ZoomFOVLists", &Gun::ZoomFOVLists);
    t.field("IndexZoom", &Gun::IndexZoom);
    t.field("CooldownTime", &Gun::CooldownTime);
    t.field("BoltTime", &Gun::BoltTime);
    t.field("CrosshairImg", &Gun::CrosshairImg);
    t.field("CrosshairZoom", &Gun::CrosshairZoom);
    t.field("HideGunWhileZooming", &Gun::HideGunWhileZooming);
    t.field("SoundGunFire", &Gun::SoundGunFire);
    t.field("SoundBoltStart", &Gun::SoundBoltStart);
    t.field("SoundBoltEnd", &Gun::SoundBoltEnd);
    t.field("SoundReloadStart", &Gun::SoundReloadStart);
    t.field("SoundReloadEnd", &Gun::SoundReloadEnd);
    t.field("MouseSensitive", &Gun::MouseSensitive);
    t.field("MouseSensitiveZoom", &Gun::MouseSensitiveZoom);
    t.field("Zooming", &Gun::Zooming);
    t.field("SemiAuto", &Gun::SemiAuto);
    t.field("InfinityAmmo", &Gun::InfinityAmmo);
    t.field("BulletNum", &Gun::BulletNum);
    t.field("Spread", &Gun::Spread);
    t.field("ClipSize", &Gun::ClipSize);
    t.field("AmmoIn", &Gun::AmmoIn);
    t.field("AmmoPack", &Gun::AmmoPack);
    t.field("AmmoPackMax", &Gun::AmmoPackMax);
    t.field("IdlePose", &Gun::IdlePose);
    t.field("ShootPose", &Gun::ShootPose);
    t.field("ReloadPose", &Gun::ReloadPose);
    t.field("BoltPose", &Gun::BoltPose);
    t.field("star", &Gun::star);
    t.field("rewardedText", &Gun::rewardedText);
    t.field("muzzleFlash", &Gun::muzzleFlash);
    t.field("ZoomUIImage", &Gun::ZoomUIImage);
    t.field("rewardedVideoGameplayGO", &Gun::rewardedVideoGameplayGO);
    t.method("Shoot", &Gun::Shoot);
    t.method("Zoom", &Gun::Zoom);
    t.method("ZoomDelta", &Gun::ZoomDelta);
    t.method("Reload", &Gun::Reload);
    t.method("SetActive", &Gun::SetActive);
    t.method("givebullets", &Gun::givebullets);
}
