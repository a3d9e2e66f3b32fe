#include "game/flow/sound_switches.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "game/flow/mission_state.h"
#include "game/flow/flow_support.h"
#include "game/flow/pref_keys.h"

using namespace prefkeys;

namespace flow {

void applySoundSwitches() {
    eng::audio::setGroupMuted(eng::SoundGroup::Effects, read(SoundOn) == False);
    eng::audio::setGroupMuted(eng::SoundGroup::Music, read(MusicOn) == False);
}

namespace {
/// Runs just before the audio layer hands the frame's voices to the mixer, so a switch pressed in
/// this frame's interface pass is heard at once.
class SoundSwitchSystem : public eng::System {
public:
    void endOfFrame(eng::World&) override { applySoundSwitches(); }
    int order() const override { return 40; }
};
const bool systemRegistered = eng::registerSystem<SoundSwitchSystem>();
}  // namespace

}  // namespace flow

static eng::AudioSource* sourceOf(eng::Component& c) { return c.get<eng::AudioSource>(); }

// ---- per-source switches ------------------------------------------------------------------------

void MusicController::onCreate() {
    if (auto* s = sourceOf(*this)) s->setEnabled(isTrue(MusicOn));
}
void MusicController::onFrame() {
    if (CheckInUpdate) onCreate();
}

void SoundController::onCreate() {
    if (auto* s = sourceOf(*this)) s->volume = isTrue(SoundOn) ? 1.0f : 0.0f;
}

void AudioChecker::onCreate() {
    auto* s = sourceOf(*this);
    if (!s) return;
    if ((isSound && isTrue(SoundOn)) || (isMusic && isTrue(MusicOn))) s->setEnabled(true);
}

void EffectSoundController::onCreate() {
    auto* s = sourceOf(*this);
    if (!s) return;
    const bool running = !flow::mission().isPause && !flow::mission().isGameOver && !flow::mission().isMissionComplete;
    if (isTrue(SoundOn) && running && eng::world().countWithTag("EnemyRoot") > 0) s->setEnabled(true);
}

void DialogSounds::onEnable() { flow::setListenerPaused(true); }
void DialogSounds::onDisable() { flow::setListenerPaused(false); }

void DecreaseMySound::onFrame() {
    if (!flow::mission().firstFire) return;
    if (auto* s = sourceOf(*this)) s->volume += (0.2f - s->volume) * std::min(1.0f, eng::time().deltaTime);
    if (!leaving_) {
        leaving_ = true;
        eng::destroy(this, 5.0f);
    }
}

// ---- the menu music -------------------------------------------------------------------------------

eng::Ref<BGMusicLevel1n2> BGMusicLevel1n2::instance;
static const bool bgMusicReset = eng::registerStaticReset([] { BGMusicLevel1n2::instance = nullptr; });

bool BGMusicLevel1n2::playsIn(const std::string& scene) {
    return scene == "MainMenu_New_backup" || scene == "Store" || scene == "MainMenu 1";
}

void BGMusicLevel1n2::onCreate() {
    if (BGMusicLevel1n2* live = instance.get(); live && live != this) {
        // The scene brought its own copy; the one already playing carries on without a break.
        duplicate_ = true;
        if (auto* s = sourceOf(*this)) s->setEnabled(false);
        eng::destroy(&object());
        return;
    }
    instance = this;
    eng::world().keepAcrossLoads(&object());
    flow::setListenerPaused(false);
    if (auto* s = sourceOf(*this)) s->setEnabled(isTrue(MusicOn));
}

void BGMusicLevel1n2::onFrame() {
    if (duplicate_) return;
    auto* s = sourceOf(*this);
    if (!s) return;
    // Silent outside the menus (the missions and the mission screen have their own music), and
    // back from the top when the player returns to a menu.
    const bool on = playsIn(eng::scenes::currentName()) && isTrue(MusicOn);
    if (s->enabled() != on) s->setEnabled(on);
}

void BGMusicLevel1n2::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

ENG_COMPONENT(MusicController) { t.field("CheckInUpdate", &MusicController::CheckInUpdate); }
ENG_COMPONENT(SoundController) {}
ENG_COMPONENT(AudioChecker) {
    t.field("isSound", &AudioChecker::isSound);
    t.field("isMusic", &AudioChecker::isMusic);
}
ENG_COMPONENT(EffectSoundController) {}
ENG_COMPONENT(DialogSounds) {}
ENG_COMPONENT(DecreaseMySound) {}
ENG_COMPONENT(BGMusicLevel1n2) {}
