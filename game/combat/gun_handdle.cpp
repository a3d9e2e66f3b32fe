#include "game/combat/gun_handdle.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "game/combat/fps_controller.h"
#include "game/combat/gun.h"
#include "game/flow/pref_keys.h"

using namespace eng;

void GunHanddle::onStart() {
    if (Guns.empty())
        for (Gun* g : object().getAllInChildren<Gun>(true)) Guns.push_back(Ref<Gun>(g));
    for (Ref<Gun>& r : Guns)
        if (Gun* g = r.get()) {
            g->NormalCamera = FPScamera;
            if (Camera* cam = FPScamera.get()) g->fovTemp = cam->fieldOfView;
        }
    SwitchGun(prefkeys::read(prefkeys::GunEquipped));
}

void GunHanddle::SwitchGun(int index) {
    Camera* cam = FPScamera.get();
    if (!cam || !cam->enabled()) return;
    for (Ref<Gun>& r : Guns)
        if (Gun* g = r.get()) g->SetActive(false);
    CurrentGun = Ref<Gun>();
    if (index >= 0 && index < int(Guns.size())) {
        GunIndex = index;
        CurrentGun = Guns[std::size_t(index)];
        if (Gun* g = CurrentGun.get()) g->SetActive(true);
    }
}

void GunHanddle::SwitchNextGun() {
    const int n = int(Guns.size());
    SwitchGun(n > 0 ? (GunIndex + 1) % n : 0);
}

void GunHanddle::Shoot() {
    if (Gun* g = CurrentGun.get()) g->Shoot();
}
void GunHanddle::Zoom() {
    if (Gun* g = CurrentGun.get()) g->Zoom();
}
void GunHanddle::Reload() {
    if (Gun* g = CurrentGun.get()) g->Reload();
}
void GunHanddle::ZoomAdjust(int delta) {
    if (Gun* g = CurrentGun.get()) g->ZoomDelta(delta);
}
void GunHanddle::HoldBreath(int value) {
    if (Gun* g = CurrentGun.get())
        if (FPSController* look = g->FPSmotor.get()) look->Holdbreath(float(value));
}

ENG_COMPONENT(GunHanddle) {
    t.field("FPScamera", &GunHanddle::FPScamera);
    t.field("Guns", &GunHanddle::Guns);
    t.field("GunIndex", &GunHanddle::GunIndex);
    t.method("SwitchGun", static_cast<void (GunHanddle::*)(int)>(&GunHanddle::SwitchGun));
    t.method("SwitchNextGun", &GunHanddle::SwitchNextGun);
    t.method("Shoot", &GunHanddle::Shoot);
    t.method("Zoom", &GunHanddle::Zoom);
    t.method("Reload", &GunHanddle::Reload);
    t.method("ZoomAdjust", &GunHanddle::ZoomAdjust);
    t.method("HoldBreath", &GunHanddle::HoldBreath);
}
