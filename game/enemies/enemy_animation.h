// EnemyAnimation: a small player of named clips for the soldiers, with the operations the enemy
// behaviours call (play, cross-fade, is-playing, normalized time, per-clip speed, hold the last
// frame). Time is scaled frame time; normalized time of a looping clip is not wrapped, because the
// firing cycle tests "past 1" and sets it back itself.
//
// The behaviours never touch this class directly; they go through enemies::Clips (clips.h), which
// is where the engine's animation player takes over once it is in the build.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

/// One named clip: its length in seconds and what happens at its end.
struct EnemyClip {
    enum class Wrap { Loop, Once, Hold };
    std::string name;
    float length = 1;
    Wrap wrap = Wrap::Loop;
    // Run-time state.
    float speed = 1;
    float time = 0;
    bool playing = false;
    bool fadingOut = false;  ///< stopped by another clip this frame; still holds its time
};

class EnemyAnimation : public eng::Component {
public:
    std::vector<EnemyClip> clips;
    /// Played when the object first runs ("" for none).
    std::string playOnStart;

    EnemyClip* clip(const std::string& name);
    const EnemyClip* clip(const std::string& name) const;
    bool has(const std::string& name) const { return clip(name) != nullptr; }
    /// Plays `name` from where it is, stopping every other clip.
    void play(const std::string& name);
    /// Blends to `name` over `seconds`; headless the blend is immediate and the others stop. A clip
    /// faded out and back in within the same frame goes on where it was, as under a real blend.
    void crossFade(const std::string& name, float seconds);
    void stopAll();
    bool isPlaying(const std::string& name) const;
    bool isPlayingAny() const;
    float normalizedTime(const std::string& name) const;
    void setNormalizedTime(const std::string& name, float t);
    void setSpeed(const std::string& name, float speed);
    float speed(const std::string& name) const;
    float length(const std::string& name) const;
    void setWrap(const std::string& name, EnemyClip::Wrap wrap);

    /// Advances the playing clips by scaled seconds.
    void advance(float dt);

    void onStart() override;
    void onLateFrame() override;
};
