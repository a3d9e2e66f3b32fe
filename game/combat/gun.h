// Gun: one rifle of the player's rig. It owns the shot cycle (fire, bolt, reload), the mission's
// bullet stock (Clip, mirrored in "TotalBullets"), the scope's zoom steps and the crosshair, and
// picks the ordinary bullet or the bullet-camera bullet for each shot.
//
// gunState: 0 ready, 1 fired (cool-down), 2 bolt, 3 reload start, 4 reloading.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/registry.h"
#include "engine/data/assets.h"
#include "game/combat/shot_rays.h"

namespace eng {
class Camera;
class AudioSource;
}  // namespace eng
class FPSController;

class Gun : public eng::Component {
public:
    // Scene settings.
    bool Active = true;
    eng::ObjectRef bulletPos;
    eng::TemplateRef Bullets;
    std::vector<eng::TemplateRef> DiffBullets;  ///< 0 ordinary bullet, 1 bullet-camera bullet
    float LifeTimeBullet = 5;
    eng::TemplateRef Shell;
    eng::ObjectRef ShellSpawn;
    eng::Ref<eng::Camera> NormalCamera;
    float FireRate = 0.2f;
    float KickPower = 10;
    std::vector<float> ZoomFOVLists;
    int IndexZoom = 0;
    float CooldownTime = 0.8f;
    float BoltTime = 0.35f;
    eng::TextureRef CrosshairImg, CrosshairZoom;
    bool HideGunWhileZooming = true;
    eng::SoundRef SoundGunFire, SoundBoltStart, SoundBoltEnd, SoundReloadStart, SoundReloadEnd;
    float MouseSensitive = 1;
    float MouseSensitiveZoom = 0.5f;
    bool Zooming = false;
    bool SemiAuto = false;
    bool InfinityAmmo = true;
    int BulletNum = 1;
    int Spread = 0;
    int ClipSize = 30;
    int AmmoIn = 1;
    int AmmoPack = 90, AmmoPackMax = 90;
    std::string IdlePose = "Idle", ShootPose = "Shoot", ReloadPose = "Reload", BoltPose = "Bolt";
    int minimumBulletsNeeded = 0;
    eng::ObjectRef star, rewardedText;
    eng::ObjectRef muzzleFlash;
    eng::ObjectRef ZoomUIImage;
    eng::ObjectRef rewardedVideoGameplayGO;

    // Run-time state.
    int gunState = 0;
    double timefire = -1e9, cooldowntime = -1e9;  // no shot yet: the first may leave at once
    bool boltout = false;
    float fovTemp = 60;
    eng::Quat rotationTemp;
    eng::Vec3 positionTemp;
    eng::Ref<eng::AudioSource> audiosource;
    eng::ObjectRef additionalcamera;
    eng::Ref<FPSController> FPSmotor;
    // The last shot's ray, kept for the bullet that flies to it next frame: a point and a handle,
    // never the hit's raw pointers (the object may be gone by then).
    bool hasHit1 = false;
    eng::Vec3 hit1Point;
    eng::ObjectRef hit1Object;  ///< the object the last shot's ray met
    eng::Vec3 bulletFirePosition;

    // Shared by every rifle.
    static int Clip;
    static bool gunIsZoomed;

    void Shoot();
    void Zoom() { Zooming = !Zooming; }
    void ZoomDelta(int plus);
    void Reload();
    void SetActive(bool active);
    void givebullets();

    /// The mission's bullet floor for a mission number and gun, when the table has one.
    static std::optional<int> bulletFloor(int mission, int gun);

    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onGui() override;
    void onAppPause(bool paused) override;

private:
    void throwShell();
    void playSound(const eng::SoundRef& s);
    void applyScope();
};
