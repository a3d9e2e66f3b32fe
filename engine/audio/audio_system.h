// AudioSystem: advances the playback state of every sounding source once per frame (in real
// time) and, at the end of the frame, hands the audible voices to the mixer. The same code runs
// headless and with a device, so tests see the state the player would hear.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/world.h"

namespace eng {

class AudioSystem : public System {
public:
    ~AudioSystem() override;
    void advance(World& w, float dt) override;
    void endOfFrame(World& w) override;
    int order() const override { return 50; }

    /// A source that started a voice; it is watched until it has none.
    void track(AudioSource* s);
    /// The voices handed to the mixer at the end of the last frame.
    const std::vector<audio::MixVoice>& audibleVoices() const { return audible_; }

private:
    std::vector<Ref<AudioSource>> sources_;
    std::vector<audio::MixVoice> audible_;
};

}  // namespace eng
