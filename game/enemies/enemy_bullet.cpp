/*
 * Carries a bullet along a straight line by its own velocity and tests each frame's stretch of
 * flight against the player's position. The first hit enables the handler found at creation and
 * removes the bullet.
 */
#include "game/enemies/enemy_bullet.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/enemies/health_handler.h"

using namespace eng;

ENG_COMPONENT(EnemyBullet) {
    t.field("mass", &EnemyBullet::mass);
    t.field("hitRadius", &EnemyBullet::hitRadius);
    t.field("lifeTime", &EnemyBullet::lifeTime);
}

void EnemyBullet::onCreate() {
    // Found when the bullet is made, so the handler's object must be active then.
    if (GameObject* h = eng::find("HealthHandler")) handler_ = h->get<HealthHandler>();
    eng::destroy(&object(), lifeTime);
}

void EnemyBullet::addForce(Vec3 force) {
    float m = mass > 0 ? mass : 1.0f;
    // Mass 0.1, force 1500 and a step of 0.02 s add a speed of 300.
    velocity += force * (eng::time().fixedDeltaTime / m);
}

void EnemyBullet::onFrame() {
    if (hit_) return;
    float dt = eng::time().deltaTime;
    Vec3 a = transform().position();
    Vec3 b = a + velocity * dt;
    transform().setPosition(b);
    GameObject* player = eng::find("Player");
    if (!player) return;
    // Closest approach of this frame's flight to the player.
    Vec3 p = player->transform().position();
    Vec3 ab = b - a;
    float len2 = ab.sqrLength();
    // Clamping keeps the nearest point on this frame's segment, so a fast bullet cannot jump past
    // the player; a motionless one tests its own position.
    float u = len2 > 0 ? clamp01(dot(p - a, ab) / len2) : 0.0f;
    if (distance(a + ab * u, p) > hitRadius) return;
    hit_ = true;
    if (HealthHandler* h = handler_.get()) h->setEnabled(true);
    eng::destroy(&object());
}
