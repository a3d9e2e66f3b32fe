// Touch aiming and the heads-up display: the fire area at the bottom right presses every frame
// while held, the first-fire flag and the vehicle stop 1.5 s later, zoom steps from the slider
// entering and leaving the scope once, and the health and zoom texts.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/combat/character_motor.h"
#include "game/combat/fps_controller.h"
#include "game/combat/fps_input_controller.h"
#include "game/combat/gun.h"
#include "game/combat/gun_handdle.h"
#include "game/combat/imp_functions.h"
#include "game/flow/mission_state.h"
#include "bare_clips.h"

using namespace eng;

namespace {
struct MoverSpy : Component {
    float speed = 5;
    void ChangeSpeed(float v) { speed = v; }
};
ENG_COMPONENT(MoverSpy) { t.method("ChangeSpeed", &MoverSpy::ChangeSpeed); }

// Counts the "FirstFireDone" messages the shot steps send to "ImpFunctions".
struct ShotSpy : Component {
    int shots = 0;
    void FirstFireDone() { ++shots; }
};
ENG_COMPONENT(ShotSpy) { t.method("FirstFireDone", &ShotSpy::FirstFireDone); }

struct AimTest : ::testing::Test {
    Prefs store;
    World* world = nullptr;
    FPSInputController* input = nullptr;
    FPSController* look = nullptr;
    Gun* gun = nullptr;
    ImpFunctions* imp = nullptr;
    ui::Slider* slider = nullptr;
    ui::Text *zoomText = nullptr, *healthText = nullptr;
    ui::Image* healthBar = nullptr;
    GameObject* arrow = nullptr;
    GameObject* vehicle = nullptr;
    ShotSpy* spy = nullptr;

    void SetUp() override {
        setPrefs(&store);
        ImpFunctions::moverType = "MoverSpy";
    }
    void TearDown() override {
        delete world;
        ImpFunctions::moverType = "Waypath";
        setPrefs(nullptr);
    }
    void build(int gunNumber) {
        store.setInt("GunEquipped", gunNumber);
        store.setInt("TotalBullets", 50);
        world = new World();
        GameObject* rig = world->createObject("Player");
        rig->add<CharacterMotor>();
        look = rig->add<FPSController>();
        GameObject* view = world->createObject("FPSmain", rig);
        Camera* cam = view->add<Camera>();
        auto* holder = rig->add<GunHanddle>();
        holder->FPScamera = cam;
        for (int i = 0; i < 5; ++i) {
            GameObject* g = world->createObject("gun" + std::to_string(i), view);
            g->setTag("gun");
            combattest::addRifleClips(*g);
            Gun* r = g->add<Gun>();
            r->ZoomFOVLists = {60, 40, 30, 20, 15, 10, 8, 6, 5, 4, 3.5f, 3, 2.5f};
            holder->Guns.push_back(Ref<Gun>(r));
        }
        input = rig->add<FPSInputController>();
        input->touchAim = ui::TouchArea(ui::TouchAnchor::Top, {0, 0, 0, 0});

        slider = world->createObject("Slider")->add<ui::Slider>();
        slider->maxValue = 12;
        zoomText = world->createObject("ZoomValueText")->add<ui::Text>();
        healthText = world->createObject("HealthText")->add<ui::Text>();
        healthBar = world->createObject("HealthBar")->add<ui::Image>();
        arrow = world->createObject("LeftArrow");
        vehicle = world->createObject("Convoy");
        vehicle->setTag("Waypathr");
        vehicle->add<MoverSpy>();
        GameObject* impObj = world->createObject("ImpFunctions");
        imp = impObj->add<ImpFunctions>();
        spy = impObj->add<ShotSpy>();
        flow::mission().PlayWithTouchControls = true;
        flow::mission().AllowedFire = true;
        frame();
        gun = holder->CurrentGun.get();
    }
    void frame() { world->frame(1.0 / 60); }
    // A point inside the fire area, in touch coordinates (origin bottom left).
    // The fire area: 150 x 150 of the canvas's reference, 25 from the right and 10 from the bottom.
    static float hud() { return FPSInputController::hudScale(); }
    Vec2 fireButtonPoint() const {
        const Screen& s = world->screen();
        const float side = 150 * hud();
        return {s.width - 25 * hud() - side / 2, 10 * hud() + side / 2};
    }
};
}  // namespace

TEST_F(AimTest, FireAreaAtTheBottomRightPressesEveryFrameWhileHeld) {
    build(0);
    EXPECT_FALSE(flow::mission().firstFire);
    input::scripted::press(3, fireButtonPoint());
    for (int i = 0; i < 10; ++i) frame();
    // Ten frames held: ten shot steps, but the rifle's own rate lets one bullet leave.
    EXPECT_EQ(spy->shots, 10);
    EXPECT_TRUE(flow::mission().firstFire);
    EXPECT_EQ(store.getInt("TotalBullets"), 49);
    input::scripted::release(3);
    frame();

    // A finger elsewhere (the aim area) never fires.
    const int before = store.getInt("TotalBullets");
    for (int i = 0; i < 200; ++i) frame();
    const int shotsBefore = spy->shots;
    input::scripted::press(4, {world->screen().width * 0.5f, world->screen().height * 0.5f});
    for (int i = 0; i < 10; ++i) frame();
    input::scripted::release(4);
    frame();
    EXPECT_EQ(store.getInt("TotalBullets"), before);
    EXPECT_EQ(spy->shots, shotsBefore);
    // Just inside the area's edges still fires; just outside does not.
    const Screen& s = world->screen();
    const float side = 150 * hud(), right = 25 * hud(), bottom = 10 * hud();
    for (Vec2 p : {Vec2{s.width - right - side + 2, bottom + side - 2}, Vec2{s.width - right - 2.0f, bottom + 2}}) {
        const int n = spy->shots;
        input::scripted::press(5, p);
        frame();
        input::scripted::release(5);
        frame();
        EXPECT_EQ(spy->shots, n + 1) << p.x << "," << p.y;
    }
    for (Vec2 p : {Vec2{s.width - right + 5, 40}, Vec2{s.width - right - side - 3, 40}, Vec2{s.width - 60.0f, bottom - 5}}) {
        const int n = spy->shots;
        input::scripted::press(5, p);
        frame();
        input::scripted::release(5);
        frame();
        EXPECT_EQ(spy->shots, n) << p.x << "," << p.y;
    }

    // Without the controller dialog's consent the fire area does nothing.
    flow::mission().AllowedFire = false;
    const int stock = store.getInt("TotalBullets"), shots = spy->shots;
    for (int i = 0; i < 200; ++i) frame();
    input::scripted::press(3, fireButtonPoint());
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(store.getInt("TotalBullets"), stock);
    EXPECT_EQ(spy->shots, shots);
}

TEST_F(AimTest, FirstFireStopsTheVehiclesOneAndAHalfSecondsLater) {
    build(0);
    input->ShotSteps();
    for (int i = 0; i < 60; ++i) frame();  // 1 s
    ASSERT_NE(vehicle->get<MoverSpy>(), nullptr);
    EXPECT_EQ(vehicle->get<MoverSpy>()->speed, 5);
    input->ShotSteps();  // a second shot schedules a second stop
    for (int i = 0; i < 32; ++i) frame();
    EXPECT_EQ(vehicle->get<MoverSpy>(), nullptr);  // stopped at 0 and removed
    for (int i = 0; i < 120; ++i) frame();        // the second run finds no mover and is harmless
}

TEST_F(AimTest, TouchDragTurnsTheViewThroughTheLookInput) {
    build(0);
    const Screen& s = world->screen();
    input::scripted::press(1, {s.width * 0.5f, s.height * 0.5f});
    frame();
    input::scripted::move(1, {s.width * 0.5f + 40, s.height * 0.5f + 20});
    frame();
    // Drag right and up: look input right and up, scaled by TouchSensMult.
    EXPECT_NEAR(look->mouseDirection.x, 40 * 0.05f, 1e-4);
    EXPECT_NEAR(look->mouseDirection.y, 20 * 0.05f, 1e-4);
    input::scripted::release(1);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_GT(look->rotationX, 20);
    EXPECT_GT(look->rotationY, 10);
}

TEST_F(AimTest, ZoomStepsPerGunFromTheSlider) {
    struct Case {
        float value;
        int gun, step;  // -1: unchanged
    };
    const Case cases[] = {{0.5f, 0, -1}, {1, 0, 1}, {6.7f, 2, 6}, {10.99f, 0, 10}, {11.5f, 0, -1},
                          {11.5f, 1, 11}, {11.5f, 4, 11}, {12, 3, -1}, {12, 4, 12}, {0, 4, -1}};
    for (const Case& c : cases) EXPECT_EQ(ImpFunctions::zoomStepFor(c.value, c.gun), c.step) << c.value << " gun " << c.gun;

    build(4);
    gun->IndexZoom = 5;
    slider->setValueWithoutNotify(0.5f);
    frame();
    EXPECT_EQ(gun->IndexZoom, 5);  // below 1 leaves the step
    slider->setValue(12);
    frame();
    EXPECT_EQ(gun->IndexZoom, 12);
}

TEST_F(AimTest, SliderEntersAndLeavesTheScopeOnce) {
    build(0);
    slider->setValue(3);
    frame();
    EXPECT_TRUE(gun->Zooming);
    EXPECT_FALSE(arrow->activeSelf());
    slider->setValue(7);  // between non-zero values: no toggle
    frame();
    EXPECT_TRUE(gun->Zooming);
    EXPECT_EQ(gun->IndexZoom, 7);
    slider->setValue(0);
    frame();
    EXPECT_FALSE(gun->Zooming);
    EXPECT_TRUE(arrow->activeSelf());

    // The mission ends while zoomed: the scope is left and the slider back at 0 next frame.
    slider->setValue(4);
    frame();
    ASSERT_TRUE(gun->Zooming);
    flow::mission().isMissionComplete = true;
    frame();
    EXPECT_FALSE(gun->Zooming);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_TRUE(arrow->activeSelf());
    frame();
    EXPECT_FALSE(gun->Zooming);
    flow::mission().isMissionComplete = false;
    slider->setValue(2);  // and the next move enters the scope again
    frame();
    EXPECT_TRUE(gun->Zooming);
}

TEST_F(AimTest, HealthAndZoomTexts) {
    struct Zoom {
        float value;
        int divisor;
        const char* text;
    };
    for (const Zoom& z : {Zoom{10, 4, "2.5x"}, Zoom{12, 3, "4x"}, Zoom{0, 4, "0x"}, Zoom{7, 3, "2.3x"}, Zoom{9, 4, "2.2x"}})
        EXPECT_EQ(ImpFunctions::zoomText(z.value, z.divisor), z.text) << z.value;
    EXPECT_EQ(ImpFunctions::healthPercent(0.649f), "64%");
    EXPECT_EQ(ImpFunctions::healthPercent(1), "100%");
    EXPECT_EQ(ImpFunctions::healthPercent(0), "0%");
    EXPECT_EQ(ImpFunctions::armourText(0), "3");
    EXPECT_EQ(ImpFunctions::armourText(3), "5");
    EXPECT_EQ(ImpFunctions::armourText(4), "6");
    EXPECT_EQ(ImpFunctions::armourText(-1), "");

    build(4);
    EXPECT_EQ(imp->zoomDivisor, 3);
    healthBar->setFillAmount(0.649f);
    slider->setValue(12);
    frame();
    EXPECT_EQ(healthText->text, "64%");
    EXPECT_EQ(zoomText->text, "4x");
}

TEST_F(AimTest, ScopeButtonAndSliderStayInStep) {
    build(0);
    input->zoombtnpress();
    frame();
    EXPECT_TRUE(gun->Zooming);
    EXPECT_EQ(slider->value(), 4) << "the first press enters the scope at 1x, not at 0x";
    EXPECT_EQ(zoomText->getText(), "1x");
    slider->setValue(8);  // the slider moves within the scope: it stays on
    frame();
    EXPECT_TRUE(gun->Zooming);
    EXPECT_EQ(gun->IndexZoom, 8);
    input->zoombtnpress();
    frame();
    EXPECT_FALSE(gun->Zooming);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(zoomText->getText(), "1x") << "the open view reads 1x, not 0x";
    input->zoombtnpress();
    frame();
    EXPECT_TRUE(gun->Zooming);
    EXPECT_EQ(slider->value(), 8) << "back at the step last used";
    EXPECT_EQ(zoomText->getText(), "2x");

    gun->Zooming = false;  // a reload drops the scope with the slider still at 8
    slider->setValue(9);
    frame();
    EXPECT_TRUE(gun->Zooming) << "the next move of the slider brings the scope back";
}

TEST_F(AimTest, ASwipeAcrossTheScreenTurnsTheOpenViewAboutNinetyDegreesOnEveryScreen) {
    for (Vec2 size : {Vec2{1280, 720}, Vec2{2400, 1080}, Vec2{1024, 768}}) {
        SCOPED_TRACE(size.x);
        build(0);
        world->screen().width = int(size.x);
        world->screen().height = int(size.y);
        input->TouchSensMult = 0.0044f;  // the player rig's setting
        const float y = size.y * 0.5f;
        const float start = look->rotationX;
        input::scripted::press(1, {0, y});
        frame();
        for (int i = 1; i <= 30; ++i) {
            input::scripted::move(1, {size.x * float(i) / 30, y});
            frame();
        }
        input::scripted::release(1);
        for (int i = 0; i < 60; ++i) frame();
        EXPECT_NEAR(look->rotationX - start, 90, 10);
        delete world;
        world = nullptr;
    }
}
