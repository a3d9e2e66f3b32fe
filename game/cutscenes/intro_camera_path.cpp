/*
 * Moves its object along the points, one leg per legSeconds, and turns it toward lookAt. Enabling
 * resets the clock and places the camera at once; each frame then advances the clock and places it
 * again. The place depends on the elapsed time alone, so no other progress is stored.
 */
#include "game/cutscenes/intro_camera_path.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

using namespace eng;

ENG_COMPONENT(IntroCameraPath) {
    t.field("points", &IntroCameraPath::points);
    t.field("lookAt", &IntroCameraPath::lookAt);
    t.field("legSeconds", &IntroCameraPath::legSeconds);
}

Vec3 IntroCameraPath::positionAt(float seconds) const {
    if (points.empty()) return transform().position();
    if (points.size() == 1 || legSeconds <= 0) return points.back();
    // With legSeconds 7, 10.5 s gives 1.5 legs: leg 1, half done, so the camera is midway between
    // points[1] and points[2].
    const float legs = seconds / legSeconds;
    const int leg = int(std::floor(legs));
    if (leg >= int(points.size()) - 1) return points.back();
    float t = legs - float(leg);
    t = t * t * (3 - 2 * t);  // eased: no jolt where two legs meet
    return lerp(points[std::size_t(leg)], points[std::size_t(leg) + 1], t);
}

void IntroCameraPath::place() {
    Vec3 at = positionAt(elapsed_);
    // A slow drift of a few centimetres: the binoculars are held by hand.
    at = at + Vec3{0.08f * std::sin(elapsed_ * 0.9f), 0.05f * std::sin(elapsed_ * 1.3f + 1), 0};
    // Aimed from the drifted place, so the drift never moves lookAt off centre.
    Vec3 forward = lookAt - at;
    // Almost on top of lookAt there is no usable direction to normalize.
    if (forward.length() < 1e-3f) forward = Vec3::forward();
    transform().setPositionAndRotation(at, Quat::lookRotation(forward.normalized()));
}

void IntroCameraPath::onEnable() {
    elapsed_ = 0;
    place();
}

void IntroCameraPath::onFrame() {
    elapsed_ += time().unscaledDeltaTime;
    place();
}
