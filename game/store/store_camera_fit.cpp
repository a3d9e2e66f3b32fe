/*
 * Recomputes the camera's vertical angle from a fixed horizontal one on every frame, so a resized
 * or rotated screen is followed.
 */
#include "game/store/store_camera_fit.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

// For 63 degrees at aspect 2: tan(31.5°) is about 0.613, halved 0.306, giving about 34 degrees
// vertically.
float StoreCameraFit::verticalFor(float horizontal, float aspect) {
    if (aspect <= 0) return horizontal;
    const float half = std::tan(horizontal * 0.5f * eng::kDeg2Rad);
    return 2 * std::atan(half / aspect) / eng::kDeg2Rad;
}

void StoreCameraFit::fit() {
    auto* cam = get<eng::Camera>();
    const auto& s = eng::world().screen();
    if (!cam || s.height <= 0) return;
    cam->fieldOfView = verticalFor(horizontalFieldOfView, float(s.width) / float(s.height));
}

ENG_COMPONENT(StoreCameraFit) { t.field("horizontalFieldOfView", &StoreCameraFit::horizontalFieldOfView); }
