// AudioSource: plays a clip from its object, plus any number of fire-and-forget one-shots.
//
// - playOnEnable: enabling the source, or activating its object, starts the clip from the top
//   (the "play on awake" of scene data). Disabling it, or deactivating the object, stops it.
// - Playback time is REAL time: a clip of 2 s stops after 2 s of unscaled time even at time scale
//   0, as a paused game's menu music keeps playing. The global listener pause freezes every voice.
// - Headless, all of this state is kept exactly the same; only the device is missing.
// - isPlaying() is about the main clip; one-shots are counted by voiceCount().
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/data/assets.h"

namespace eng {

class AudioSource : public Component {
public:
    AudioSource() = default;
    /// Template copies take the settings, never what is playing.
    AudioSource(const AudioSource& o);

    // Scene-set fields.
    SoundRef clip;
    float volume = 1;
    float pitch = 1;          ///< playback speed; 0..3
    bool loop = false;
    bool playOnEnable = true;
    bool mute = false;
    float spatialBlend = 0;   ///< 0: heard flat everywhere; 1: attenuated and panned from its position
    float minDistance = 1;    ///< full volume up to here (metres)
    float maxDistance = 500;  ///< attenuation stops falling past here

    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const { return main_.active && !paused_; }
    bool isPaused() const { return main_.active && paused_; }
    /// Plays `clip` once on top of whatever plays; its volume is volume * volumeScale.
    void playOneShot(const SoundRef& clip, float volumeScale = 1);

    /// Seconds into the main clip.
    float time() const { return float(main_.position); }
    void setTime(float seconds);
    float clipLength() const { return clip ? clip->length() : 0.0f; }
    /// Main clip (if playing) plus live one-shots.
    int voiceCount() const;

    /// Set by playClipAtPoint: the object goes away when its sound ends.
    bool destroyWhenDone = false;

    // Used by AudioSystem.
    struct Voice {
        std::uint64_t id = 0;
        SoundRef clip;
        double position = 0;
        float volumeScale = 1;
        std::uint32_t seek = 0;
        bool active = false;
        std::uint64_t startFrame = 0;  // it first sounds at the end of the frame it started in
    };
    /// Advances every voice by `seconds` of playback; drops the ones that ended.
    void advanceVoices(double seconds);
    const Voice& mainVoice() const { return main_; }
    const std::vector<Voice>& oneShots() const { return oneShots_; }
    bool hasVoices() const { return main_.active || !oneShots_.empty(); }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void startVoice(Voice& v, const SoundRef& c, float volumeScale);
    void track();

    Voice main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
};

}  // namespace eng
