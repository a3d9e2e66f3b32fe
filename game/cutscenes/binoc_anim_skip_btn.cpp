/*
 * Holds a mission's gameplay objects back until its intro ends, then switches everything over in
 * one pass. Creation resets the mission state and may end the intro at once; the first enabling
 * starts the briefing music; SkipAnimation does the switch and starts the radio chatter, which
 * then keeps rescheduling itself. The skipClicked flag in the mission state makes the switch
 * happen once per intro, and the mission number stored beside it lets a restart recognise an intro
 * already seen.
 */
#include "game/cutscenes/binoc_anim_skip_btn.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "game/combat/action_camera_new.h"
#include "game/flow/flow_support.h"
#include "game/flow/mission_state.h"
#include "game/flow/pref_keys.h"

using namespace eng;

namespace {
// An unset or vanished object is passed over silently, so a scene may leave out optional pieces.
void show(const ObjectRef& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}

// The split-camera objects are looked after one by one; a missing one is reported and skipped.
void splitCamera(const ObjectRef& o, const char* name, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
    else log::warning(std::string("Cannot ") + (on ? "enable " : "disable ") + name + ": object is null");
}
}  // namespace

ENG_COMPONENT(BinocAnimSkipBtn) {
    t.field("player", &BinocAnimSkipBtn::player);
    t.field("GOplayer", &BinocAnimSkipBtn::GOplayer);
    t.field("canvas", &BinocAnimSkipBtn::canvas);
    t.field("GOMaincanvas", &BinocAnimSkipBtn::GOMaincanvas);
    t.field("BinocularCanvas", &BinocAnimSkipBtn::BinocularCanvas);
    t.field("AnimBGSound", &BinocAnimSkipBtn::AnimBGSound);
    t.field("typingSoundGO", &BinocAnimSkipBtn::typingSoundGO);
    t.field("GOimpFunctions", &BinocAnimSkipBtn::GOimpFunctions);
    t.field("GOgameController", &BinocAnimSkipBtn::GOgameController);
    t.field("envSoundGO1", &BinocAnimSkipBtn::envSoundGO1);
    t.field("envSoundGO2", &BinocAnimSkipBtn::envSoundGO2);
    t.field("firstTimeCheckerGO", &BinocAnimSkipBtn::firstTimeCheckerGO);
    t.field("skyCamera", &BinocAnimSkipBtn::skyCamera);
    t.field("BinocCamera", &BinocAnimSkipBtn::BinocCamera);
    t.field("LeftBinocCameraGO", &BinocAnimSkipBtn::LeftBinocCameraGO);
    t.field("RightBinocCameraGO", &BinocAnimSkipBtn::RightBinocCameraGO);
    t.field("LeftMainCamera", &BinocAnimSkipBtn::LeftMainCamera);
    t.field("RightMainCamera", &BinocAnimSkipBtn::RightMainCamera);
    t.field("descriptionTimeMusic", &BinocAnimSkipBtn::descriptionTimeMusic);
    t.field("descriptionTypingMusic", &BinocAnimSkipBtn::descriptionTypingMusic);
    t.field("radioSoundsGO", &BinocAnimSkipBtn::radioSoundsGO);
    t.field("randomRadioSound", &BinocAnimSkipBtn::randomRadioSound);
    t.field("currentLevel", &BinocAnimSkipBtn::currentLevel);
    // These names must match the strings given to invoke() below, which schedules the radio
    // methods by name.
    t.method("SkipAnimation", &BinocAnimSkipBtn::SkipAnimation);
    t.method("RadioSoundOn", &BinocAnimSkipBtn::RadioSoundOn);
    t.method("OffCurrentRadioSound", &BinocAnimSkipBtn::OffCurrentRadioSound);
}

int BinocAnimSkipBtn::missionNumber(const std::string& sceneName) {
    if (prefkeys::has(prefkeys::LoadLevelNow)) return prefkeys::read(prefkeys::LoadLevelNow);
    // A bare "Level" has five characters and no number, so it gives 0.
    if (sceneName.rfind("Level", 0) != 0 || sceneName.size() == 5) return 0;
    int n = 0;
    for (std::size_t i = 5; i < sceneName.size(); ++i) {
        // One non-digit makes the whole name count as 0, so "Level3b" is not mission 3. The limit
        // is tested before multiplying, so n stays at or below 10009 and cannot overflow. For
        // "Level12", n goes 1, then 1 * 10 + 2 = 12.
        if (sceneName[i] < '0' || sceneName[i] > '9' || n > 1000) return 0;
        n = n * 10 + (sceneName[i] - '0');
    }
    return n;
}

void BinocAnimSkipBtn::onCreate() {
    flow::mission().firstFire = false;  // no alarm is carried into a new mission
    prefkeys::write(prefkeys::VRControls, 1);
    // Must be cleared before the check below: SkipAnimation returns at once while this flag is
    // set, and a value left from the previous mission would block it.
    flow::mission().skipClicked = false;
    // Only an intro that really ended counts (0: none yet, or no mission number to compare).
    const int seen = flow::mission().SkipLevelDescNum;
    if (seen > 0 && seen == missionNumber(scenes::currentName())) SkipAnimation();
}

void BinocAnimSkipBtn::onEnable() {
    // Later enablings must not start the briefing music again or rewrite the stored setting.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    prefkeys::write(prefkeys::LoadLevel1First, 0);
    if (prefkeys::isTrue(prefkeys::MusicOn)) {
        show(descriptionTimeMusic, true);
        show(descriptionTypingMusic, true);
    }
    flow::setFrameRate(40);
    currentLevel = scenes::currentName();
}

void BinocAnimSkipBtn::SkipAnimation() {
    if (flow::mission().skipClicked) return;  // the button and the typewriter's end may both come; it ends once
    flow::setTimeScale(1);
    // Stored through the same missionNumber() that onCreate compares with, so a restart of this
    // mission finds an equal number.
    flow::mission().SkipLevelDescNum = missionNumber(scenes::currentName());

    show(BinocularCanvas, false);
    if (auto* a = get<Animator>()) a->setEnabled(false);
    if (auto* a = get<Animation>()) a->setEnabled(false);

    show(canvas, true);
    show(player, true);
    show(typingSoundGO, false);
    show(AnimBGSound, false);
    show(GOplayer, true);
    show(GOMaincanvas, true);
    show(GOimpFunctions, true);
    show(GOgameController, true);
    show(envSoundGO1, true);
    show(envSoundGO2, true);
    show(firstTimeCheckerGO, true);

    if (GameObject* sky = skyCamera.get()) {
        sky->setActive(false);
        if (auto* follow = sky->get<ActionCameraNew>()) {
            // The camera is left exactly at its target's pose, wherever the follow motion had
            // brought it. With no target it stays where it is.
            if (GameObject* target = follow->target.get())
                sky->transform().setPositionAndRotation(target->transform().position(), target->transform().rotation());
            follow->setEnabled(false);
        }
    }
    show(BinocCamera, false);
    // Set after the gameplay objects are switched on, so code they run at that moment still reads
    // the intro as unfinished.
    flow::mission().skipClicked = true;
    show(descriptionTimeMusic, false);
    show(descriptionTypingMusic, false);
    if (!radioSoundsGO.empty()) invoke("RadioSoundOn", 4);

    // onCreate stores 1 here, so this branch runs unless the setting has been changed since.
    if (prefkeys::read(prefkeys::VRControls) == 1) {
        show(BinocCamera, false);
        splitCamera(LeftBinocCameraGO, "LeftBinocCameraGO", false);
        splitCamera(RightBinocCameraGO, "RightBinocCameraGO", false);
        // The main cameras go off and straight on again, so they end up active whatever state they
        // were in.
        splitCamera(LeftMainCamera, "LeftMainCamera", false);
        splitCamera(RightMainCamera, "RightMainCamera", false);
        splitCamera(LeftMainCamera, "LeftMainCamera", true);
        splitCamera(RightMainCamera, "RightMainCamera", true);
    } else {
        // Comes last because it switches off the object this component sits on.
        object().setActive(false);
    }
}

void BinocAnimSkipBtn::RadioSoundOn() {
    if (radioSoundsGO.empty()) return;
    randomRadioSound = chatterRandom_.range(0, int(radioSoundsGO.size()));
    // Stays 0 when the drawn object is missing or has no audio source, and the switch-off is then
    // scheduled without delay.
    float length = 0;
    if (GameObject* g = radioSoundsGO[randomRadioSound].get()) {
        g->setActive(true);
        if (auto* source = g->get<AudioSource>()) length = source->clipLength();
    }
    invoke("OffCurrentRadioSound", length);
    // Each run schedules the next, with a fresh random gap between 12 and 20 s.
    invoke("RadioSoundOn", float(chatterRandom_.range(12, 20)));
}

void BinocAnimSkipBtn::OffCurrentRadioSound() {
    // The index is also an exposed field that can be set from outside, so it is checked before
    // use.
    if (randomRadioSound >= 0 && randomRadioSound < int(radioSoundsGO.size())) show(radioSoundsGO[randomRadioSound], false);
}
