/*
 * Keeps the Bullet world's objects matched to the colliders and rigid bodies that enter and leave.
 * A collider joins the nearest registered body at or above its object, or else gets a static
 * collision object of its own; place() makes that choice and detach() undoes it. rebuildBody()
 * replaces the btRigidBody, so a pointer to the old one must not be kept. Entries live on the heap
 * because components, child lists and Bullet user pointers hold their raw addresses.
 */
#include "engine/physics/physics_impl.h"

#include <algorithm>

namespace eng {

// Walks from the collider's own object to the root, so the nearest body wins. A Rigidbody without
// an entry is passed over, so addBody() sets the entry before calling this and removeBody() clears
// it before placing orphans.
BodyEntry* PhysicsSystem::Impl::bodyFor(const Collider& c) const {
    for (const GameObject* o = &c.object(); o; o = o->parent())
        for (Component* k : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(k); rb && !rb->destroyed() && rb->entry_.p) return rb->entry_.p;
    return nullptr;
}

void PhysicsSystem::Impl::recordChain(ColliderEntry& e) {
    e.chain.clear();
    for (const GameObject* o = &e.collider->object(); o; o = o->parent()) e.chain.push_back(o);
}

// If the hierarchy got shorter, o becomes null and differs from the recorded object, so the loop
// returns before following it. If it got longer, o is still set after the loop.
bool PhysicsSystem::Impl::reparented(const ColliderEntry& e) {
    const GameObject* o = &e.collider->object();
    for (const GameObject* p : e.chain) {
        if (o != p) return true;
        o = o->parent();
    }
    return o != nullptr;
}

btTransform PhysicsSystem::Impl::poseOf(const Collider& c) const {
    const Transform& t = c.transform();
    return btTransform(bt(t.rotation()), bt(t.transformPoint(localOffset(c))));
}

void PhysicsSystem::Impl::makeStandalone(ColliderEntry& e) {
    Collider& c = *e.collider;
    e.builtScale = c.transform().lossyScale();
    e.shape = makeShape(c, e.builtScale, false, e.heights);
    if (!e.shape) return;
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shape.get());
    e.object->setWorldTransform(poseOf(c));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object->setCollisionFlags(flags);
    e.object->setUserPointer(&e);
    e.object->setUserIndex(kStandalone);
    // Asleep, as the library keeps its own static bodies: a step neither recomputes its bounds
    // (syncStatics does when it moves) nor tests it against another sleeping object.
    e.object->setActivationState(ISLAND_SLEEPING);
    e.lastPos = c.transform().position();
    e.lastRot = c.transform().rotation();
    world.addCollisionObject(e.object.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void PhysicsSystem::Impl::dropStandalone(ColliderEntry& e) {
    if (e.object) world.removeCollisionObject(e.object.get());
    e.object.reset();
    e.shape.reset();
}

// The entry must arrive detached: makeStandalone() overwrites e.object, which would destroy an
// earlier object while the world still refers to it.
void PhysicsSystem::Impl::place(ColliderEntry& e) {
    e.signature = e.collider->signature();
    recordChain(e);
    syncedFrame = ~0ull;  // the next query looks again
    if (BodyEntry* b = bodyFor(*e.collider)) {
        e.body = b;
        b->children.push_back(&e);
        rebuildBody(*b);
    } else {
        makeStandalone(e);
    }
}

void PhysicsSystem::Impl::detach(ColliderEntry& e) {
    if (BodyEntry* b = e.body) {
        b->children.erase(std::remove(b->children.begin(), b->children.end(), &e), b->children.end());
        e.body = nullptr;
        e.childIndex = -1;
        e.shape.reset();
        rebuildBody(*b);
    } else {
        dropStandalone(e);
    }
}

void PhysicsSystem::Impl::addCollider(Collider& c) {
    if (c.entry_.p) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &c;
    e->index = colliders.size();
    c.entry_.p = e.get();
    ColliderEntry& ref = *e;
    colliders.push_back(std::move(e));
    place(ref);
}

void PhysicsSystem::Impl::removeCollider(Collider& c) {
    ColliderEntry* e = c.entry_.p;
    if (!e) return;
    // Must come before the pop below, which destroys the entry that a body's child list or
    // Bullet's user pointer refers to.
    detach(*e);
    c.entry_.p = nullptr;
    const std::size_t i = e->index;
    std::swap(colliders[i], colliders.back());
    colliders[i]->index = i;
    colliders.pop_back();
}

void PhysicsSystem::Impl::rebuildBody(BodyEntry& b) {
    // The old body points at the children's present shapes, so it leaves the world before the loop
    // below replaces them.
    if (b.body) world.removeRigidBody(b.body.get());
    Rigidbody& rb = *b.rb;
    const Transform& bt0 = rb.transform();
    const Vec3 bodyPos = bt0.position();
    const Quat bodyRot = bt0.rotation();
    const Quat inv = bodyRot.inverse();

    std::unique_ptr<btCollisionShape> shape;
    // Starts true only when there are children; a solid child with a shape clears it, so one solid
    // part gives the whole body contact response.
    bool allTriggers = !b.children.empty();
    b.direct = false;
    for (ColliderEntry* e : b.children) {
        Collider& c = *e->collider;
        e->builtScale = c.transform().lossyScale();
        e->shape = makeShape(c, e->builtScale, true, e->heights);
        e->childIndex = -1;
    }
    if (b.children.size() == 1 && b.children[0]->shape && b.children[0]->shape->isConvex() &&
        &b.children[0]->collider->object() == &rb.object() && localOffset(*b.children[0]->collider) == Vec3{}) {
        // A single collider at the body's origin is the body's shape, so fast bodies get swept.
        ColliderEntry* e = b.children[0];
        e->childIndex = 0;
        b.direct = true;
        allTriggers = e->collider->isTrigger;
    } else if (!b.children.empty()) {
        auto compound = std::make_unique<btCompoundShape>(false, int(b.children.size()));
        int index = 0;
        for (ColliderEntry* e : b.children) {
            Collider& c = *e->collider;
            if (!e->shape) continue;
            // Brings the world position into the body's frame: with the body at (10, 0, 0) turned
            // 180 degrees about Y, a collider at (12, 0, 0) gets p = (-2, 0, 0).
            const Vec3 p = inv * (c.transform().transformPoint(localOffset(c)) - bodyPos);
            const Quat q = inv * c.transform().rotation();
            compound->addChildShape(btTransform(bt(q), bt(p)), e->shape.get());
            // Only children with a shape take an index, to match Bullet's child order: if the
            // middle one of three has none, they hold 0, -1, 1.
            e->childIndex = index++;
            allTriggers = allTriggers && c.isTrigger;
        }
        shape = std::move(compound);
    }
    btCollisionShape* used = b.direct ? b.children[0]->shape.get() : shape.get();
    if (!used) {
        shape = std::make_unique<btEmptyShape>();
        used = shape.get();
    }

    b.kinematic = rb.isKinematic;
    // Bullet treats zero mass as immovable, so a mass of zero or less becomes 1; only a kinematic
    // body is built with 0.
    b.mass = rb.mass > 0 ? rb.mass : 1;
    btVector3 inertia(0, 0, 0);
    const float mass = b.kinematic ? 0.0f : b.mass;
    if (!b.kinematic) {
        if (used->getShapeType() == EMPTY_SHAPE_PROXYTYPE) inertia = btVector3(1, 1, 1) * b.mass * 0.1f;
        else used->calculateLocalInertia(mass, inertia);
    }

    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, used, inertia);
    info.m_startWorldTransform = btTransform(bt(bodyRot), bt(bodyPos));
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    auto body = std::make_unique<btRigidBody>(info);
    int flags = body->getCollisionFlags();
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (allTriggers) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);
    // Keeps the world from applying its own gravity when the body is added; applySettings() sets
    // it per body from useGravity.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setUserPointer(&b);
    body->setUserIndex(kBody);
    // A new btRigidBody starts at rest, so without these a rebuild in mid-flight would stop the
    // body.
    body->setLinearVelocity(bt(rb.velocity));
    body->setAngularVelocity(bt(rb.angularVelocity));
    // Continuous collision: a body that moves more than half its smallest size in one step
    // is swept, so fast projectiles stop at (and report) what they meet.
    if (used->getShapeType() != EMPTY_SHAPE_PROXYTYPE) {
        btVector3 mn, mx;
        used->getAabb(btTransform::getIdentity(), mn, mx);
        const btVector3 ext = mx - mn;
        // Bounds of 0.2 by 0.5 by 1 give a threshold of 0.1 and a radius of 0.08. The floor keeps
        // a flat shape from giving a zero threshold, which Bullet takes as no sweeping.
        const float smallest = std::max(std::min({ext.x(), ext.y(), ext.z()}), 1e-3f);
        body->setCcdMotionThreshold(smallest * 0.5f);
        body->setCcdSweptSphereRadius(smallest * 0.4f);
    }
    b.shape = std::move(shape);
    b.body = std::move(body);
    b.lastPos = bodyPos;
    b.lastRot = bodyRot;
    world.addRigidBody(b.body.get());
    applySettings(b);
}

void PhysicsSystem::Impl::applySettings(BodyEntry& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    body.setGravity(rb.useGravity && !b.kinematic ? bt(gravity) : btVector3(0, 0, 0));
    body.setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
    // Takes up a changed mass without a rebuild; zero or less is ignored and the former mass
    // stays. An empty shape set to 3 gets an inertia of 0.3 per axis.
    if (!b.kinematic && rb.mass > 0 && rb.mass != b.mass) {
        btVector3 inertia(1, 1, 1);
        const btCollisionShape* used = body.getCollisionShape();
        if (used->getShapeType() != EMPTY_SHAPE_PROXYTYPE) used->calculateLocalInertia(rb.mass, inertia);
        else inertia *= rb.mass * 0.1f;
        body.setMassProps(rb.mass, inertia);
        body.updateInertiaTensor();
        b.mass = rb.mass;
    }
}

void PhysicsSystem::Impl::addBody(Rigidbody& rb) {
    if (rb.entry_.p) return;
    auto e = std::make_unique<BodyEntry>();
    e->rb = &rb;
    e->index = bodies.size();
    rb.entry_.p = e.get();
    BodyEntry& b = *e;
    bodies.push_back(std::move(e));
    // Colliders already in the world whose nearest body is now this one join it.
    for (Collider* c : rb.object().getAllInChildren<Collider>())
        if (ColliderEntry* ce = c->entry_.p; ce && ce->body != &b && bodyFor(*c) == &b) {
            if (ce->body) {
                BodyEntry* old = ce->body;
                old->children.erase(std::remove(old->children.begin(), old->children.end(), ce), old->children.end());
                ce->body = nullptr;
                rebuildBody(*old);
            } else {
                dropStandalone(*ce);
            }
            ce->body = &b;
            b.children.push_back(ce);
        }
    // One rebuild after the colliders have joined; it also creates the btRigidBody, which is null
    // until now, even when none joined.
    rebuildBody(b);
}

void PhysicsSystem::Impl::removeBody(Rigidbody& rb) {
    BodyEntry* b = rb.entry_.p;
    if (!b) return;
    world.removeRigidBody(b->body.get());
    rb.entry_.p = nullptr;
    std::vector<ColliderEntry*> orphans = std::move(b->children);
    const std::size_t i = b->index;
    // Holds the old body until the orphans are placed. The move leaves null in the slot, so if
    // this entry was the last, the swap changes nothing and the check below skips the renumbering.
    std::unique_ptr<BodyEntry> keep = std::move(bodies[i]);
    std::swap(bodies[i], bodies.back());
    if (bodies[i]) bodies[i]->index = i;
    bodies.pop_back();
    for (ColliderEntry* ce : orphans) {
        ce->body = nullptr;
        ce->childIndex = -1;
        ce->shape.reset();
        place(*ce);
    }
}

}  // namespace eng
