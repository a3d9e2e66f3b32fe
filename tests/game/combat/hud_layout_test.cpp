// The mission's heads-up display as the player sees it, on the real mission rig: the zoom slider's
// grip stands where the zoom is and stays in the left band the thumb uses, clear of the kit button, the armour count sits
// beside its shield and bar, and the fire button's picture goes with the fight's controls (never
// showing through the pause, completion or failure screens).
#include <gtest/gtest.h>

#include "../game_scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/flow/mission_state.h"

using namespace eng;

namespace {
Rect rectOf(GameScene& g, const char* name) {
    GameObject* o = g.find(name);
    EXPECT_NE(o, nullptr) << name;
    auto* r = o ? o->get<ui::RectTransform>() : nullptr;
    return r ? r->screenRect() : Rect{};
}
float middleY(const Rect& r) { return r.y + r.height / 2; }
}  // namespace

TEST(MissionHud, ZoomGripFollowsTheZoomInsideTheThumbBandOnEveryScreen) {
    for (Screen size : {Screen{1280, 720}, Screen{2400, 1080}, Screen{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        GameScene g;
        g.store.setInt("LoadLevelNow", 1);
        g.world->screen() = size;
        g.start("Level1");
        g.frame();
        auto* slider = g.component<ui::Slider>("MissionRig/Canvas/Slider");
        ASSERT_NE(slider, nullptr);
        GameObject* grip = slider->handleRect.get();
        ASSERT_NE(grip, nullptr) << "the zoom slider has no grip";
        ASSERT_TRUE(grip->activeInHierarchy());
        ASSERT_NE(grip->get<ui::Image>(), nullptr);
        EXPECT_TRUE(bool(grip->get<ui::Image>()->sprite));

        const Rect groove = rectOf(g, "MissionRig/Canvas/Slider");
        // Origin at the top: value 0 puts the grip at the groove's foot, 12 at its head.
        for (float v : {0.0f, 6.0f, 12.0f}) {
            slider->setValue(v);
            const Rect r = rectOf(g, "MissionRig/Canvas/Slider/handleRect");
            const float want = groove.y + groove.height * (1 - v / 12);
            EXPECT_NEAR(middleY(r), want, 1.0f) << "value " << v;
            // Wider than the groove, so a thumb finds it, and inside the band the tutorial watches.
            EXPECT_GT(r.width, groove.width);
            EXPECT_LT(r.x + r.width, 0.07f * float(size.width));
            EXPECT_GT(r.x, 0);
        }
        slider->setValue(0);
        // The health-kit button below it never lies under the groove or the grip at zero.
        GameObject* canvas = g.find("MissionRig/Canvas");
        ASSERT_NE(canvas, nullptr);
        GameObject* kit = canvas->findChild("healthIncreaserBtn");
        ASSERT_NE(kit, nullptr);
        const Rect k = kit->get<ui::RectTransform>()->screenRect();
        for (const Rect& r : {groove, rectOf(g, "MissionRig/Canvas/Slider/handleRect")}) {
            const bool apart = k.x >= r.x + r.width || r.x >= k.x + k.width || k.y >= r.y + r.height || r.y >= k.y + k.height;
            EXPECT_TRUE(apart) << "the kit button overlaps the zoom slider";
        }
    }
}

TEST(MissionHud, ArmourCountStandsBesideItsShieldAndBar) {
    GameScene g;
    g.store.setInt("LoadLevelNow", 1);
    g.store.setInt("ArmourEquipped", 0);
    g.world->screen() = {1024, 768};
    g.start("Level1");
    g.frame();
    ASSERT_NE(g.find("MissionRig/Canvas/ArmourBarBG/ArmourIcon"), nullptr);
    EXPECT_TRUE(g.find("MissionRig/Canvas/ArmourBarBG/ArmourIcon")->activeInHierarchy());
    const Rect bar = rectOf(g, "MissionRig/Canvas/ArmourBarFG"), shield = rectOf(g, "MissionRig/Canvas/ArmourBarBG/ArmourIcon"), count = rectOf(g, "MissionRig/Canvas/ArmourBarBG/armourHealthText");
    const Rect health = rectOf(g, "MissionRig/Canvas/HealthText");
    EXPECT_LE(shield.x + shield.width, bar.x);         // the shield left of the bar
    EXPECT_GE(count.x, bar.x + bar.width);             // the count right of it
    EXPECT_NEAR(count.x, health.x, 1.0f);              // in the health percentage's column
    EXPECT_NEAR(middleY(count), middleY(bar), 1.0f);
    EXPECT_EQ(g.find("MissionRig/Canvas/ArmourBarBG/armourHealthText")->get<ui::Text>()->getText(), "3");
}

TEST(MissionHud, FireButtonGoesWithTheFightsControls) {
    GameScene g;
    g.store.setInt("LoadLevelNow", 1);
    g.start("Level1");
    g.frame();
    GameObject* fire = g.find("Player/ScopeCanvas/FireButton");
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->activeInHierarchy());
    GameObject* controller = g.find("GameController");
    ASSERT_NE(controller, nullptr);

    controller->send("PauseToggle");
    g.frame();
    EXPECT_FALSE(fire->activeInHierarchy()) << "under the pause menu";
    controller->send("PauseToggle");
    g.frame();
    EXPECT_TRUE(fire->activeInHierarchy()) << "back in the fight";

    flow::mission().isMissionComplete = true;
    g.seconds(0.5);
    ASSERT_TRUE(g.find("MissionCompleteMenu") && g.find("MissionCompleteMenu")->activeInHierarchy());
    EXPECT_FALSE(fire->activeInHierarchy()) << "under the completion screen";
}

TEST(MissionHud, FireButtonIsGoneUnderTheFailureScreen) {
    GameScene g;
    g.store.setInt("LoadLevelNow", 1);
    g.start("Level1");
    g.frame();
    GameObject* fire = g.find("Player/ScopeCanvas/FireButton");
    ASSERT_NE(fire, nullptr);
    flow::mission().isGameOver = true;
    g.frame();
    EXPECT_FALSE(fire->activeInHierarchy()) << "over the death camera";
    g.seconds(5);
    ASSERT_TRUE(g.find("MissionFailedMenu") && g.find("MissionFailedMenu")->activeInHierarchy());
    EXPECT_FALSE(fire->activeInHierarchy());
}

// The last mission's completion menu has no "Next": its two buttons stand as a pair in the
// middle of the panel, both inside it, not where a third would have been beside them.
TEST(MissionHud, TheLastMissionsCompletionButtonsStandInTheMiddle) {
    GameScene g;
    g.store.setInt("LoadLevelNow", 10);
    g.start("Level10");
    g.frame();
    flow::mission().isMissionComplete = true;
    g.seconds(0.5);
    ASSERT_TRUE(g.find("MissionCompleteMenu") && g.find("MissionCompleteMenu")->activeInHierarchy());
    EXPECT_EQ(g.find("MissionRig/DialogueCanvas/MissionCompleteMenu/NextButton"), nullptr);
    const Rect panel = rectOf(g, "MissionRig/DialogueCanvas/MissionCompleteMenu");
    const Rect replay = rectOf(g, "MissionRig/DialogueCanvas/MissionCompleteMenu/ReplayButton");
    const Rect menu = rectOf(g, "MissionRig/DialogueCanvas/MissionCompleteMenu/MissionSelectionButton");
    const float middle = panel.x + panel.width / 2;
    EXPECT_NEAR((replay.x + menu.x + menu.width) / 2, middle, 2);
    EXPECT_GE(replay.x, panel.x);
    EXPECT_LE(menu.x + menu.width, panel.x + panel.width);
}
