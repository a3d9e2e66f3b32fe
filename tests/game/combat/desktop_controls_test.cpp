// The mouse and keys of a player at a computer, in Level1 as a returning player meets it with
// touch controls: the mouse turns the view while the fight runs and is a pointer again when it
// stops; the left button shoots, the right one brings the scope, the wheel zooms, Left Shift
// holds the breath, Q takes the next owned rifle, H uses a health kit, F shows the how-to-play
// card again with the bullet camera's choice. The touch controls still work beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "game/combat/action_camera.h"
#include "game/combat/desktop_controls.h"
#include "game/combat/first_shot_helpers.h"
#include "game/combat/fps_controller.h"
#include "game/combat/gun.h"
#include "game/combat/gun_handdle.h"
#include "game/combat/imp_functions.h"
#include "game/flow/mission_state.h"

#include "tests/support/mission_world.h"

using namespace eng;
namespace scripted = eng::input::scripted;

namespace {
struct Desk : testsupport::MissionWorld {
    Desk() {
        store.setString("Gun2Bought", "True");  // the scout rifle and the third one owned
        EXPECT_TRUE(loadAsReturningPlayer("Level1", 1));
        frames(90);
    }
    void tapKey(const char* key) {
        scripted::keyDown(key);
        frames(1);
        scripted::keyUp(key);
        frames(1);
    }
    void click(int button) {
        scripted::mouseDown(button);
        frames(1);
        scripted::mouseUp(button);
        frames(1);
    }
    GunHanddle* guns() { return world->find("Player")->get<GunHanddle>(); }
    ImpFunctions* imp() { return world->find("ImpFunctions")->get<ImpFunctions>(); }
    HowTo* card() { return world->findComponent<HowTo>(); }
};
}  // namespace

TEST(DesktopControls, TheMouseAimsAndShootsWhileTheFightRunsAndIsAPointerOtherwise) {
    Desk d;
    ASSERT_TRUE(flow::mission().PlayWithTouchControls);
    EXPECT_TRUE(input::mouseLook()) << "in the fight the mouse turns the view";
    ASSERT_NE(d.card(), nullptr);
    EXPECT_TRUE(d.card()->showing()) << "the how-to-play card at the start of play";

    Camera* eye = d.imp()->gunScript->FPSmotor->FPSCamera.get();
    ASSERT_NE(eye, nullptr);
    const Vec3 ahead = eye->transform().forward();
    for (int i = 0; i < 10; ++i) {
        scripted::mouseMove(input::mousePosition() + Vec2{30, 0});
        d.frames(1);
    }
    d.frames(10);
    const Vec3 now = eye->transform().forward();
    EXPECT_LT(dot(ahead, now), std::cos(2 * kDeg2Rad)) << "moving the mouse turned the view";
    EXPECT_GT(cross(ahead, now).y, 0) << "to the right";

    const int before = d.store.getInt("TotalBullets");
    d.click(0);
    d.frames(30);
    EXPECT_EQ(d.store.getInt("TotalBullets"), before - 1) << "the left button fired one shot";
    EXPECT_TRUE(flow::mission().firstFire);
    EXPECT_EQ(input::touchCount(), 0) << "and was no touch";

    d.frames(15 * 60);  // the card's time is over
    EXPECT_FALSE(d.card()->showing());

    // A pop-up (the bullets offer, which does not stop the fight) is clicked with the pointer.
    GameObject* offer = d.world->find("PopupCanvas")->findChild("RewardedBulletDialogueGO");
    ASSERT_NE(offer, nullptr);
    offer->setActive(true);
    d.frames(2);
    EXPECT_FALSE(input::mouseLook());
    offer->setActive(false);
    d.frames(2);
    EXPECT_TRUE(input::mouseLook());

    // Paused (Escape), the pointer is free to click the menu.
    d.tapKey("Escape");
    d.frames(2);
    ASSERT_TRUE(flow::mission().isPause);
    EXPECT_FALSE(input::mouseLook());
}

TEST(DesktopControls, ScopeZoomBreathRiflesAndPresetsFromTheKeys) {
    Desk d;
    Gun* gun = d.imp()->gunScript.get();
    ASSERT_NE(gun, nullptr);
    ui::Slider* slider = d.imp()->zoomSlider.get();
    ASSERT_NE(slider, nullptr);

    d.click(1);
    d.frames(20);
    EXPECT_TRUE(d.guns()->CurrentGun->Zooming) << "the right button brings the scope";
    const float zoom = slider->value();
    scripted::scroll(2);
    d.frames(3);
    EXPECT_EQ(slider->value(), std::min(zoom + 2, slider->maxValue)) << "the wheel zooms a step a notch";
    scripted::scroll(-1);
    d.frames(3);
    EXPECT_EQ(slider->value(), std::min(zoom + 2, slider->maxValue) - 1);

    FPSController* look = gun->FPSmotor.get();
    ASSERT_NE(look, nullptr);
    scripted::keyDown("Left Shift");
    d.frames(2);
    EXPECT_EQ(look->breathHolderValtarget, 0) << "breath held while Shift is";
    scripted::keyUp("Left Shift");
    d.frames(2);
    EXPECT_EQ(look->breathHolderValtarget, 1);

    d.tapKey("Q");
    EXPECT_EQ(d.guns()->GunIndex, 0) << "no rifle change with the scope in";
    d.click(1);
    d.frames(20);
    ASSERT_FALSE(d.guns()->CurrentGun->Zooming);
    d.tapKey("Q");
    EXPECT_EQ(d.guns()->GunIndex, 2) << "the next owned rifle (1 is not bought)";
    EXPECT_EQ(d.store.getInt("GunEquipped"), 2);
    EXPECT_EQ(d.imp()->gunScript.get(), d.guns()->CurrentGun.get());
    d.tapKey("Q");
    EXPECT_EQ(d.guns()->GunIndex, 0) << "and round to the first";

    d.store.setInt("TotalHealthKits", 2);
    d.tapKey("H");
    EXPECT_EQ(d.store.getInt("TotalHealthKits"), 1) << "H uses a health kit";

    // The mission has no bullet-time camera: the card offers no F, and F does nothing.
    d.frames(15 * 60);
    ASSERT_FALSE(d.card()->showing());
    EXPECT_EQ(d.card()->cardText().find("Bullet Action"), std::string::npos);
    EXPECT_NE(d.card()->cardText().find("Switch Guns :Q \n   - Health Kit :H"), std::string::npos);
    d.store.setString("m_Language", "Chinese");
    EXPECT_NE(d.card()->cardText().find("换枪：Q \n   - 医疗包：H"), std::string::npos) << "in Chinese too";
    d.store.setString("m_Language", "English");
    d.tapKey("F");
    EXPECT_FALSE(d.card()->showing());
    // With one, F brings the card back with the camera's next preset.
    auto* cam = d.world->createObject("ActionCamera")->add<ActionCamera>();
    d.tapKey("F");
    EXPECT_TRUE(d.card()->showing()) << "F brings the card back with the bullet camera's choice";
    EXPECT_EQ(cam->currentPreset, 0);
    EXPECT_NE(d.card()->cardText().find("Change Bullet Action :F \n     Preset 0\n   - Health Kit :H"), std::string::npos);
    // A player who chose Chinese reads the card in Chinese, with the same keys.
    d.store.setString("m_Language", "Chinese");
    const std::string chinese = d.card()->cardText();
    EXPECT_NE(chinese.find("操作说明"), std::string::npos);
    EXPECT_NE(chinese.find("切换子弹镜头：F \n     Preset 0\n   - 医疗包：H"), std::string::npos);
    EXPECT_EQ(chinese.find("Left Mouse"), std::string::npos);
}

TEST(DesktopControls, NextOwnedRifleSkipsThoseNotBought) {
    testsupport::MissionWorld m;
    m.store.setString("Gun3Bought", "True");
    struct Case {
        int current, count, next;
    } cases[] = {{0, 5, 3}, {3, 5, 0}, {0, 1, 0}, {2, 5, 3}};
    for (const Case& c : cases) EXPECT_EQ(combat::desktop::nextOwnedGun(c.current, c.count), c.next) << c.current;
}
