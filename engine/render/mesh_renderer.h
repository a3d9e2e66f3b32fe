// MeshRenderer: draws its object's mesh, flat-shaded, with vertex colours x colour x texture.
// The colour's alpha below 1 (or a texture with transparency) draws it blended after the opaque
// meshes.
#pragma once

#include "engine/core/component.h"
#include "engine/data/assets.h"

namespace eng {

class Camera;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshRef m, Color c = Color::white()) : mesh(std::move(m)), color(c) {}

    MeshRef mesh;
    Color color = Color::white();
    TextureRef texture;
    bool castShadows = true;  // kept for scene data; the renderer draws no shadows

    /// The mesh's bounds moved into the world (a sphere round the box, for culling).
    void worldBounds(Vec3& centre, float& radius) const;
    /// Whether any enabled camera sees it (its bounds inside the view); works headless too.
    bool isVisible() const;
    bool isVisibleFrom(const Camera& cam) const;
    /// Blended (drawn after the opaque meshes, without writing depth).
    bool transparent() const;
};

}  // namespace eng
