// Easing curves for tweens: map a linear progress 0..1 to an eased progress 0..1.
//
// Only curves that never run backwards are offered (no back, elastic or bounce): partial
// playback finds the moment a tween reaches a waypoint by inverting the curve, which needs a
// curve that rises all the way.
#pragma once

#include <optional>
#include <string_view>

namespace eng::tween {

enum class Ease {
    Linear = 0,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
};
constexpr int kEaseCount = int(Ease::InOutCirc) + 1;

/// Eased progress for a linear progress t (clamped to 0..1). ease(e, 0) == 0 and ease(e, 1) == 1.
float ease(Ease e, float t);
/// The linear progress at which the eased progress reaches `eased` (0..1).
float inverseEase(Ease e, float eased);

/// "linear", "inOutQuad", "outSine" ... (case-insensitive); nothing for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);
const char* easeName(Ease e);

}  // namespace eng::tween
