// Armour in a mission: "ArmourEquipped" read once through the key registry, so an absent key is
// no armour (10) everywhere: no bar, no count, no hits taken by armour; a worn armour shows its
// bar and the number of hits it takes.
#include <gtest/gtest.h>

#include <optional>

#include "../game_scene.h"
#include "engine/ui/graphic.h"
#include "game/enemies/health_handler.h"

TEST(MissionArmour, BarCountAndDamageAgreeOnTheStoredArmour) {
    struct Case {
        std::optional<int> armour;
        bool worn;
        const char* count;
        int hits;
    } cases[] = {{std::nullopt, false, "", 0}, {10, false, "", 0}, {0, true, "3", 2}, {2, true, "5", 4}, {4, true, "6", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.armour ? std::to_string(*c.armour) : "absent");
        GameScene g;
        g.store.setInt("LoadLevelNow", 1);
        if (c.armour) g.store.setInt("ArmourEquipped", *c.armour);
        g.start("Level1");
        g.frame();
        eng::GameObject* bar = g.world->find("MissionRig/Canvas/ArmourBarBG");
        EXPECT_EQ(bar != nullptr, c.worn);
        auto* count = g.world->find("MissionRig/Canvas/ArmourBarBG/armourHealthText");
        if (c.worn) {
            ASSERT_NE(count, nullptr);
            EXPECT_EQ(count->get<eng::ui::Text>()->getText(), c.count);
        }
        HealthHandler* h = g.component<HealthHandler>("HealthHandler");
        ASSERT_NE(h, nullptr);
        h->setEnabled(true);  // what an enemy's hit does
        EXPECT_EQ(h->IhaveArmour, c.worn);
        if (c.worn) EXPECT_EQ(h->armourHitsRemaining, c.hits);
    }
}
