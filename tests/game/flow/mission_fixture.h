// A mission scene of the real game, loaded into a fresh headless World with its own store.
#pragma once

#include <functional>
#include <string>

#include "../game_scene.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "game/flow/game_controller.h"
#include "game/flow/mission_state.h"

struct MissionRun : GameScene {
    GameController& gc() { return *flow::mission().instance.get(); }
    std::string text(eng::ObjectRef o) { return o ? o->get<eng::ui::Text>()->getText() : "<none>"; }
    eng::ui::Image* image(const char* name) { return component<eng::ui::Image>(name); }
    bool shown(eng::ObjectRef o) { return o && o->activeInHierarchy(); }
};
