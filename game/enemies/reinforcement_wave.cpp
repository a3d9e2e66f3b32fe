/*
 * Polls the mission each frame until the wave is due, then schedules Arrive, which activates the
 * waiting soldiers together.
 */
#include "game/enemies/reinforcement_wave.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "game/enemies/mission_link.h"

using namespace eng;
namespace m = enemies::mission;

ENG_COMPONENT(ReinforcementWave) {
    t.field("enemies", &ReinforcementWave::enemies);
    t.field("atLiving", &ReinforcementWave::atLiving);
    t.field("delay", &ReinforcementWave::delay);
    t.method("Arrive", &ReinforcementWave::Arrive);
}

void ReinforcementWave::onFrame() {
    if (called_ || !m::firstFire() || m::isGameOver() || m::isMissionComplete()) return;
    if (m::enemyRoots() > atLiving) return;
    // Set before the delayed call so that later frames do not schedule it again. With atLiving at
    // 2, a drop from 3 living enemies to 2 triggers it.
    called_ = true;
    invoke("Arrive", delay);
}

void ReinforcementWave::Arrive() {
    // A mission already decided (the compound emptied before the truck came) brings nobody in.
    if (arrived_ || m::isMissionComplete() || m::isGameOver()) return;
    // Needed besides called_ because Arrive is public and can be called directly.
    arrived_ = true;
    for (ObjectRef& e : enemies)
        if (GameObject* o = e.get()) o->setActive(true);
}
