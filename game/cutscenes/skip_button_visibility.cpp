/*
 * Prepares the intro's skip button and holds back a path mover. Creation writes the level flags
 * and notes the scene's name; the first enabling switches on the button and its image. The second
 * component polls the shared mission state and removes itself once it has acted.
 */
#include "game/cutscenes/skip_button_visibility.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/data/scenes.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/flow/mission_state.h"
#include "game/enemies/waypath.h"
#include "game/flow/pref_keys.h"

using namespace eng;

ENG_COMPONENT(SkipButtonVisibility) { t.field("currentLevel", &SkipButtonVisibility::currentLevel); }

void SkipButtonVisibility::onCreate() {
    for (int n = 1; n <= 9; ++n) {
        const std::string key = prefkeys::levelSkipShow(n);
        // Only missing keys are written, so a flag stored earlier keeps its value.
        if (!prefkeys::has(key.c_str())) prefkeys::write(prefkeys::StringKey{key.c_str(), "", "False"}, "False");
    }
    currentLevel = scenes::currentName();
}

void SkipButtonVisibility::onEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    if (auto* b = get<ui::Button>()) b->setEnabled(true);
    if (auto* i = get<ui::Image>()) i->setEnabled(true);
}

ENG_COMPONENT(EnableWaypathAfterSkipClick) {}

void EnableWaypathAfterSkipClick::onFrame() {
    if (!flow::mission().skipClicked) return;
    if (auto* mover = get<Waypath>()) mover->setEnabled(true);
    eng::destroy(this);
}
