/*
 * Each late frame this puts the object at a set distance from its target, on the side the target
 * faces, easing yaw and height from its current pose.
 */
#include "game/combat/smooth_follow_new.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

using namespace eng;

void SmoothFollow_New::onLateFrame() {
    if (GameObject* blood = find("WhiteBlood(Clone)")) target = blood->ref();
    GameObject* t = target.get();
    if (t) {
        const float dt = float(time().deltaTime);
        Transform& me = transform();
        const Vec3 goal = t->transform().position();
        // The extra 180 puts the camera in front: a target at yaw 30 draws it towards yaw 210,
        // looking back.
        const float yaw = lerpAngle(me.eulerAngles().y, t->transform().eulerAngles().y + 180, rotationDamping * dt);
        const float y = lerp(me.position().y, goal.y + height, heightDamping * dt);
        Vec3 p = goal - Quat::euler(0, yaw, 0) * Vec3::forward() * distance;
        p.y = y;
        me.setPosition(p);
        me.lookAt(goal);
        height += 0.6f * dt;
    }
    // This runs without a target too, so the height is already reset before the next one appears.
    if (Camera* c = get<Camera>())
        if (!c->enabled()) height = 1.5f;
}

ENG_COMPONENT(SmoothFollow_New) {
    t.field("target", &SmoothFollow_New::target);
    t.field("distance", &SmoothFollow_New::distance);
    t.field("height", &SmoothFollow_New::height);
    t.field("heightDamping", &SmoothFollow_New::heightDamping);
    t.field("rotationDamping", &SmoothFollow_New::rotationDamping);
}
