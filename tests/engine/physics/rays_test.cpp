// Closest and all-hits rays: masks, triggers, one hit per collider in distance order, colliders
// that leave the world, spawned colliders seen in the same frame, poses and shapes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/registry.h"
#include "engine/physics/physics.h"
#include "physics_fixture.h"

using namespace eng;
using physics_test::PhysicsWorld;

namespace {
constexpr int kShotMask = ~((1 << 2) | (1 << 4) | (1 << 26) | (1 << 27) | (1 << 29));

std::vector<std::string> names(const std::vector<physics::RayHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.object->name());
    return out;
}
}  // namespace

TEST_F(PhysicsWorld, AllHitsRayKeepsOnlyMaskedLayersInDistanceOrder) {
    // One box per layer along +X, farthest first so creation order differs from distance order.
    const int layers[] = {31, 29, 27, 26, 8, 4, 2, 0};
    for (int i = 0; i < 8; ++i) box("L" + std::to_string(layers[i]), {float(30 - 3 * i), 0, 0}, {1, 1, 1}, layers[i]);
    box("Trigger", {20.5f, 0, 0}, {1, 1, 1}, 0, true);

    auto hits = physics::raycastAll({0, 0, 0}, {2, 0, 0}, 1000, kShotMask);
    EXPECT_EQ(names(hits), (std::vector<std::string>{"L0", "L8", "Trigger", "L31"}));
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_NEAR(hits[0].distance, 8.5f, 1e-3f);  // L0 at x = 9, near face at 8.5
    EXPECT_NEAR(hits[0].point.x, 8.5f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-3f);
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);

    // The length limit cuts the list (L8's face is at 17.5, the trigger's at 20).
    EXPECT_EQ(names(physics::raycastAll({0, 0, 0}, {1, 0, 0}, 19, kShotMask)), (std::vector<std::string>{"L0", "L8"}));
}

TEST_F(PhysicsWorld, AllHitsRayReportsEachColliderOnceEvenThroughAMesh) {
    auto mesh = std::make_shared<MeshData>();
    // Two parallel quads 1 unit apart, crossed by the ray twice.
    mesh->positions = {{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}};
    mesh->indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    GameObject* o = world.createObject("Wall");
    o->transform().setPosition({5, 0, 0});
    o->add<MeshCollider>()->mesh = MeshRef("twoQuads", mesh);

    auto hits = physics::raycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 5, 1e-3f);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-3f);  // faces the ray
}

TEST_F(PhysicsWorld, ClosestRaySkipsIgnoreLayerByDefaultAndHitsTriggers) {
    box("Ignored", {2, 0, 0}, {1, 1, 1}, 2);
    box("Sensor", {5, 0, 0}, {1, 1, 1}, 0, true);
    box("Wall", {8, 0, 0});

    physics::RayHit hit;
    ASSERT_TRUE(physics::raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.object->name(), "Sensor");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_EQ(hit.root, hit.object);
    EXPECT_EQ(hit.body, nullptr);
    EXPECT_EQ(hit.collider, hit.object->get<BoxCollider>());

    // Asked for every layer, layer 2 is seen; a short ray sees nothing.
    ASSERT_TRUE(physics::raycast({0, 0, 0}, {1, 0, 0}, hit, physics::kInfinity, ~0));
    EXPECT_EQ(hit.object->name(), "Ignored");
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {1, 0, 0}, hit, 4.0f));
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 0}, hit));  // no direction, no hit
    // The camera-ray overload goes the same way.
    ASSERT_TRUE(physics::raycast(Ray{{0, 0, 0}, {1, 0, 0}}, hit));
    EXPECT_EQ(hit.object->name(), "Sensor");
}

TEST_F(PhysicsWorld, ColliderOutOfTheWorldIsNotHitAndReturnsWhenBack) {
    struct Case {
        const char* what;
        void (*off)(GameObject& target, GameObject& parent);
        void (*on)(GameObject& target, GameObject& parent);
    };
    const Case cases[] = {
        {"disabled collider", [](GameObject& t, GameObject&) { t.get<BoxCollider>()->setEnabled(false); },
         [](GameObject& t, GameObject&) { t.get<BoxCollider>()->setEnabled(true); }},
        {"inactive object", [](GameObject& t, GameObject&) { t.setActive(false); },
         [](GameObject& t, GameObject&) { t.setActive(true); }},
        {"inactive parent", [](GameObject&, GameObject& p) { p.setActive(false); },
         [](GameObject&, GameObject& p) { p.setActive(true); }},
    };
    GameObject* parent = world.createObject("Parent");
    GameObject* target = box("Target", {3, 0, 0});
    target->setParent(parent);
    box("Back", {10, 0, 0});
    world.frame(1.0 / 60);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        physics::RayHit hit;
        c.off(*target, *parent);
        ASSERT_TRUE(physics::raycast({0, 0, 0}, {1, 0, 0}, hit));
        EXPECT_EQ(hit.object->name(), "Back");
        EXPECT_EQ(names(physics::raycastAll({0, 0, 0}, {1, 0, 0})), std::vector<std::string>{"Back"});
        world.frame(1.0 / 60);
        ASSERT_TRUE(physics::raycast({0, 0, 0}, {1, 0, 0}, hit));
        EXPECT_EQ(hit.object->name(), "Back");
        c.on(*target, *parent);
        ASSERT_TRUE(physics::raycast({0, 0, 0}, {1, 0, 0}, hit));
        EXPECT_EQ(hit.object->name(), "Target");
    }

    // Destroyed: gone after the frame, and the world holds one collider fewer.
    const std::size_t before = physics().colliderCount();
    world.destroy(target);
    world.frame(1.0 / 60);
    EXPECT_EQ(physics().colliderCount(), before - 1);
    physics::RayHit hit;
    ASSERT_TRUE(physics::raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.object->name(), "Back");
}

TEST_F(PhysicsWorld, SpawnedColliderIsSeenInTheSameFrameAndTheTemplateNever) {
    GameObject* templ = box("Crate", {4, 0, 0});
    world.makeTemplate(templ);
    physics::RayHit hit;
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {1, 0, 0}, hit));

    GameObject* copy = world.spawn(*templ, Vec3{6, 0, 0}, Quat::identity());
    ASSERT_TRUE(physics::raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.object, copy);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

TEST_F(PhysicsWorld, StaticCollidersFollowTheirObjectWithScale) {
    GameObject* parent = world.createObject("Holder");
    GameObject* b = box("Crate", {5, 0, 0});
    b->setParent(parent);
    b->get<BoxCollider>()->center = {1, 0, 0};  // local, so scaled with the object
    physics::RayHit hit;
    ASSERT_TRUE(physics::raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);

    parent->transform().setLocalScale({2, 2, 2});  // centre now at x = 2 * (5 + 1) = 12, half size 1
    parent->transform().setPosition({0, 0, 0});
    world.frame(1.0 / 60);
    ASSERT_TRUE(physics::raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 11, 1e-3f);

    // Moved between frames and synced by hand: seen at once.
    parent->transform().setPosition({0, 0, 10});
    physics::syncTransforms();
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {1, 0, 0}, hit));
    ASSERT_TRUE(physics::raycast({0, 0, 10}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.object, b);
}

TEST_F(PhysicsWorld, ShapesAnswerRaysWhereTheirSurfaceIs) {
    auto* sphere = world.createObject("Sphere");
    sphere->transform().setPosition({0, 0, 10});
    sphere->add<SphereCollider>()->radius = 1.5f;

    auto* capsule = world.createObject("Capsule");
    capsule->transform().setPosition({10, 0, 0});
    auto* cap = capsule->add<CapsuleCollider>();
    cap->radius = 0.5f;
    cap->height = 3;
    cap->direction = 1;

    // A ramp: height rises 1 per unit along X over a 10 x 10 grid of 3 x 3 samples.
    auto* ground = world.createObject("Ground");
    ground->transform().setPosition({-20, 0, -20});
    auto* terrain = ground->add<TerrainCollider>();
    terrain->width = 10;
    terrain->depth = 10;
    terrain->rows = 3;
    terrain->cols = 3;
    terrain->heights = {0, 5, 10, 0, 5, 10, 0, 5, 10};

    struct Case {
        const char* name;
        Vec3 from, dir;
        float distance;
        Vec3 normal;
    };
    const Case cases[] = {
        {"Sphere", {0, 0, 0}, {0, 0, 1}, 8.5f, {0, 0, -1}},
        {"Capsule", {10, 10, 0}, {0, -1, 0}, 8.5f, {0, 1, 0}},  // the top cap at y = 1.5
        {"Capsule", {0, 1, 0}, {1, 0, 0}, 9.5f, {-1, 0, 0}},
        {"Ground", {-17.5f, 50, -15}, {0, -1, 0}, 47.5f, {-0.7071f, 0.7071f, 0}},  // x = 2.5 on the ramp
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        physics::RayHit hit;
        ASSERT_TRUE(physics::raycast(c.from, c.dir, hit));
        EXPECT_EQ(hit.object->name(), c.name);
        EXPECT_NEAR(hit.distance, c.distance, 1e-2f);
        EXPECT_NEAR(dot(hit.normal, c.normal), 1, 1e-3f);
    }

    // A grid whose heights do not fill it is refused with a message, not read past its end.
    auto* bad = world.createObject("BadGround");
    auto* t2 = bad->add<TerrainCollider>();
    t2->rows = 4;
    t2->cols = 4;
    t2->heights = {1, 2, 3};
    t2->refresh();
    physics::RayHit hit;
    EXPECT_FALSE(physics::raycast({50, 10, 50}, {0, -1, 0}, hit));
}

TEST_F(PhysicsWorld, CollidersLoadFromSceneFields) {
    const TypeInfo* t = TypeRegistry::instance().find("CapsuleCollider");
    ASSERT_NE(t, nullptr);
    for (const char* f : {"isTrigger", "center", "radius", "height", "direction"}) EXPECT_NE(t->findField(f), nullptr) << f;
    for (const char* type : {"BoxCollider", "SphereCollider", "MeshCollider", "TerrainCollider", "Rigidbody"})
        EXPECT_NE(TypeRegistry::instance().find(type), nullptr) << type;
}
