// The first-mission touch tutorial: in the real "Level1" at phone, desktop and tablet sizes each
// gesture works where the tutorial's hand shows it (the zoom slider at the left edge, a drag in
// the middle, the fire button at the lower right), the game is frozen and resumed around the
// first two, and "FirstTime" is written at the end. On a small fixture: the bullet-time camera is
// held off while time is frozen, a slider moved out of the band still ends the zoom step, and the
// aim band's edges.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/input/scripted_input.h"
#include "engine/render/draw_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/combat/fps_input_controller.h"
#include "game/combat/game_play_help.h"
#include "game/flow/mission_state.h"
#include "tests/support/mission_world.h"

using namespace eng;
using Step = GamePlayHelp::Step;

namespace {

constexpr int kFinger = 3;

bool handDrawn(const char* texture) {
    for (const render::DrawItem& i : render::guiDrawList().items)
        if (i.texture && i.texture.name() == texture) return true;
    return false;
}

struct Level1Tutorial : ::testing::TestWithParam<std::pair<int, int>>, testsupport::MissionWorld {
    GamePlayHelp* help() {
        auto all = world->findComponents<GamePlayHelp>();
        return all.empty() ? nullptr : all.front();
    }
    // Frames until the tutorial shows `s` (at most `seconds`).
    bool until(Step s, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (help() && help()->showing() == s) return true;
            world->frame(1.0 / 60);
        }
        return help() && help()->showing() == s;
    }
    void tap(Vec2 at) {  // touch coordinates
        input::scripted::press(kFinger, at);
        frames(2);
        input::scripted::release(kFinger);
        frames(2);
    }
};

TEST_P(Level1Tutorial, EachGestureWorksWhereItsHandShowsIt) {
    const auto [w, h] = GetParam();
    store.setInt("LoadLevelNow", 1);
    store.setInt("GunEquipped", 0);
    store.setInt("TotalBullets", 25);
    ASSERT_TRUE(load("Level1", w, h));  // straight past the intro

    ASSERT_TRUE(until(Step::Zoom, 6)) << "the tutorial comes a moment after the intro";
    frames(2);
    EXPECT_EQ(world->clock().timeScale, 0.0f);
    EXPECT_TRUE(handDrawn("help_hand_zoom"));
    EXPECT_TRUE(find("helpBG"));
    GameObject* player = find("Player");
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->get<FPSInputController>()->enabled()) << "no aiming or firing while it holds the game";

    // The zoom slider, where the hand is: its middle.
    auto* slider = find("Slider")->get<ui::RectTransform>();
    const Rect sr = slider->screenRect();
    const Vec2 hand = help()->zoomHand;
    EXPECT_LT(sr.x, 0.07f * float(w)) << "the slider is at the left edge, under the hand";
    EXPECT_LT(sr.x + sr.width, hand.x + 0.12f * float(w));
    input::scripted::press(kFinger, {sr.x + sr.width / 2, float(h) - (sr.y + sr.height / 2)});
    frames(2);
    EXPECT_TRUE(GamePlayHelp::zoomDone);
    EXPECT_EQ(world->clock().timeScale, 1.0f);
    EXPECT_GT(find("Slider")->get<ui::Slider>()->value(), 0.0f) << "the touch moved the slider itself";
    input::scripted::release(kFinger);
    frames(2);

    ASSERT_TRUE(until(Step::Aim, 2));
    frames(2);
    EXPECT_EQ(world->clock().timeScale, 0.0f);
    EXPECT_TRUE(handDrawn("help_hand_aim"));
    tap({0.5f * float(w), 0.5f * float(h)});
    EXPECT_EQ(world->clock().timeScale, 1.0f);
    EXPECT_TRUE(player->get<FPSInputController>()->enabled());

    ASSERT_TRUE(until(Step::Fire, 2));
    EXPECT_EQ(world->clock().timeScale, 1.0f) << "the fire step lets the game run";
    EXPECT_FALSE(store.has("FirstTime"));
    const Rect fire = player->get<FPSInputController>()->touchShoot.screenRect();  // origin top left
    tap({fire.x + fire.width / 2, float(h) - (fire.y + fire.height / 2)});
    EXPECT_EQ(store.getString("FirstTime", ""), "False");
    EXPECT_TRUE(flow::mission().firstFire) << "the tap on the fire button was a shot";
    EXPECT_EQ(help()->showing(), Step::None);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level1Tutorial,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

struct Fixture {
    Prefs store;
    World world;
    GameObject* cam;
    GameObject* bg;
    GamePlayHelp* help;
    Fixture() {
        setPrefs(&store);
        cam = world.createObject("ActionCamera");
        GameObject* o = world.createObject("Tutorial");
        bg = world.createObject("helpBG");
        bg->setActive(false);
        help = o->add<GamePlayHelp>();
        help->actionCamera = cam->ref();
        help->helpBG = bg->ref();
    }
    ~Fixture() { setPrefs(nullptr); }
    void seconds(double s) {
        for (int i = 0; i < int(s * 60); ++i) world.frame(1.0 / 60);
    }
    void touch(Vec2 at) {
        input::scripted::press(kFinger, at);
        world.frame(1.0 / 60);
        input::scripted::release(kFinger);
        world.frame(1.0 / 60);
    }
};

}  // namespace

TEST(Tutorial, HoldsTheBulletTimeCameraOffWhileTimeIsFrozenAndASliderMovedAnywhereEndsTheZoomStep) {
    Fixture f;
    f.seconds(3);
    EXPECT_EQ(f.world.clock().timeScale, 0.0f);
    EXPECT_FALSE(f.cam->activeSelf()) << "it would pull the time scale back up";
    EXPECT_TRUE(f.bg->activeSelf());
    f.seconds(5);
    EXPECT_EQ(f.help->showing(), Step::Zoom) << "frozen time holds the step";

    GamePlayHelp::zoomDone = true;  // the slider, its finger slid out of the band
    f.seconds(0.1);
    EXPECT_EQ(f.world.clock().timeScale, 1.0f) << "never left frozen with no step shown";
    EXPECT_TRUE(f.cam->activeSelf());
    EXPECT_FALSE(f.bg->activeSelf());

    f.seconds(1.2);
    ASSERT_EQ(f.help->showing(), Step::Aim);
    EXPECT_FALSE(f.cam->activeSelf());
    const float W = float(f.world.screen().width), H = float(f.world.screen().height);
    struct Case {
        float x;
        bool done;
    };
    for (Case c : {Case{0.14f, false}, Case{0.9f, false}, Case{0.16f, true}}) {
        f.touch({c.x * W, 0.5f * H});
        EXPECT_EQ(f.help->aimDone, c.done) << "a touch at " << c.x << " of the width";
    }
    EXPECT_EQ(f.world.clock().timeScale, 1.0f);
    EXPECT_TRUE(f.cam->activeSelf());
}

TEST(Tutorial, AZoomSliderMovedEarlySkipsTheZoomStepAndAimWaitsForItsTime) {
    Fixture f;
    f.seconds(1);
    GamePlayHelp::zoomDone = true;
    f.seconds(3);
    EXPECT_EQ(f.help->showing(), Step::None);
    EXPECT_EQ(f.world.clock().timeScale, 1.0f);
    f.seconds(5.5);  // 9.5 s
    EXPECT_EQ(f.help->showing(), Step::None);
    f.seconds(0.7);
    EXPECT_EQ(f.help->showing(), Step::Aim);
    EXPECT_EQ(f.world.clock().timeScale, 0.0f);
}
