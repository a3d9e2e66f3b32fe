// Player damage: the tables by mission and armour, armour before health, one hit a second, the
// last hit that empties the bar, and the tank rocket that empties both.
#include "engine/ui/graphic.h"
#include "game/enemies/bars.h"
#include "game/enemies/damage_tables.h"
#include "game/enemies/health_handler.h"
#include "game/enemies/onscreen_blood.h"
#include "tests/game/enemies/soldier_fixture.h"

using namespace eng;
using namespace enemytest;

// Missions 0 and 11 lie outside 1 to 10 and share the fallback of 0.166. At 0.05 a full bar lasts
// twenty hits in mission 1; at 0.5 it lasts two in mission 10.
TEST(DamageTables, HealthPerHitByMission) {
    struct Case {
        int mission;
        float perHit;
    };
    for (Case c : {Case{1, 0.05f}, {2, 0.071f}, {4, 0.071f}, {3, 0.083f}, {5, 0.083f}, {6, 0.1f}, {9, 0.1f},
                   {10, 0.5f}, {0, 0.166f}, {11, 0.166f}})
        EXPECT_FLOAT_EQ(enemies::healthPerHit(c.mission), c.perHit) << "mission " << c.mission;
}

// The step is about one divided by the hits, cut to three decimals: 3 hits of 0.333 take 0.999 and
// leave 0.001 on the bar. Levels 5 and -1 fall outside the table and give no armour at all.
TEST(DamageTables, ArmourByWhatWasBought) {
    struct Case {
        int level;
        bool equipped;
        int hits;
        float perHit;
    };
    for (Case c : {Case{0, true, 3, 0.333f}, {1, true, 4, 0.25f}, {2, true, 5, 0.2f}, {3, true, 5, 0.2f},
                   {4, true, 6, 0.166f}, {5, false, 0, 0}, {-1, false, 0, 0}}) {
        enemies::Armour a = enemies::armourFor(c.level);
        EXPECT_EQ(a.equipped, c.equipped) << c.level;
        EXPECT_EQ(a.hits(), c.hits) << c.level;
        EXPECT_FLOAT_EQ(a.perHit, c.perHit) << c.level;
    }
}

namespace {
// Wires a real HealthHandler to bars made here; tests read the damage back from the fill of the
// two images, not from the handler.
struct HealthTest : EnemyTest {
    GameObject *healthBar = nullptr, *armourBar = nullptr, *armourText = nullptr;
    HealthHandler* handler = nullptr;
    void SetUp() override {
        EnemyTest::SetUp();
        // Armour is lost only while an enemy root exists, so the fixture supplies one.
        world.createObject("AnEnemy")->setTag("EnemyRoot");
        healthBar = world.createObject("HealthBar");
        healthBar->add<ui::Image>();
        armourBar = world.createObject("ArmourBarFG");
        armourBar->add<ui::Image>();
        armourText = world.createObject("ArmourText");
        armourText->add<ui::Text>();
    }
    // The preferences are written first and the object stays inactive until its bars are wired, so
    // its hooks find everything in place. The component is disabled before activation because
    // enabling it is what requests a hit.
    void makeHandler(int mission, int armour) {
        store.setInt("LoadLevelNow", mission);
        store.setInt("ArmourEquipped", armour);
        GameObject* h = world.createObject("HealthHandler");
        h->setActive(false);
        handler = h->add<HealthHandler>();
        handler->healthBarWidth = healthBar;
        handler->ArmourBarWidth = armourBar;
        handler->armourHealthText = armourText;
        handler->setEnabled(false);
        h->setActive(true);
    }
    void hit() {
        handler->setEnabled(true);
        // Outlasts the one second a hit takes. A shorter wait would leave the handler enabled, and
        // the next setEnabled(true) would then be no new hit.
        run(1.1);
    }
    float health() { return enemies::bars::fill(healthBar); }
    float armour() { return enemies::bars::fill(armourBar); }
};
}  // namespace

TEST_F(HealthTest, BasicArmourTakesThreeHitsThenMissionOneCostsAHealthTwentiethPerHit) {
    makeHandler(1, 0);
    for (int i = 0; i < 3; ++i) hit();
    // 1 - 3 * 0.333 leaves 0.001, which the text shows as 0. That remainder absorbs nothing: the
    // fourth hit goes to health.
    EXPECT_NEAR(armour(), 0.001f, 1e-4);
    EXPECT_EQ(enemies::bars::text(armourText), "0");
    EXPECT_FLOAT_EQ(health(), 1);
    hit();
    EXPECT_NEAR(health(), 0.95f, 1e-5);
    hit();
    EXPECT_NEAR(health(), 0.90f, 1e-5);
}

TEST_F(HealthTest, DamagePerHitByMissionWithoutArmour) {
    struct Case {
        int mission;
        float after;
    };
    for (Case c : {Case{1, 0.95f}, {3, 0.917f}, {8, 0.9f}, {10, 0.5f}}) {
        // The bar is shared by the cases and is refilled, so every result is one step below 1:
        // mission 3 gives 1 - 0.083 = 0.917.
        enemies::bars::setFill(healthBar, 1);
        makeHandler(c.mission, 99);  // no armour bought
        hit();
        EXPECT_NEAR(health(), c.after, 1e-4) << "mission " << c.mission;
        world.destroy(&handler->object());
        // Lets the destroyed handler go before the next case makes its own.
        frame();
    }
}

TEST_F(HealthTest, TwoBulletsHalfASecondApartCostOneHit) {
    makeHandler(1, 99);
    handler->setEnabled(true);
    run(0.5);
    handler->setEnabled(true);  // still enabled: this is no new hit
    run(1.5);
    EXPECT_NEAR(health(), 0.95f, 1e-5);
}

TEST_F(HealthTest, AHitThatFindsTheBarAtTheLastStepEmptiesIt) {
    makeHandler(1, 99);
    // Exactly one step of mission 1. The result is compared with zero exactly, so no rounding
    // remainder may be left.
    enemies::bars::setFill(healthBar, 0.05f);
    hit();
    EXPECT_EQ(health(), 0.0f);
}

TEST_F(HealthTest, NoEnemyLeftNoArmourLost) {
    makeHandler(1, 0);
    for (GameObject* e : world.findAllWithTag("EnemyRoot")) world.destroy(e);
    // The destroyed enemies have to be gone before the hit looks for a living one.
    frame();
    hit();
    EXPECT_FLOAT_EQ(armour(), 1);
}

TEST_F(HealthTest, TankRocketEmptiesBothBars) {
    GameObject* o = world.createObject("OnScreenBloodEffectTank");
    auto* blood = o->add<OnscreenBlood>();
    blood->healthBarWidth = healthBar;
    blood->ArmourBarWidth = armourBar;
    // Takes effect at once: no frame runs before the bars are read, and no handler is involved.
    blood->tankHit();
    EXPECT_EQ(health(), 0.0f);
    EXPECT_EQ(armour(), 0.0f);
}
