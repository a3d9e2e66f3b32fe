// The older canvas menu: the loading picture is held only on the first showing in a run, the
// settings strip folds out with the switch looks, and the store button first folds the strip.
#include <gtest/gtest.h>

#include "../game_scene.h"
#include "engine/input/scripted_input.h"
#include "game/flow/canvas_menu.h"

TEST(CanvasMenu, HoldsTheLoadingPictureOnlyOnTheFirstShowingAndFoldsTheStripBeforeLeaving) {
    GameScene m;
    m.store.setString("SoundOn", "False");
    m.start("ClassicMenu");
    auto* c = m.component<menu>("Menu");
    ASSERT_NE(c, nullptr);
    EXPECT_NE(m.find("loadingTex"), nullptr);
    EXPECT_EQ(m.find("NormalCanvas"), nullptr);
    m.seconds(4.5);
    EXPECT_FALSE(c->backAllowed());
    m.seconds(0.7);
    EXPECT_TRUE(c->backAllowed());
    EXPECT_NE(m.find("NormalCanvas"), nullptr);
    EXPECT_EQ(m.store.getString("AdsFree", ""), "False");
    EXPECT_TRUE(m.store.has("TotalCash"));

    c->settingsClicked();
    EXPECT_TRUE(c->stripOpen());
    EXPECT_NE(m.find("SoundOffGO"), nullptr) << "the stored setting's look";
    EXPECT_EQ(m.find("SoundOnGO"), nullptr);
    c->ToggleSound();
    EXPECT_EQ(m.store.getString("SoundOn", ""), "True");
    EXPECT_NE(m.find("SoundOnGO"), nullptr);
    c->StoreBtnClicked();
    EXPECT_FALSE(c->stripOpen());
    EXPECT_EQ(m.find("SoundOnGO"), nullptr);
    EXPECT_EQ(m.scenes->currentName(), "ClassicMenu") << "the first tap only folds the strip";

    // Back opens and closes the exit dialog.
    eng::input::scripted::keyDown("Escape");
    m.frame();
    eng::input::scripted::keyUp("Escape");
    m.frame();
    EXPECT_NE(m.find("exitDialogueCanvas"), nullptr);
    c->NoQuit();
    EXPECT_NE(m.find("NormalCanvas"), nullptr);

    c->StoreBtnClicked();
    ASSERT_TRUE(m.reach("Store"));
    m.scenes->load("ClassicMenu");
    ASSERT_TRUE(m.reach("ClassicMenu"));
    m.frame();
    EXPECT_NE(m.find("NormalCanvas"), nullptr) << "a later showing in the run opens at once";
}
