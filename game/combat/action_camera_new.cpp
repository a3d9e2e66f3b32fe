/*
 * Eases a follow camera behind a moving target in the late frame update. A live bullet found by
 * name replaces the stored target, and the reference is kept afterwards; once it no longer
 * resolves, the camera stays where it is. Yaw and height are eased separately, then combined with
 * the offset into a position from which the camera looks straight at the target.
 */
#include "game/combat/action_camera_new.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

using namespace eng;

void ActionCameraNew::onLateFrame() {
    if (GameObject* bullet = find("AS_Bullet(Clone)")) target = bullet->ref();
    GameObject* t = target.get();
    if (!t) return;
    const float dt = float(time().deltaTime);
    Transform& me = transform();
    const Vec3 goal = t->transform().position();
    // The factor is damping times frame time: 3 at 60 frames per second closes about 5% of the
    // remaining angle per frame.
    const float yaw = lerpAngle(me.eulerAngles().y, t->transform().eulerAngles().y, rotationDamping * dt);
    const float h = lerp(me.position().y, goal.y + height, heightDamping * dt);
    // Only the eased yaw turns the backward direction, so a target that pitches or rolls does not
    // swing the camera up or down. The offset is added in world axes.
    Vec3 p = goal + Vec3{x, y, z} - Quat::euler(0, yaw, 0) * Vec3::forward() * distance;
    p.y = h;
    me.setPosition(p);
    me.lookAt(goal);
}

ENG_COMPONENT(ActionCameraNew) {
    t.field("target", &ActionCameraNew::target);
    t.field("distance", &ActionCameraNew::distance);
    t.field("height", &ActionCameraNew::height);
    t.field("heightDamping", &ActionCameraNew::heightDamping);
    t.field("rotationDamping", &ActionCameraNew::rotationDamping);
    t.field("x", &ActionCameraNew::x);
    t.field("y", &ActionCameraNew::y);
    t.field("z", &ActionCameraNew::z);
    t.field("min_x", &ActionCameraNew::min_x);
    t.field("max_x", &ActionCameraNew::max_x);
    t.field("min_y", &ActionCameraNew::min_y);
    t.field("max_y", &ActionCameraNew::max_y);
    t.field("min_z", &ActionCameraNew::min_z);
    t.field("max_z", &ActionCameraNew::max_z);
    t.field("ActionCamAnim", &ActionCameraNew::ActionCamAnim);
    t.field("addingSubtracting", &ActionCameraNew::addingSubtracting);
}
