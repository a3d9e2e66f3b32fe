/*
 * Uses the enabling of its own object as the intro's signal: one enabling begins the intro, the
 * next one ends it. The flag `on` tells the two apart and is passed directly to the objects that
 * must be off during the intro, and inverted to the intro music. SkipAnimation is a separate way
 * out that leaves `on` alone and records the mission number instead of the watched-to-the-end key.
 */
#include "game/cutscenes/binocular_camera_script.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "engine/render/camera.h"
#include "game/flow/flow_support.h"
#include "game/flow/mission_state.h"
#include "game/flow/pref_keys.h"

using namespace eng;

void BinocularCameraScript::onEnable() {
    if (!enabledOnce_) {
        enabledOnce_ = true;
        flow::setListenerPaused(false);
        flow::mission().firstFire = false;  // no alarm is carried into a new mission
        currentLevel = scenes::currentName();
    }
    // Starts out true, so the first enabling gives false (intro running) and the second gives true
    // (intro over).
    on = !on;
    flow::setActive(canvas, on);
    flow::setActive(player, on);
    flow::setActive(EnvSoundsGO1, on);
    flow::setActive(EnvSoundsGO2, on);
    flow::setActive(AnimBGSound, !on);
    if (!on) {  // the intro begins
        flow::setActive(firstTimeCheckerGO, false);
        return;
    }
    // The intro has ended.
    flow::setActive(typingSoundGO, false);
    for (ObjectRef* o : {&GOplayer, &GOMaincanvas, &GOimpFunctions, &GOgameController, &firstTimeCheckerGO})
        flow::setActive(*o, true);
    invoke("BinocularCanvasOff", 0);
    if (Camera* cam = get<Camera>()) cam->setEnabled(false);
}

// Only one-digit missions get a key: "Level7" has six characters and gives 7, while "Level12" and
// "Level0" write nothing. The overlay is hidden in every case.
void BinocularCameraScript::BinocularCanvasOff() {
    // "Level1" .. "Level9": that mission's intro was watched to its end.
    if (currentLevel.size() == 6 && currentLevel.rfind("Level", 0) == 0 && currentLevel[5] >= '1' &&
        currentLevel[5] <= '9') {
        // Kept in a named local because StringKey receives its c_str() pointer, which must stay
        // valid during the write.
        const std::string key = prefkeys::levelSkipShow(currentLevel[5] - '0');
        prefkeys::write(prefkeys::StringKey{key.c_str(), "", "True"}, prefkeys::True);
    }
    flow::setActive(BinocularCanvas, false);
}

void BinocularCameraScript::SkipAnimation() {
    flow::setTimeScale(1);
    // Taken directly from the stored setting; the scene's name is not consulted here.
    flow::mission().SkipLevelDescNum = prefkeys::read(prefkeys::LoadLevelNow);
    flow::setActive(BinocularCanvas, false);
    if (auto* a = get<Animator>()) a->setEnabled(false);
    if (auto* a = get<Animation>()) a->setEnabled(false);
    flow::setActive(canvas, true);
    flow::setActive(player, true);
    flow::setActive(typingSoundGO, false);
    flow::setActive(AnimBGSound, false);
    for (ObjectRef* o : {&GOplayer, &GOMaincanvas, &GOimpFunctions, &GOgameController})
        flow::setActive(*o, true);
    // envSoundGO1 and envSoundGO2 are separate fields from EnvSoundsGO1 and EnvSoundsGO2, which
    // onEnable switches. The names differ only in a capital and an "s", so take care when wiring a
    // scene.
    for (ObjectRef* o : {&envSoundGO1, &envSoundGO2, &firstTimeCheckerGO}) flow::setActive(*o, true);
    // The short delay leaves this object alive for another 0.2 s after the switch.
    eng::destroy(&object(), 0.2f);
}

ENG_COMPONENT(BinocularCameraScript) {
    t.field("firstTimeCheckerGO", &BinocularCameraScript::firstTimeCheckerGO);
    t.field("player", &BinocularCameraScript::player);
    t.field("canvas", &BinocularCameraScript::canvas);
    t.field("BinocularCanvas", &BinocularCameraScript::BinocularCanvas);
    t.field("EnvSoundsGO1", &BinocularCameraScript::EnvSoundsGO1);
    t.field("EnvSoundsGO2", &BinocularCameraScript::EnvSoundsGO2);
    t.field("AnimBGSound", &BinocularCameraScript::AnimBGSound);
    t.field("typingSoundGO", &BinocularCameraScript::typingSoundGO);
    t.field("GOimpFunctions", &BinocularCameraScript::GOimpFunctions);
    t.field("GOplayer", &BinocularCameraScript::GOplayer);
    t.field("GOgameController", &BinocularCameraScript::GOgameController);
    t.field("GOMaincanvas", &BinocularCameraScript::GOMaincanvas);
    t.field("envSoundGO1", &BinocularCameraScript::envSoundGO1);
    t.field("envSoundGO2", &BinocularCameraScript::envSoundGO2);
    t.field("currentLevel", &BinocularCameraScript::currentLevel);
    t.method("BinocularCanvasOff", &BinocularCameraScript::BinocularCanvasOff);
    t.method("SkipAnimation", &BinocularCameraScript::SkipAnimation);
}
