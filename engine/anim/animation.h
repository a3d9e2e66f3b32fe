// Animation: the animation player of one object. It holds named clips, plays one or blends
// several, and writes their keyframes into the transforms below its object.
//
// Rules the game relies on:
// - play(name) stops every other clip; crossFade(name, s) blends it in over s seconds while the
//   others fade out, then stops them;
// - normalizedTime (time / length) is not wrapped for looping clips: it counts on past 1 and may
//   be set back to 0; a "once" clip reports its end (1) for a frame before it stops; a "clamp" clip
//   holds its last frame and keeps reporting playing;
// - each clip has its own speed, which scales its time;
// - playback runs on scaled frame time in the animation step of the frame;
// - enabling the component, or reactivating its object, restarts the default clip when
//   playAutomatically is set.
//
// Clips play whether or not anything sees them: there is no visibility culling, so
// animateWhenNotVisible is kept for the scenes but changes nothing.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {

class Animation : public Component {
public:
    // Scene-set fields.
    std::vector<std::string> clips;  ///< clip names, loaded from content/clips
    std::string defaultClip;
    bool playAutomatically = true;
    bool animateWhenNotVisible = false;
    std::vector<float> speeds;       ///< per clip of `clips`, 1 where missing

    Animation() = default;
    Animation(const Animation& o);

    /// Plays a clip and stops all others; false (and a warning) when there is no such clip. A clip
    /// already playing carries on from where it is.
    bool play(const std::string& name);
    /// Plays the default clip.
    bool play();
    /// Blends a clip in over `seconds` and the others out, stopping them when they reach 0.
    bool crossFade(const std::string& name, float seconds);
    void stop();
    void stop(const std::string& name);
    /// Back to the clip's start (playing or not).
    void rewind(const std::string& name);

    bool isPlaying(const std::string& name) const;
    bool isPlaying() const;
    bool hasClip(const std::string& name) const;
    /// Seconds; 0 for an unknown clip.
    float clipLength(const std::string& name) const;
    float normalizedTime(const std::string& name) const;
    void setNormalizedTime(const std::string& name, float t);
    /// Seconds played (not wrapped).
    float time(const std::string& name) const;
    float speed(const std::string& name) const;
    void setSpeed(const std::string& name, float s);
    /// Blend weight 0..1.
    float weight(const std::string& name) const;

    /// Adds a clip by name (from the library) or as an object; true when it exists.
    bool addClip(const std::string& name);
    void addClip(std::shared_ptr<const anim::AnimationClip> clip);

    /// Advances playback and writes the pose (the animation step does this every frame).
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;

    // Methods callable by name.
    void Play(std::string name) { play(name); }
    void Stop() { stop(); }

private:
    struct ClipState {
        std::string name;
        std::shared_ptr<const anim::AnimationClip> clip;
        float time = 0;   // seconds, not wrapped
        float speed = 1;
        float weight = 0;
        float targetWeight = 0;
        float fadeRate = 0;  // weight per second
        bool playing = false;
        bool endReported = false;  // a "once" clip showed its end for a frame
        std::vector<ObjectRef> targets;  // per track, resolved on first use (never copied)
    };
    ClipState* state(const std::string& name) const;
    ClipState* stateQuiet(const std::string& name) const;
    void stopState(ClipState& s);
    void restartDefault();
    void writePose();
    void fireEvents(const ClipState& s, float from, float to);
    GameObject* target(const std::string& path);
    GameObject* target(ClipState& s, std::size_t track);

    mutable std::deque<ClipState> states_;  // a deque: pointers to states survive additions
    std::vector<std::shared_ptr<const anim::AnimationClip>> extraClips_;
    std::map<std::string, ObjectRef> targets_;  // resolved track paths (never copied)
    bool pendingDefault_ = false;
};

}  // namespace eng
