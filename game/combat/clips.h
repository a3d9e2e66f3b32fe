// The clip operations the rifle and the soldiers use on an object's animation player: play
// (stopping the others), cross-fade, stop all, is-playing, has-clip and normalized time.
// They go to the engine's animation player when the build has one, else to ClipStandIn, a
// timer-only stand-in that knows clip names and lengths (enough for the rifle's bolt and reload
// cycle and for headless tests).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace eng {
class GameObject;
}

namespace combat::clips {
bool present(const eng::GameObject& o);
void play(eng::GameObject& o, const std::string& name);
void crossFade(eng::GameObject& o, const std::string& name, float seconds);
void stopAll(eng::GameObject& o);
bool isPlaying(const eng::GameObject& o, const std::string& name);
bool has(const eng::GameObject& o, const std::string& name);
/// 0 at the start, 1 at the end; not wrapped for looping clips.
float normalizedTime(const eng::GameObject& o, const std::string& name);
}  // namespace combat::clips

/// A clip timer: names and lengths only, one clip playing at a time.
class ClipStandIn : public eng::Component {
public:
    std::vector<std::string> clips;
    std::vector<float> lengths;  ///< seconds, per clip (1 when missing)
    std::string playing;
    float elapsed = 0;

    float lengthOf(const std::string& name) const;
    bool hasClip(const std::string& name) const;
    void play(const std::string& name);
    void onFrame() override;
};
