/*
 * Carries state between the components and Bullet around each physics step, then reports new
 * contacts. PhysicsSystem::simulate calls beforeStep, steps the world, then calls afterStep and
 * collectContacts. beforeStep pushes poses, velocities and pending forces into Bullet; afterStep
 * writes the results back and notes the pose, so the next beforeStep can tell a move by the game
 * from Bullet's own. syncStatics also runs alone when transforms are synced between steps.
 * touching keeps the pairs of the last scan, so a contact is sent when it begins and not while it
 * lasts.
 */
#include "engine/physics/physics_impl.h"

#include <algorithm>

namespace eng {

struct PhysicsSystem::Impl::Began {
    ObjectRef a, b;
    Ref<Collider> ca, cb;
    Rigidbody* bodyA;
    Rigidbody* bodyB;
    Vec3 point, normal, relVel;
};

// A changed signature leads to a new placement; a new parent does so only when it brings another
// body. Otherwise just the recorded parent chain is renewed and the existing shape stays.
void PhysicsSystem::Impl::replaceChanged() {
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        ColliderEntry& e = *colliders[i];
        const bool same = e.collider->signature() == e.signature;
        if (same && !reparented(e)) continue;
        if (same && bodyFor(*e.collider) == e.body) {
            recordChain(e);  // moved under another parent, still the same body's (or none's)
            continue;
        }
        detach(e);
        place(e);
    }
}

void PhysicsSystem::Impl::syncStatics() {
    // Comes first, as it may move a collider into or out of a body, and so decide whether it has
    // the object of its own that the loop below works on.
    replaceChanged();
    for (auto& ep : colliders) {
        ColliderEntry& e = *ep;
        if (!e.object) continue;
        const Transform& t = e.collider->transform();
        const Vec3 s = t.lossyScale();
        // Scale is built into the shape, so a new scale needs a new object; a move only needs a
        // new pose and bounds.
        if (!near(s, e.builtScale)) {
            dropStandalone(e);
            makeStandalone(e);
            continue;
        }
        const Vec3 p = t.position();
        const Quat q = t.rotation();
        if (near(p, e.lastPos) && near(q, e.lastRot)) continue;
        e.lastPos = p;
        e.lastRot = q;
        e.object->setWorldTransform(poseOf(*e.collider));
        world.updateSingleAabb(e.object.get());
    }
    for (auto& bp : bodies) {
        BodyEntry& b = *bp;
        if (!b.kinematic) continue;
        Transform& t = b.rb->transform();
        btTransform pose(bt(t.rotation()), bt(t.position()));
        b.body->setWorldTransform(pose);
        world.updateSingleAabb(b.body.get());
    }
}

void PhysicsSystem::Impl::beforeStep() {
    syncStatics();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        BodyEntry& b = *bodies[i];
        Rigidbody& rb = *b.rb;
        // Settled before body is taken and the branch below is chosen, since both depend on how
        // the body was built.
        if (rb.isKinematic != b.kinematic) rebuildBody(b);
        applySettings(b);
        btRigidBody& body = *b.body;
        Transform& t = rb.transform();
        if (b.kinematic) {
            // syncStatics has put the body at its transform; a pending move target replaces that
            // pose here. Bullet derives a kinematic body's velocity from its change of pose, so
            // 0.1 units in a 0.02 step read back as 5.
            const Vec3 p = rb.hasMovePosition_ ? rb.movePosition_ : t.position();
            const Quat q = rb.hasMoveRotation_ ? rb.moveRotation_ : t.rotation();
            body.setWorldTransform(btTransform(bt(q), bt(p)));
        } else {
            // The game moved the object itself: carry the body along.
            const Vec3 p = t.position();
            const Quat q = t.rotation();
            if (!near(p, b.lastPos, 1e-4f) || !near(q, b.lastRot)) {
                body.setWorldTransform(btTransform(bt(q), bt(p)));
                body.setInterpolationWorldTransform(body.getWorldTransform());
            }
            body.setLinearVelocity(bt(rb.velocity));
            body.setAngularVelocity(bt(rb.freezeRotation ? Vec3{} : rb.angularVelocity));
            body.applyCentralForce(bt(rb.pendingForce_));
            body.applyTorque(bt(rb.pendingTorque_));
        }
        // Forces last for one step; a kinematic body drops them unused.
        rb.pendingForce_ = {};
        rb.pendingTorque_ = {};
    }
}

void PhysicsSystem::Impl::afterStep(float step) {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        BodyEntry& b = *bodies[i];
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        Transform& t = rb.transform();
        if (b.kinematic) {
            if (rb.hasMovePosition_) t.setPosition(rb.movePosition_);
            if (rb.hasMoveRotation_) t.setRotation(rb.moveRotation_);
            rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
            rb.velocity = vec(body.getLinearVelocity());
            rb.angularVelocity = vec(body.getAngularVelocity());
        } else {
            const btTransform& w = body.getWorldTransform();
            t.setPosition(vec(w.getOrigin()));
            t.setRotation(quat(w.getRotation()));
            // Read back from the transform, not from w, so that rounding on the way through the
            // parents is not taken for a move by the game.
            b.lastPos = t.position();
            b.lastRot = t.rotation();
            // Drag 2 at a step of 0.02 keeps 0.96 of the speed. Drag 60 would give -0.2, and the
            // clamp turns that into a stop instead of a reversal.
            const float lin = std::max(0.0f, 1 - rb.drag * step);
            const float ang = std::max(0.0f, 1 - rb.angularDrag * step);
            rb.velocity = vec(body.getLinearVelocity()) * lin;
            rb.angularVelocity = rb.freezeRotation ? Vec3{} : vec(body.getAngularVelocity()) * ang;
        }
    }
}

Collider* PhysicsSystem::Impl::colliderOf(const btCollisionObject* o, int childIndex) const {
    if (!o || !o->getUserPointer()) return nullptr;
    if (o->getUserIndex() == kStandalone) return static_cast<ColliderEntry*>(o->getUserPointer())->collider;
    auto* b = static_cast<BodyEntry*>(o->getUserPointer());
    if (b->direct) return b->children[0]->collider;
    for (ColliderEntry* e : b->children)
        if (e->childIndex == childIndex) return e->collider;
    return nullptr;
}

void PhysicsSystem::Impl::collectContacts(World& w) {
    std::set<std::pair<std::uint64_t, std::uint64_t>> now;
    std::vector<Began> began;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        // A pair begins touching at a point within kTouchDistance and stays in touch while
        // Bullet keeps its manifold points, so a resting or grazing pair does not flicker.
        const btManifoldPoint* first = nullptr;
        for (int j = 0; j < m->getNumContacts(); ++j)
            if (m->getContactPoint(j).getDistance() <= kTouchDistance) {
                first = &m->getContactPoint(j);
                break;
            }
        const btManifoldPoint& any = first ? *first : m->getContactPoint(0);
        Collider* ca = colliderOf(m->getBody0(), any.m_index0);
        Collider* cb = colliderOf(m->getBody1(), any.m_index1);
        if (!ca || !cb || ca->isTrigger || cb->isTrigger) continue;
        // Sorted, so that (7, 3) and (3, 7) are one pair whichever way round Bullet lists them.
        // The spelled-out type copies the ids, as std::minmax returns references.
        const std::pair<std::uint64_t, std::uint64_t> key = std::minmax(idOf(ca), idOf(cb));
        if (touching.count(key)) {
            now.insert(key);
            continue;
        }
        // A new pair needs a point that is close enough, and counts once even when several
        // manifolds lead to it. A pair left out of now is forgotten, and reports again at its next
        // touch.
        if (!first || !now.insert(key).second) continue;
        auto velOf = [](const btCollisionObject* o) {
            const btRigidBody* rb = btRigidBody::upcast(o);
            return rb ? vec(rb->getLinearVelocity()) : Vec3{};
        };
        Began e;
        e.a = ca->object().ref();
        e.b = cb->object().ref();
        e.ca = Ref<Collider>(ca);
        e.cb = Ref<Collider>(cb);
        e.bodyA = bodyOfCollider(*ca);
        e.bodyB = bodyOfCollider(*cb);
        e.point = (vec(first->getPositionWorldOnA()) + vec(first->getPositionWorldOnB())) * 0.5f;
        e.normal = vec(first->m_normalWorldOnB);  // from B towards A
        // Linear velocities as the step left them: spin is not counted, and an object that is no
        // rigid body counts as still.
        e.relVel = velOf(m->getBody0()) - velOf(m->getBody1());
        began.push_back(e);
    }
    touching = std::move(now);
    // Handlers may disable or destroy colliders, so the events go out after the scan.
    for (const Began& e : began) {
        Contact forA{e.b, e.cb.get(), e.point, e.normal, e.relVel};
        Contact forB{e.a, e.ca.get(), e.point, -e.normal, -e.relVel};
        deliver(w, e.a, e.bodyA, forA);
        deliver(w, e.b, e.bodyB, forB);
    }
}

// A handler may destroy obj, so it is looked up again before the body's object is told. When the
// collider sits on that object itself, it hears once.
void PhysicsSystem::Impl::deliver(World& w, ObjectRef obj, Rigidbody* body, const Contact& c) {
    GameObject* o = obj.get();
    if (!o) return;
    w.contact(o, c);
    // The body's own object hears about its child colliders' contacts too.
    if (body && obj.get() && !body->destroyed() && &body->object() != o) w.contact(&body->object(), c);
}

Rigidbody* PhysicsSystem::Impl::bodyOfCollider(const Collider& c) const {
    ColliderEntry* e = c.entry_.p;
    return e && e->body ? e->body->rb : nullptr;
}

}  // namespace eng
