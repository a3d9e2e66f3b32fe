#include "engine/core/transform.h"

#include "engine/core/object.h"

namespace eng {

Vec3 Transform::position() const {
    const GameObject* p = owner_->parent();
    if (!p) return localPosition_;
    const Transform& pt = p->transform();
    return pt.position() + pt.rotation() * scale(pt.lossyScale(), localPosition_);
}

Quat Transform::rotation() const {
    const GameObject* p = owner_->parent();
    if (!p) return localRotation_;
    return p->transform().rotation() * localRotation_;
}

Vec3 Transform::lossyScale() const {
    const GameObject* p = owner_->parent();
    if (!p) return localScale_;
    return scale(p->transform().lossyScale(), localScale_);
}

void Transform::setPosition(Vec3 pos) {
    const GameObject* p = owner_->parent();
    if (!p) {
        localPosition_ = pos;
        return;
    }
    localPosition_ = p->transform().inverseTransformPoint(pos);
}

void Transform::setRotation(Quat q) {
    const GameObject* p = owner_->parent();
    if (!p) {
        localRotation_ = q.normalized();
        return;
    }
    localRotation_ = (p->transform().rotation().inverse() * q).normalized();
}

Vec3 Transform::transformPoint(Vec3 local) const { return position() + rotation() * scale(lossyScale(), local); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 local = rotation().inverse() * (world - position());
    Vec3 s = lossyScale();
    return {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0};
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    if (d.sqrLength() < 1e-12f) return;
    setRotation(Quat::lookRotation(d, worldUp));
}

void Transform::rotate(Vec3 eulerDeg, bool worldSpace) {
    Quat q = Quat::euler(eulerDeg);
    if (worldSpace)
        setRotation(q * rotation());
    else
        localRotation_ = (localRotation_ * q).normalized();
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
