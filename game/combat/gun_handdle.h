// GunHanddle: the player's holder of the rig's rifles. It selects the equipped gun
// ("GunEquipped") at start and forwards the player's fire and zoom requests to it.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class Camera;
}
class Gun;

class GunHanddle : public eng::Component {
public:
    eng::Ref<eng::Camera> FPScamera;
    std::vector<eng::Ref<Gun>> Guns;
    int GunIndex = 0;
    eng::Ref<Gun> CurrentGun;

    void SwitchGun(int index);
    void SwitchNextGun();
    void Shoot();
    void Zoom();
    void Reload();
    void ZoomAdjust(int delta);
    void HoldBreath(int value);

    void onStart() override;
};
