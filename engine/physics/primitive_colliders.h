// The primitive collider shapes: box, sphere and capsule.
#pragma once

#include "engine/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};  ///< full edge lengths, local (scaled by the object's scale)
    Kind kind() const override { return Kind::Box; }
    Signature signature() const override { return {center, size, 0, 0, 0, nullptr, isTrigger}; }
    void appendWorldTriangles(std::vector<Vec3>& out) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  ///< scaled by the largest axis of the object's scale
    Kind kind() const override { return Kind::Sphere; }
    Signature signature() const override { return {center, {}, radius, 0, 0, nullptr, isTrigger}; }
    void appendWorldTriangles(std::vector<Vec3>& out) const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;  ///< end to end, caps included
    int direction = 1; ///< the long axis: 0 = X, 1 = Y, 2 = Z (local)
    Kind kind() const override { return Kind::Capsule; }
    Signature signature() const override { return {center, {}, radius, height, direction, nullptr, isTrigger}; }
    void appendWorldTriangles(std::vector<Vec3>& out) const override;
};

}  // namespace eng
