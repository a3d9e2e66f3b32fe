#include "engine/physics/physics_system.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {

static bool registeredPhysics = registerSystem<PhysicsSystem>();

namespace physics::detail {

btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat quat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Shapes longer than this are cut: an "unlimited" ray still needs an end point.
constexpr float kLongestRay = 100000;
// A manifold point nearer than this counts as touching.
constexpr float kTouchDistance = 0.01f;

bool near(Vec3 a, Vec3 b, float eps = 1e-5f) { return (a - b).sqrLength() <= eps * eps; }
bool near(Quat a, Quat b) { return std::fabs(dot(a, b)) > 1 - 1e-7f; }
Vec3 absv(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

enum ObjectKind { kStandalone = 0, kBody = 1 };

struct ColliderEntry {
    Collider* collider = nullptr;
    std::size_t index = 0;                        // in Impl::colliders
    std::unique_ptr<btCollisionShape> shape;      // null when the fields make no shape
    std::vector<float> heights;                   // a height field's samples, as Bullet reads them
    Vec3 builtScale{};
    std::unique_ptr<btCollisionObject> object;    // when static
    BodyEntry* body = nullptr;                    // when part of a body
    Collider::Signature signature;                // the fields the shape was made from
    int childIndex = -1;
    Vec3 lastPos{};
    Quat lastRot{};
};

struct BodyEntry {
    Rigidbody* rb = nullptr;
    std::size_t index = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> shape;  // compound of the children, or empty
    std::vector<ColliderEntry*> children;
    bool direct = false;  // one collider, used as the body's shape itself (Bullet sweeps only convex shapes)
    bool kinematic = false;
    float mass = 1;
    Vec3 lastPos{};
    Quat lastRot{};
};

struct MeshShape {
    MeshRef keep;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
};

}  // namespace physics::detail

using namespace physics::detail;
using physics::RayHit;

struct PhysicsSystem::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Vec3 gravity{0, -9.81f, 0};

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::unordered_map<const MeshData*, MeshShape> meshes;
    std::set<std::pair<std::uint64_t, std::uint64_t>> touching;  // collider pairs in contact
    std::uint64_t syncedFrame = ~0ull;

    Impl() { world.setGravity(bt(gravity)); }

    ~Impl() {
        // Components may outlive the system (a world torn down without hooks): let go of them.
        for (auto& b : bodies) {
            world.removeRigidBody(b->body.get());
            b->rb->entry_.p = nullptr;
        }
        for (auto& c : colliders) {
            if (c->object) world.removeCollisionObject(c->object.get());
            c->collider->entry_.p = nullptr;
        }
    }

    // ---- shapes -----------------------------------------------------------------------------

    btBvhTriangleMeshShape* meshShape(const MeshRef& ref) {
        if (!ref) return nullptr;
        const MeshData* m = ref.get();
        auto it = meshes.find(m);
        if (it != meshes.end()) return it->second.bvh.get();
        if (m->indices.size() < 3 || m->positions.empty()) return nullptr;
        MeshShape s;
        s.keep = ref;
        s.array = std::make_unique<btTriangleIndexVertexArray>(
            int(m->indices.size() / 3), reinterpret_cast<int*>(const_cast<std::uint32_t*>(m->indices.data())),
            int(3 * sizeof(std::uint32_t)), int(m->positions.size()),
            reinterpret_cast<btScalar*>(const_cast<Vec3*>(m->positions.data())), int(sizeof(Vec3)));
        s.bvh = std::make_unique<btBvhTriangleMeshShape>(s.array.get(), true);
        btBvhTriangleMeshShape* out = s.bvh.get();
        meshes.emplace(m, std::move(s));
        return out;
    }

    /// Where the shape's own origin sits in the object's local space.
    static Vec3 localOffset(const Collider& c) {
        if (auto* t = dynamic_cast<const TerrainCollider*>(&c); t && !t->mesh && t->gridValid()) {
            float lo = 0, hi = 0;
            if (!t->heights.empty()) {
                auto [mn, mx] = std::minmax_element(t->heights.begin(), t->heights.end());
                lo = *mn;
                hi = *mx;
            }
            // Bullet centres a height field on its bounds.
            return c.center + Vec3(t->width * 0.5f, (lo + hi) * 0.5f, t->depth * 0.5f);
        }
        return c.center;
    }

    /// Makes the collider's shape for an object scale; null (with a logged reason) when it has none.
    std::unique_ptr<btCollisionShape> makeShape(const Collider& c, Vec3 objScale, bool forBody, std::vector<float>& store) {
        const Vec3 s = absv(objScale);
        const float smax = std::max({s.x, s.y, s.z});
        switch (c.kind()) {
            case Collider::Kind::Box: {
                auto& b = static_cast<const BoxCollider&>(c);
                const Vec3 h = absv(scale(s, b.size)) * 0.5f;
                auto shape = std::make_unique<btBoxShape>(bt(h));
                const float m = std::min({h.x, h.y, h.z});
                shape->setMargin(std::min(0.04f, std::max(m * 0.2f, 1e-4f)));
                return shape;
            }
            case Collider::Kind::Sphere: {
                auto& sp = static_cast<const SphereCollider&>(c);
                return std::make_unique<btSphereShape>(std::max(std::fabs(sp.radius) * smax, 1e-4f));
            }
            case Collider::Kind::Capsule: {
                auto& cp = static_cast<const CapsuleCollider&>(c);
                const int axis = std::clamp(cp.direction, 0, 2);
                const float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
                const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
                const float r = std::max(std::fabs(cp.radius) * across, 1e-4f);
                const float h = std::max(std::fabs(cp.height) * along - 2 * r, 0.0f);
                if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
                if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
                return std::make_unique<btCapsuleShape>(r, h);
            }
            case Collider::Kind::Mesh:
                return meshOrHull(c, static_cast<const MeshCollider&>(c).mesh, objScale, forBody);
            case Collider::Kind::Terrain: {
                auto& t = static_cast<const TerrainCollider&>(c);
                if (t.mesh) return meshOrHull(c, t.mesh, objScale, forBody);
                if (!t.gridValid()) {
                    log::error("TerrainCollider on " + c.object().path() + ": the height grid is unusable (rows " +
                               std::to_string(t.rows) + ", cols " + std::to_string(t.cols) + ", " +
                               std::to_string(t.heights.size()) + " heights)");
                    return nullptr;
                }
                // Bullet reads the samples in place; the entry keeps its own copy.
                store = t.heights;
                if (store.empty()) store.assign(std::size_t(t.rows) * std::size_t(t.cols), 0.0f);
                auto [mn, mx] = std::minmax_element(store.begin(), store.end());
                auto shape = std::make_unique<btHeightfieldTerrainShape>(t.cols, t.rows, store.data(), 1.0f, *mn, *mx,
                                                                         1, PHY_FLOAT, false);
                shape->setLocalScaling(btVector3(t.width / float(t.cols - 1) * s.x, s.y, t.depth / float(t.rows - 1) * s.z));
                shape->buildAccelerator();  // long rays skip the flat chunks they pass high above
                return shape;
            }
        }
        return nullptr;
    }

    std::unique_ptr<btCollisionShape> meshOrHull(const Collider& c, const MeshRef& mesh, Vec3 scale, bool forBody) {
        if (!mesh) {
            log::error(c.typeName() + " on " + c.object().path() + " has no mesh");
            return nullptr;
        }
        if (forBody) {
            // Moving triangle meshes do not collide well; a moving body uses the mesh's hull.
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vec3& p : mesh->positions) hull->addPoint(bt(p), false);
            hull->recalcLocalAabb();
            hull->setLocalScaling(bt(scale));
            return hull;
        }
        btBvhTriangleMeshShape* bvh = meshShape(mesh);
        if (!bvh) {
            log::error(c.typeName() + " on " + c.object().path() + ": mesh \"" + mesh.name() + "\" has no triangles");
            return nullptr;
        }
        return std::make_unique<btScaledBvhTriangleMeshShape>(bvh, bt(scale));
    }

    // ---- colliders --------------------------------------------------------------------------

    BodyEntry* bodyFor(const Collider& c) const {
        for (const GameObject* o = &c.object(); o; o = o->parent())
            for (Rigidbody* rb : o->getAll<Rigidbody>())
                if (rb->entry_.p) return rb->entry_.p;
        return nullptr;
    }

    btTransform poseOf(const Collider& c) const {
        const Transform& t = c.transform();
        return btTransform(bt(t.rotation()), bt(t.transformPoint(localOffset(c))));
    }

    void makeStandalone(ColliderEntry& e) {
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
        e.lastPos = c.transform().position();
        e.lastRot = c.transform().rotation();
        world.addCollisionObject(e.object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }

    void dropStandalone(ColliderEntry& e) {
        if (e.object) world.removeCollisionObject(e.object.get());
        e.object.reset();
        e.shape.reset();
    }

    /// Puts a registered collider where it belongs: into its body's shape, or on its own.
    void place(ColliderEntry& e) {
        e.signature = e.collider->signature();
        syncedFrame = ~0ull;  // the next query looks again
        if (BodyEntry* b = bodyFor(*e.collider)) {
            e.body = b;
            b->children.push_back(&e);
            rebuildBody(*b);
        } else {
            makeStandalone(e);
        }
    }

    void detach(ColliderEntry& e) {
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

    void addCollider(Collider& c) {
        if (c.entry_.p) return;
        auto e = std::make_unique<ColliderEntry>();
        e->collider = &c;
        e->index = colliders.size();
        c.entry_.p = e.get();
        ColliderEntry& ref = *e;
        colliders.push_back(std::move(e));
        place(ref);
    }

    void removeCollider(Collider& c) {
        ColliderEntry* e = c.entry_.p;
        if (!e) return;
        detach(*e);
        c.entry_.p = nullptr;
        const std::size_t i = e->index;
        std::swap(colliders[i], colliders.back());
        colliders[i]->index = i;
        colliders.pop_back();
    }

    // ---- bodies -----------------------------------------------------------------------------

    void rebuildBody(BodyEntry& b) {
        if (b.body) world.removeRigidBody(b.body.get());
        Rigidbody& rb = *b.rb;
        const Transform& bt0 = rb.transform();
        const Vec3 bodyPos = bt0.position();
        const Quat bodyRot = bt0.rotation();
        const Quat inv = bodyRot.inverse();

        std::unique_ptr<btCollisionShape> shape;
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
                const Vec3 p = inv * (c.transform().transformPoint(localOffset(c)) - bodyPos);
                const Quat q = inv * c.transform().rotation();
                compound->addChildShape(btTransform(bt(q), bt(p)), e->shape.get());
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
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setUserPointer(&b);
        body->setUserIndex(kBody);
        body->setLinearVelocity(bt(rb.velocity));
        body->setAngularVelocity(bt(rb.angularVelocity));
        // Continuous collision: a body that moves more than half its smallest size in one step
        // is swept, so fast projectiles stop at (and report) what they meet.
        if (used->getShapeType() != EMPTY_SHAPE_PROXYTYPE) {
            btVector3 mn, mx;
            used->getAabb(btTransform::getIdentity(), mn, mx);
            const btVector3 ext = mx - mn;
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

    void applySettings(BodyEntry& b) {
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        body.setGravity(rb.useGravity && !b.kinematic ? bt(gravity) : btVector3(0, 0, 0));
        body.setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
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

    void addBody(Rigidbody& rb) {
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
        rebuildBody(b);
    }

    void removeBody(Rigidbody& rb) {
        BodyEntry* b = rb.entry_.p;
        if (!b) return;
        world.removeRigidBody(b->body.get());
        rb.entry_.p = nullptr;
        std::vector<ColliderEntry*> orphans = std::move(b->children);
        const std::size_t i = b->index;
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

    // ---- stepping ---------------------------------------------------------------------------

    /// Colliders whose fields changed or that moved under another body (re-parented) are
    /// placed again.
    void replaceChanged() {
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            ColliderEntry& e = *colliders[i];
            if (e.collider->signature() == e.signature && bodyFor(*e.collider) == e.body) continue;
            detach(e);
            place(e);
        }
    }

    void syncStatics() {
        replaceChanged();
        for (auto& ep : colliders) {
            ColliderEntry& e = *ep;
            if (!e.object) continue;
            const Transform& t = e.collider->transform();
            const Vec3 s = t.lossyScale();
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

    void beforeStep() {
        syncStatics();
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            BodyEntry& b = *bodies[i];
            Rigidbody& rb = *b.rb;
            if (rb.isKinematic != b.kinematic) rebuildBody(b);
            applySettings(b);
            btRigidBody& body = *b.body;
            Transform& t = rb.transform();
            if (b.kinematic) {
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
            rb.pendingForce_ = {};
            rb.pendingTorque_ = {};
        }
    }

    void afterStep(float step) {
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
                b.lastPos = t.position();
                b.lastRot = t.rotation();
                const float lin = std::max(0.0f, 1 - rb.drag * step);
                const float ang = std::max(0.0f, 1 - rb.angularDrag * step);
                rb.velocity = vec(body.getLinearVelocity()) * lin;
                rb.angularVelocity = rb.freezeRotation ? Vec3{} : vec(body.getAngularVelocity()) * ang;
            }
        }
    }

    Collider* colliderOf(const btCollisionObject* o, int childIndex) const {
        if (!o || !o->getUserPointer()) return nullptr;
        if (o->getUserIndex() == kStandalone) return static_cast<ColliderEntry*>(o->getUserPointer())->collider;
        auto* b = static_cast<BodyEntry*>(o->getUserPointer());
        if (b->direct) return b->children[0]->collider;
        for (ColliderEntry* e : b->children)
            if (e->childIndex == childIndex) return e->collider;
        return nullptr;
    }

    static std::uint64_t idOf(const Component* c) { return c->ownerId(); }

    struct Began {
        ObjectRef a, b;
        Ref<Collider> ca, cb;
        Rigidbody* bodyA;
        Rigidbody* bodyB;
        Vec3 point, normal, relVel;
    };

    void collectContacts(World& w) {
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
            const std::pair<std::uint64_t, std::uint64_t> key = std::minmax(idOf(ca), idOf(cb));
            if (touching.count(key)) {
                now.insert(key);
                continue;
            }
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

    static void deliver(World& w, ObjectRef obj, Rigidbody* body, const Contact& c) {
        GameObject* o = obj.get();
        if (!o) return;
        w.contact(o, c);
        // The body's own object hears about its child colliders' contacts too.
        if (body && obj.get() && !body->destroyed() && &body->object() != o) w.contact(&body->object(), c);
    }

    Rigidbody* bodyOfCollider(const Collider& c) const {
        ColliderEntry* e = c.entry_.p;
        return e && e->body ? e->body->rb : nullptr;
    }

    // ---- rays -------------------------------------------------------------------------------

    struct Found {
        Collider* collider;
        float fraction;
        btVector3 normal;
    };

    struct RayFilter : btCollisionWorld::RayResultCallback {
        const Impl* impl;
        int mask;
        bool all;
        std::vector<Found> found;
        Found best{nullptr, 1, {}};

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o->getUserIndex() == kStandalone && o->getUserPointer()) {
                const Collider* c = static_cast<const ColliderEntry*>(o->getUserPointer())->collider;
                return (mask >> c->object().layer()) & 1;
            }
            return true;  // a body: its parts are filtered one by one
        }

        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            int child = -1;
            if (r.m_localShapeInfo) child = r.m_localShapeInfo->m_triangleIndex;
            Collider* c = impl->colliderOf(r.m_collisionObject, child);
            if (!c || !((mask >> c->object().layer()) & 1)) return m_closestHitFraction;
            btVector3 normal = normalInWorldSpace
                                   ? r.m_hitNormalLocal
                                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            if (all) {
                found.push_back({c, r.m_hitFraction, normal});
                // Inside one mesh or terrain this shortens the ray to the nearest crossing found
                // so far (only the nearest per collider is kept); other colliders see it whole.
                return r.m_hitFraction;
            }
            if (r.m_hitFraction < m_closestHitFraction) {
                m_closestHitFraction = r.m_hitFraction;
                m_collisionObject = r.m_collisionObject;
                best = {c, r.m_hitFraction, normal};
            }
            return m_closestHitFraction;
        }
    };

    void ensureSynced(World& w) {
        if (syncedFrame == w.clock().frameCount) return;
        syncStatics();
        syncedFrame = w.clock().frameCount;
    }

    RayHit makeHit(const Found& f, Vec3 origin, Vec3 dir, float length) const {
        RayHit h;
        h.distance = f.fraction * length;
        h.point = origin + dir * h.distance;
        h.normal = vec(f.normal).normalized();
        h.collider = f.collider;
        h.object = &f.collider->object();
        h.root = &h.object->root();
        h.body = bodyOfCollider(*f.collider);
        return h;
    }

    bool prepareRay(Vec3& dir, float& maxDistance) const {
        const float len = dir.length();
        if (!(len > 1e-8f) || !(maxDistance > 0)) return false;
        dir = dir / len;
        if (!(maxDistance < kLongestRay)) maxDistance = kLongestRay;
        return true;
    }

    void castRay(Vec3 origin, Vec3 dir, float length, RayFilter& cb) {
        cb.impl = this;
        const btVector3 from = bt(origin), to = bt(origin + dir * length);
        world.rayTest(from, to, cb);
    }
};

// ---- PhysicsSystem ------------------------------------------------------------------------------

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {}
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::current() {
    World* w = World::current();
    return w ? w->system<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::simulate(World& w, float step) {
    if (!(step > 0)) return;
    impl_->beforeStep();
    impl_->world.stepSimulation(step, 0, step);
    impl_->afterStep(step);
    impl_->syncedFrame = ~0ull;  // statics may have moved in the hooks before the next query
    impl_->collectContacts(w);
}

void PhysicsSystem::sceneUnloaded(World&) {
    impl_->touching.clear();
    // Meshes of the old scene are let go once nothing uses them.
    for (auto it = impl_->meshes.begin(); it != impl_->meshes.end();) {
        bool used = false;
        for (auto& c : impl_->colliders)
            if (auto* s = dynamic_cast<btScaledBvhTriangleMeshShape*>(c->shape.get()))
                used = used || s->getChildShape() == it->second.bvh.get();
        it = used ? std::next(it) : impl_->meshes.erase(it);
    }
}

bool PhysicsSystem::raycast(Vec3 origin, Vec3 dir, physics::RayHit& hit, float maxDistance, int mask) {
    if (!impl_->prepareRay(dir, maxDistance)) return false;
    if (World* w = World::current()) impl_->ensureSynced(*w);
    Impl::RayFilter cb;
    cb.mask = mask;
    cb.all = false;
    impl_->castRay(origin, dir, maxDistance, cb);
    if (!cb.best.collider) return false;
    hit = impl_->makeHit(cb.best, origin, dir, maxDistance);
    return true;
}

std::vector<physics::RayHit> PhysicsSystem::raycastAll(Vec3 origin, Vec3 dir, float maxDistance, int mask) {
    std::vector<physics::RayHit> out;
    if (!impl_->prepareRay(dir, maxDistance)) return out;
    if (World* w = World::current()) impl_->ensureSynced(*w);
    Impl::RayFilter cb;
    cb.mask = mask;
    cb.all = true;
    impl_->castRay(origin, dir, maxDistance, cb);
    // A mesh may be crossed several times; keep each collider's nearest crossing.
    std::sort(cb.found.begin(), cb.found.end(), [](const Impl::Found& a, const Impl::Found& b) {
        return a.fraction < b.fraction;
    });
    std::vector<const Collider*> seen;
    for (const Impl::Found& f : cb.found) {
        if (std::find(seen.begin(), seen.end(), f.collider) != seen.end()) continue;
        seen.push_back(f.collider);
        out.push_back(impl_->makeHit(f, origin, dir, maxDistance));
    }
    return out;
}

void PhysicsSystem::syncTransforms() {
    impl_->syncStatics();
    if (World* w = World::current()) impl_->syncedFrame = w->clock().frameCount;
}

Vec3 PhysicsSystem::gravity() const { return impl_->gravity; }
void PhysicsSystem::setGravity(Vec3 g) {
    impl_->gravity = g;
    impl_->world.setGravity(bt(g));
}
std::size_t PhysicsSystem::colliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsSystem::bodyCount() const { return impl_->bodies.size(); }

void PhysicsSystem::addCollider(Collider& c) { impl_->addCollider(c); }
void PhysicsSystem::removeCollider(Collider& c) { impl_->removeCollider(c); }
void PhysicsSystem::refreshCollider(Collider& c) {
    if (ColliderEntry* e = c.entry_.p) {
        impl_->detach(*e);
        impl_->place(*e);
    }
}
void PhysicsSystem::addBody(Rigidbody& rb) { impl_->addBody(rb); }
void PhysicsSystem::removeBody(Rigidbody& rb) { impl_->removeBody(rb); }
Rigidbody* PhysicsSystem::bodyOf(const Collider& c) const { return impl_->bodyOfCollider(c); }

// ---- free functions -----------------------------------------------------------------------------

namespace physics {

bool raycast(Vec3 origin, Vec3 dir, RayHit& hit, float maxDistance, int mask) {
    PhysicsSystem* ps = PhysicsSystem::current();
    return ps && ps->raycast(origin, dir, hit, maxDistance, mask);
}
bool raycast(const Ray& ray, RayHit& hit, float maxDistance, int mask) {
    return raycast(ray.origin, ray.direction, hit, maxDistance, mask);
}
bool raycast(Vec3 origin, Vec3 dir, float maxDistance, int mask) {
    RayHit h;
    return raycast(origin, dir, h, maxDistance, mask);
}
std::vector<RayHit> raycastAll(Vec3 origin, Vec3 dir, float maxDistance, int mask) {
    PhysicsSystem* ps = PhysicsSystem::current();
    return ps ? ps->raycastAll(origin, dir, maxDistance, mask) : std::vector<RayHit>{};
}
std::vector<RayHit> raycastAll(const Ray& ray, float maxDistance, int mask) {
    return raycastAll(ray.origin, ray.direction, maxDistance, mask);
}
void syncTransforms() {
    if (PhysicsSystem* ps = PhysicsSystem::current()) ps->syncTransforms();
}
Vec3 gravity() {
    PhysicsSystem* ps = PhysicsSystem::current();
    return ps ? ps->gravity() : Vec3{0, -9.81f, 0};
}
void setGravity(Vec3 g) {
    if (PhysicsSystem* ps = PhysicsSystem::current()) ps->setGravity(g);
}

}  // namespace physics
}  // namespace eng
