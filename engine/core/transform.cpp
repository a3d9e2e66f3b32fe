/*
 * Converts poses between world and local space and fills the cached world pose. Setters given a
 * world pose turn it into a local one through the parent and store only that; the next world
 * question calls refresh, which climbs to the nearest ancestor whose pose is fresh.
 */
#include "engine/core/transform.h"

#include "engine/core/object.h"

namespace eng {

// With the parent at (10, 0, 0), unrotated and scaled by 2, a local position of (1, 0, 0) becomes
// 10 + 2 * 1 = 12 on x. Asking the parent freshens it first, which keeps the ancestors of a fresh
// object fresh, as the early return in markStale needs.
void Transform::refresh() const {
    const GameObject* p = owner_->parent();
    if (!p) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    } else {
        const Transform& pt = p->transform();
        const Vec3 parentPosition = pt.position();
        const Quat parentRotation = pt.rotation();
        const Vec3 parentScale = pt.lossyScale();
        worldPosition_ = parentPosition + parentRotation * scale(parentScale, localPosition_);
        worldRotation_ = parentRotation * localRotation_;
        worldScale_ = scale(parentScale, localScale_);
    }
    stale_ = false;
}

void Transform::markStale() {
    if (stale_) return;
    stale_ = true;
    for (const ObjectRef& c : owner_->children())
        if (GameObject* ch = c.get()) ch->transform().markStale();
}

void Transform::setPosition(Vec3 pos) {
    const GameObject* p = owner_->parent();
    localPosition_ = p ? p->transform().inverseTransformPoint(pos) : pos;
    markStale();
}

void Transform::setRotation(Quat q) {
    const GameObject* p = owner_->parent();
    localRotation_ = p ? (p->transform().rotation().inverse() * q).normalized() : q.normalized();
    markStale();
}

Vec3 Transform::transformPoint(Vec3 local) const { return position() + rotation() * scale(lossyScale(), local); }

// Undoes transformPoint in reverse order: offset, rotation, scale. An axis scaled to 0 has no
// inverse and gives 0.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 local = rotation().inverse() * (world - position());
    Vec3 s = lossyScale();
    return {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0};
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // Closer than about 1e-6 there is no direction to face, so the rotation stays.
    if (d.sqrLength() < 1e-12f) return;
    setRotation(Quat::lookRotation(d, worldUp));
}

void Transform::rotate(Vec3 eulerDeg, bool worldSpace) {
    Quat q = Quat::euler(eulerDeg);
    // World axes multiply on the left, own axes on the right.
    if (worldSpace)
        setRotation(q * rotation());
    else
        setLocalRotation(localRotation_ * q);
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float deg) {
    Quat q = Quat::angleAxis(deg, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::translate(Vec3 delta, bool worldSpace) {
    setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

}  // namespace eng
