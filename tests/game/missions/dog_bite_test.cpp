// Mission 8's guard dog at the player's side: its bite takes the armour whole, then the health,
// whether or not an enemy bullet has just landed.
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "game/enemies/bars.h"
#include "tests/game/game_scene.h"

namespace {

TEST(DogBite, TakesTheArmourThenTheHealth) {
    GameScene g;
    g.store.setString("FirstTime", "Done");
    g.store.setInt("LoadLevelNow", 8);
    g.store.setInt("ArmourEquipped", 4);
    g.start("Level8");
    g.seconds(1);
    eng::GameObject* dog = g.find("Dog");
    eng::GameObject* player = g.find("Player");
    eng::GameObject* health = g.find("HealthBar");
    eng::GameObject* armour = g.find("ArmourBarFG");
    ASSERT_TRUE(dog && player && health && armour);
    ASSERT_FLOAT_EQ(enemies::bars::fill(health), 1);

    // The player stands where the dog is (no enemy has fired).
    player->transform().setPosition(dog->transform().position() + eng::Vec3{0, 1.5f, -1});
    g.seconds(1.5);
    EXPECT_EQ(enemies::bars::fill(armour), 0.0f) << "the bite takes the armour";
    for (int i = 0; i < 120 && enemies::bars::fill(health) > 0; ++i) {
        player->transform().setPosition(dog->transform().position() + eng::Vec3{0, 1.5f, -1});
        g.frame();
    }
    EXPECT_EQ(enemies::bars::fill(health), 0.0f) << "and then the health";
}

}  // namespace
