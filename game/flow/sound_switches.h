// Sound and music switches. The player's "SoundOn" and "MusicOn" reach every audio source of the
// game at once: a small system tells the audio layer, every frame, to silence the effects or the
// music group while the switch reads "False" (music clips are made as music, everything else is
// an effect). An unset switch leaves sound as the scene set it; the first run and the main menu
// write "True" before anything plays.
//
// The components here make one source follow a switch in the ways older scenes expect (enable
// the source, set its volume, pause the listener while a dialog shows), and keep the menu music
// playing across the main menu and the store.
#pragma once

#include "engine/core/component.h"

namespace flow {
/// Applies the two switches to the audio layer now (the system does it every frame as well).
void applySoundSwitches();
}  // namespace flow

/// The source on its object is enabled exactly while "MusicOn" is "True": when created, and every
/// frame with `CheckInUpdate`.
class MusicController : public eng::Component {
public:
    bool CheckInUpdate = false;
    void onCreate() override;
    void onFrame() override;
};

/// The source on its object plays at volume 1 with sound on, 0 without (decided when created).
class SoundController : public eng::Component {
public:
    void onCreate() override;
};

/// Enables the source when its switch is on (`isSound` for "SoundOn", `isMusic` for "MusicOn");
/// never disables it.
class AudioChecker : public eng::Component {
public:
    bool isSound = false;
    bool isMusic = false;
    void onCreate() override;
};

/// A mission's effect loop: enabled when created only with sound on, the mission running and at
/// least one enemy left.
class EffectSoundController : public eng::Component {
public:
    void onCreate() override;
};

/// All sound stops while its dialog is shown.
class DialogSounds : public eng::Component {
public:
    void onEnable() override;
    void onDisable() override;
};

/// After the first shot, the source's volume sinks toward 0.2; the component leaves 5 s later.
class DecreaseMySound : public eng::Component {
public:
    void onFrame() override;

private:
    bool leaving_ = false;
};

/// The menu music that carries from the main menu into the store and back. One copy lives for the
/// run: a copy arriving with a later scene removes itself, so going back and forth never piles up
/// music objects. It sounds only in the menu scenes, with music on, and stays alive (silent)
/// elsewhere so that it plays again when the player comes back.
class BGMusicLevel1n2 : public eng::Component {
public:
    static eng::Ref<BGMusicLevel1n2> instance;

    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;
    /// Whether the music belongs to the scene now loaded.
    static bool playsIn(const std::string& scene);

private:
    bool duplicate_ = false;
};
