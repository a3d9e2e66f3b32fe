// Camera: a view into the scene. Pure data and projection math, so that headless runs, the
// interface and the game can ask it for rays and screen points; the renderer draws every enabled
// camera by depth.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace eng {

enum class ClearFlags { Skybox = 0, SolidColor = 1, DepthOnly = 2, Nothing = 3 };

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 2000;
    float depth = 0;         // drawn in increasing depth
    Rect viewport;           // normalised, origin bottom left
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color background{0.19f, 0.3f, 0.47f, 1};
    int cullingMask = -1;    // layers drawn
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in metres, when orthographic

    /// Pixel rectangle on the current screen (origin bottom left).
    Rect pixelRect() const;
    float aspect() const;
    /// A ray through a screen point in pixels (origin bottom left).
    Ray screenPointToRay(Vec2 screenPixels) const;
    Ray viewportPointToRay(Vec2 viewport01) const;
    /// Screen pixels (origin bottom left) and, in z, the distance along the view direction.
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 worldToViewportPoint(Vec3 world) const;

    /// The first enabled camera tagged "MainCamera", as the game's "main camera".
    static Camera* main();
};

}  // namespace eng
