#include "game/combat/first_shot_helpers.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/gui.h"
#include "game/combat/action_camera.h"
#include "game/combat/gun.h"
#include "game/flow/mission_state.h"

using namespace eng;

void FirstFireHitIssueResolver::onEnable() { invoke("TurnOnGunScript", 1); }

void FirstFireHitIssueResolver::TurnOnGunScript() {
    for (ObjectRef& r : AllGuns)
        if (GameObject* o = r.get())
            if (Gun* g = o->get<Gun>()) g->setEnabled(true);
}

void ActiveAfterFirstFire::onFrame() {
    if (done_ || !flow::mission().firstFire) return;
    for (ObjectRef& r : activeThese)
        if (GameObject* o = r.get()) o->setActive(true);
    done_ = true;
    eng::destroy(this, 2);
}

const char* const HowTo::kText =
    "\n  How to play\n\n   - Shoot :Left Mouse\n   - Zoom :Right Mouse\n   - Zoom Scale:Scroll Mouse\n"
    "   - Keep Breath :Hold Left Shift\n   - Switch Guns :Q \n   - Change Bullet Action :F \n     ";

void HowTo::nextPreset() {
    ActionCamera* cam = nullptr;
    if (GameObject* o = find("ActionCamera")) cam = o->get<ActionCamera>();
    if (!cam) cam = world().findComponent<ActionCamera>();
    if (!cam) return;
    cam->currentPreset += 1;
    presetname = "Preset " + std::to_string(cam->currentPreset);
    if (cam->currentPreset >= int(ActionCamera::presets().size())) {
        cam->currentPreset = -1;
        presetname = "Random Presets";
    }
}

void HowTo::onGui() {
    if (input::getKeyDown("F")) nextPreset();
    gui::textArea({20, 20, 300, 170}, std::string(kText) + presetname);
}

ENG_COMPONENT(FirstFireHitIssueResolver) {
    t.field("AllGuns", &FirstFireHitIssueResolver::AllGuns);
    t.method("TurnOnGunScript", &FirstFireHitIssueResolver::TurnOnGunScript);
}

ENG_COMPONENT(ActiveAfterFirstFire) { t.field("activeThese", &ActiveAfterFirstFire::activeThese); }

ENG_COMPONENT(HowTo) { t.field("presetname", &HowTo::presetname); }
