// A menu scene of the real game in a fresh headless World with its own preference store.
#pragma once

#include "../game_scene.h"

using MenuScene = GameScene;
