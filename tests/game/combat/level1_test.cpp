// "Level1" with the real player rig and soldiers: aim at a head and fire kills that enemy (its
// root goes, a body appears), body hits count per gun, and a metal barrel kills every enemy root
// within 50 units. Runs through the same aim and fire steps the scenarios use.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/scenario_steps.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/combat/fps_controller.h"
#include "game/combat/gun.h"
#include "game/combat/hit_receivers.h"
#include "game/combat/imp_functions.h"
#include "game/combat/shot_rays.h"
#include "game/flow/mission_state.h"
#include "tests/support/mission_world.h"

using namespace eng;

namespace {
struct Level1Test : ::testing::Test, testsupport::MissionWorld {
    void load(int gun) {
        store.setInt("LoadLevelNow", 1);
        store.setInt("GunEquipped", gun);
        store.setInt("TotalBullets", 40);
        store.setString("FirstTime", "Done");
        ASSERT_TRUE(MissionWorld::load("Level1"));
        // The rig and the soldiers carry the combat parts as the scene places them.
        GameObject* player = find("Player");
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->get<FPSController>(), nullptr);
        ASSERT_NE(find("ImpFunctions")->get<ImpFunctions>(), nullptr);
        for (GameObject* e : findAllWithTag("EnemyRoot")) ASSERT_NE(e->getInChildren<Hit_Body>(), nullptr) << e->name();
        frames(30);
    }
    // Runs one scenario step to its end; false (with the reason) when it failed.
    ::testing::AssertionResult step(const nlohmann::json& s) {
        auto key = s.begin().key();
        const ScenarioStepFactory* f = findScenarioStep(key);
        if (!f) return ::testing::AssertionFailure() << "no step " << key;
        std::string error;
        auto action = (*f)(s.begin().value(), s, error);
        if (!action) return ::testing::AssertionFailure() << error;
        for (int i = 0; i < 60 * 60; ++i) {
            bool done = action->advance(*world, error);
            if (!error.empty()) return ::testing::AssertionFailure() << error;
            if (done) return ::testing::AssertionSuccess();
            world->frame(1.0 / 60);
        }
        return ::testing::AssertionFailure() << key << " never ended";
    }
    int bodies() const {
        const std::vector<GameObject*> roots = world->roots();
        return int(std::count_if(roots.begin(), roots.end(), [](GameObject* o) {
            return o->name() == "DeadSoldier(Clone)" && !o->destroyRequested();
        }));
    }
    GameObject* rootOf(GameObject* part) {
        for (GameObject* a = part; a; a = a->parent())
            if (a->compareTag("EnemyRoot")) return a;
        return nullptr;
    }
};
}  // namespace

TEST_F(Level1Test, AimAtAHeadAndFireKillsThatEnemy) {
    load(0);
    const int before = world->countWithTag("EnemyRoot");
    ASSERT_GE(before, 2);
    ASSERT_TRUE(step({{"aim", {{"tag", "EnemyHead"}}}}));
    Gun* gun = find("Player")->getInChildren<Gun>();
    ASSERT_NE(gun, nullptr);
    // The screen centre covers a head: the rifle's own ray says so.
    frames(1);
    ASSERT_TRUE(step({{"fire", 1}}));
    ASSERT_TRUE(gun->hasHit1);
    ASSERT_TRUE(gun->hit1Object);
    EXPECT_EQ(gun->hit1Object->tag(), "EnemyHead");
    ObjectRef victim = rootOf(gun->hit1Object.get())->ref();
    frames(30);
    EXPECT_FALSE(victim);
    EXPECT_EQ(world->countWithTag("EnemyRoot"), before - 1);
    EXPECT_EQ(bodies(), 1);
    EXPECT_EQ(store.getInt("TotalBullets"), 39);
}

TEST_F(Level1Test, BodyHitsPerGun) {
    for (int gun : {0, 4}) {
        SCOPED_TRACE(gun);
        load(gun);
        GameObject* chest = find("Terrorist (3)")->findChild("HitChest");
        ASSERT_NE(chest, nullptr);
        ObjectRef victim = find("Terrorist (3)")->ref();
        ASSERT_TRUE(step({{"aim", "Terrorist (3)"}}));
        ASSERT_TRUE(step({{"fire", 1}}));
        frames(20);
        if (gun == 4) {
            EXPECT_FALSE(victim);
            EXPECT_EQ(bodies(), 1);
            continue;
        }
        // One bullet reaches the chest's receiver twice (base and body dispatch): one hit counted.
        ASSERT_TRUE(victim);
        EXPECT_EQ(victim->get<Hit_Body>()->hitCounter, 1);
        ASSERT_TRUE(step({{"aim", "Terrorist (3)"}}));
        ASSERT_TRUE(step({{"fire", 1}}));
        frames(20);
        EXPECT_FALSE(victim);
        EXPECT_EQ(bodies(), 1);
    }
}

TEST_F(Level1Test, MetalBarrelKillsEveryEnemyRootWithinFiftyUnits) {
    load(0);
    TemplateRef barrel = SceneManager::of(*world).templ("ExplosiveBarrel");
    ASSERT_TRUE(bool(barrel));
    GameObject* b = world->spawn(*barrel.get(), Vec3{2, 0, 50}, Quat::identity());
    b->setName("Barrel");
    TemplateRef soldier = SceneManager::of(*world).templ("SoldierStandIn");
    GameObject* far = world->spawn(*soldier.get(), Vec3{80, 0, 60}, Quat::identity());
    far->setName("FarGuard");
    frames(2);
    const int near = world->countWithTag("EnemyRoot") - 1;
    ASSERT_TRUE(step({{"aim", "Drum"}}));
    ASSERT_TRUE(step({{"fire", 1}}));
    frames(20);
    EXPECT_EQ(world->countWithTag("EnemyRoot"), 1);
    EXPECT_TRUE(find("FarGuard"));
    EXPECT_FALSE(find("Barrel"));
    EXPECT_EQ(bodies(), near);
}

TEST_F(Level1Test, CombatTemplatesLoadWithoutProblems) {
    SceneManager& sm = fresh();
    const char* mine[] = {"Player", "AS_Bullet", "AS_Bullet_BlurAC 1", "Shell", "HeadShotCanvas", "SoldierStandIn",
                          "ExplosiveBarrel", "DirtHit", "ConcreteHit", "WoodHit", "MetalHit", "SnowHit",
                          "RedRockHit", "BloodHit", "BarrelExplosion"};
    for (const ContentProblem& p : sm.checkAll())
        for (const char* m : mine)
            if (p.file == std::string("templates/") + m + ".json") ADD_FAILURE() << p.text();
}

TEST_F(Level1Test, EverySoldierTemplateHasHeadAndBodyReceiversOnItsRoot) {
    SceneManager& sm = fresh();
    for (const char* name : {"SoldierStandIn", "SoldierPatrol", "SoldierStatic", "SoldierLinear", "SoldierSitStand"}) {
        SCOPED_TRACE(name);
        TemplateRef t = sm.templ(name);
        ASSERT_TRUE(bool(t));
        GameObject* s = world->spawn(*t.get(), Vec3{0, 0, 30}, Quat::identity());
        EXPECT_EQ(s->tag(), "EnemyRoot");
        Hit_Body* root = s->get<Hit_Body>();
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(bool(root->deadBodyPrefab));
        int heads = 0, bodies = 0;
        for (Hit_Body* r : s->getAllInChildren<Hit_Body>(true)) {
            if (r == root) continue;
            EXPECT_EQ(r->rootObject(), s) << r->object().name();
            heads += r->object().compareTag("EnemyHead");
            bodies += r->object().compareTag("Enemy");
        }
        EXPECT_EQ(heads, 1);
        EXPECT_GE(bodies, 1);
        world->destroy(s);
    }
}

// The view through the scope at zoom step 6 with a soldier under the reticle, rendered to a PNG in
// the build folder (combat_scope_step6.png) for people to look at.
TEST_F(Level1Test, ScopeViewAtZoomStepSixWithAnEnemyUnderTheReticle) {
    load(0);
    Gun* gun = find("Player")->getInChildren<Gun>();
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(step({{"aim", "Terrorist (3)"}}));
    GameObject* sliderObj = find("Slider");
    ASSERT_NE(sliderObj, nullptr);
    sliderObj->get<ui::Slider>()->setValue(6);
    frames(60);  // the field of view eases in a fifth a frame
    ASSERT_TRUE(step({{"aim", "Terrorist (3)"}}));
    EXPECT_TRUE(gun->Zooming);
    EXPECT_EQ(gun->IndexZoom, 6);
    EXPECT_NEAR(gun->NormalCamera->fieldOfView, gun->ZoomFOVLists[6], 0.05f);
    EXPECT_TRUE(find("ZoomUIImage"));  // the scope overlay is up
    combat::ShotHit hit;
    Transform& view = gun->NormalCamera->transform();
    ASSERT_TRUE(combat::raycast(view.position(), view.forward(), hit, 250));
    EXPECT_EQ(hit.object->root().name(), "Terrorist (3)");

    std::vector<std::uint8_t> rgba;
    world->screen().width = 1280;
    world->screen().height = 720;
    frames(1);
    if (!render::renderOffscreen(*world, 1280, 720, rgba)) GTEST_SKIP() << "no GL context: " << render::lastError();
    auto px = [&](int x, int y) { return &rgba[(std::size_t(y) * 1280 + std::size_t(x)) * 4]; };
    // Outside the round view the scope is black (left of it, clear of the zoom slider at the
    // edge); the middle shows the scene.
    EXPECT_LT(px(200, 360)[0] + px(200, 360)[1] + px(200, 360)[2], 30);
    EXPECT_LT(px(1040, 200)[0] + px(1040, 200)[1] + px(1040, 200)[2], 30);
    int lit = 0;
    for (int y = 300; y < 420; y += 4)
        for (int x = 580; x < 700; x += 4) lit += px(x, y)[0] + px(x, y)[1] + px(x, y)[2] > 60;
    EXPECT_GT(lit, 100);
    render::writePng(std::string(SNIPER_BINARY_DIR) + "/combat_scope_step6.png", 1280, 720, rgba);
}

TEST_F(Level1Test, TheRigsZoomSliderIsBoundToTheScope) {
    load(0);
    GameObject* sliderObj = find("Slider");
    ASSERT_NE(sliderObj, nullptr);
    auto* slider = sliderObj->get<ui::Slider>();
    ASSERT_NE(slider, nullptr);
    int bound = 0;
    for (const ui::Binding& b : slider->onValueChanged) bound += b.calls("ImpFunctions.sliderMoved") ? 1 : 0;
    EXPECT_EQ(bound, 1);
    GameObject* gunObj = findWithTag("gun");
    ASSERT_NE(gunObj, nullptr);
    Gun* gun = gunObj->get<Gun>();
    ASSERT_NE(gun, nullptr);
    slider->setValue(3);
    frames(1);
    EXPECT_TRUE(gun->Zooming);
    slider->setValue(0);
    frames(1);
    EXPECT_FALSE(gun->Zooming);
}

// A finger that goes down on the zoom slider belongs to the slider until it lifts, even when it
// slides off into the open view; a finger that goes down on the open view turns it.
TEST_F(Level1Test, ADragOnTheZoomSliderZoomsWithoutTurningTheView) {
    load(0);
    flow::mission().PlayWithTouchControls = true;
    flow::mission().PlayWithGamepad = false;
    frames(2);
    auto* slider = find("Slider")->get<ui::Slider>();
    auto* look = find("Player")->get<FPSController>();
    ASSERT_NE(slider, nullptr);
    const float H = float(world->screen().height);
    const Rect r = ui::layoutOf(slider->object()).screenBounds();
    ASSERT_GT(r.width * r.height, 0);
    // Touch positions have their origin at the bottom left; the slider's rectangle at the top left.
    auto touchAt = [&](float x, float yTopLeft) { return Vec2{x, H - yTopLeft}; };
    const bool upright = r.height > r.width;
    const Vec2 from{r.x + r.width / 2, r.y + r.height / 2};
    const Vec2 along = upright ? Vec2{0, -r.height / 2} : Vec2{r.width / 2, 0};
    const float value0 = slider->value(), yaw0 = look->rotationX, pitch0 = look->rotationY;

    float lookInput = 0;  // the largest look input the slider's finger gave
    input::scripted::press(3, touchAt(from.x, from.y));
    frames(1);
    for (int i = 1; i <= 20; ++i) {
        const Vec2 p = from + along * (float(i) / 20);
        input::scripted::move(3, touchAt(p.x, p.y));
        frames(1);
        lookInput = std::max(lookInput, look->mouseDirection.length());
    }
    const float zoomed = slider->value();
    for (int i = 1; i <= 20; ++i) {  // off the slider, across the open view
        const Vec2 p = from + along - Vec2{30.0f * i, 0};
        input::scripted::move(3, touchAt(p.x, p.y));
        frames(1);
        lookInput = std::max(lookInput, look->mouseDirection.length());
    }
    input::scripted::release(3);
    frames(30);
    EXPECT_NE(slider->value(), value0) << "the drag moves the slider";
    EXPECT_NE(zoomed, value0);
    EXPECT_EQ(lookInput, 0) << "the slider's finger is no look input";
    // The rig settles by a fraction of a degree on its own; a leaked drag turns it by degrees.
    EXPECT_NEAR(look->rotationX, yaw0, 0.5f);
    EXPECT_NEAR(look->rotationY, pitch0, 0.5f);

    // The same drag begun in the open view turns it.
    const Vec2 mid{world->screen().width * 0.5f, H * 0.5f};
    input::scripted::press(4, mid);
    frames(1);
    for (int i = 1; i <= 20; ++i) {
        input::scripted::move(4, mid + Vec2{-15.0f * i, 0});
        frames(1);
    }
    input::scripted::release(4);
    frames(30);
    EXPECT_LT(look->rotationX, yaw0 - 1) << "an open-view drag turns the view";
}
