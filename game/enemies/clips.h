// Clips: the null-safe view of an enemy's animation player (the engine's Animation) that every
// enemy behaviour uses. Without a player every call does nothing and every query answers "not
// playing"; a clip the player does not hold is skipped quietly, so a soldier variant without a
// sitting clip simply never sits.
#pragma once

#include <string>

#include "engine/anim/animation.h"
#include "engine/core/object.h"

namespace enemies {

class Clips {
public:
    Clips() = default;
    explicit Clips(eng::Animation* a) : anim_(a) {}
    /// The first animation player on the object or among its active children.
    static Clips of(eng::GameObject& obj) { return Clips(obj.getInChildren<eng::Animation>()); }

    explicit operator bool() const { return anim_ != nullptr; }
    bool has(const std::string& n) const { return anim_ && !n.empty() && anim_->hasClip(n); }
    void play(const std::string& n) const { if (has(n)) anim_->play(n); }
    /// Cross-fades, stopping every other clip.
    void crossFade(const std::string& n, float seconds) const { if (has(n)) anim_->crossFade(n, seconds); }
    void stopAll() const { if (anim_) anim_->stop(); }
    bool isPlaying(const std::string& n) const { return has(n) && anim_->isPlaying(n); }
    float normalizedTime(const std::string& n) const { return has(n) ? anim_->normalizedTime(n) : 0.0f; }
    void setNormalizedTime(const std::string& n, float t) const { if (has(n)) anim_->setNormalizedTime(n, t); }
    void setSpeed(const std::string& n, float s) const { if (has(n)) anim_->setSpeed(n, s); }
    float length(const std::string& n) const { return has(n) ? anim_->clipLength(n) : 0.0f; }
    eng::Animation* get() const { return anim_; }

private:
    eng::Animation* anim_ = nullptr;
};

/// The clip every hit reaction plays; while it plays an enemy neither moves its clips nor fires.
inline constexpr const char* kHitClip = "HitFromFront";
inline constexpr const char* kHideClip = "SittingLookingAround";

}  // namespace enemies
