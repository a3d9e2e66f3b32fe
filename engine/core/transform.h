// Transform: the pose of a scene object. Local position, rotation and scale are stored; the
// world pose is derived through the parents. Angles are degrees; see math.h for the axes.
//
// The world pose is cached: asking for it again costs nothing until the local pose of this
// object or of an ancestor changes, or the object is moved to another parent. Any such change
// marks the object and its descendants stale (stopping at those already stale: a stale object's
// descendants are always stale too), and the next question recomputes the pose from the parent's
// with the same arithmetic as without the cache, so the numbers are the same to the last bit.
#pragma once

#include "engine/core/math.h"

namespace eng {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject& object() const { return *owner_; }

    // Local pose.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        markStale();
    }
    void setLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        markStale();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        markStale();
    }
    void setLocalEulerAngles(Vec3 e) {
        localRotation_ = Quat::euler(e);
        markStale();
    }

    // World pose.
    Vec3 position() const {
        if (stale_) refresh();
        return worldPosition_;
    }
    Quat rotation() const {
        if (stale_) refresh();
        return worldRotation_;
    }
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    /// Product of the scales up the hierarchy (exact when no parent is rotated against a skew).
    Vec3 lossyScale() const {
        if (stale_) refresh();
        return worldScale_;
    }
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    void setPositionAndRotation(Vec3 p, Quat q) {
        setPosition(p);
        setRotation(q);
    }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    /// Turns the object so its forward is `dir` (up kept as world up).
    void setForward(Vec3 dir) { setRotation(Quat::lookRotation(dir, Vec3::up())); }

    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());
    /// Rotates by Euler degrees about its own axes (self) or the world axes.
    void rotate(Vec3 eulerDeg, bool worldSpace = false);
    void rotateAround(Vec3 point, Vec3 axis, float deg);
    /// Moves by `delta` given in its own axes (self) or in world axes.
    void translate(Vec3 delta, bool worldSpace = false);

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    /// Marks this pose and its descendants' for recomputing (the object got a new parent).
    void markStale();

private:
    void refresh() const;
    GameObject* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 worldScale_{1, 1, 1};
    mutable bool stale_ = true;
};

}  // namespace eng
