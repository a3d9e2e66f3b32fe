// The store screen's cash display and its ways out.
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "game/store/store_controller.h"
#include "../selection/menu_scene_fixture.h"

TEST(StoreScreen, CashTextFollowsTheStoredCash) {
    MenuScene s;
    s.store.setInt("TotalCash", 480);
    s.start("Store");
    auto* cash = s.component<eng::ui::Text>("totalCashText");
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->text, "480");
    s.store.setInt("TotalCash", 1510);  // a reward paid while the screen is open
    s.frame();
    EXPECT_EQ(cash->text, "1510");
}

TEST(StoreScreen, RepeatedTapsStartOneLoadAndTheFirstDestinationWins) {
    MenuScene s;
    s.start("Store");
    auto* store = s.component<StoreController>("StoreController");
    ASSERT_NE(store, nullptr);
    store->LevelSelectionLoad();
    store->LevelSelectionLoad();
    store->LoadLevel("OperationsSelect");
    EXPECT_TRUE(s.world->find("fadeOutGO"));
    int before = s.scenes->loadCount();
    ASSERT_TRUE(s.reach("MissionSelection"));
    for (int i = 0; i < 10; ++i) s.frame();
    EXPECT_EQ(s.scenes->currentName(), "MissionSelection");
    EXPECT_EQ(s.scenes->loadCount() - before, 1);
}

namespace {
struct Shop : MenuScene {
    explicit Shop(int cash) {
        store.setInt("TotalCash", cash);
        start("Store");
        seconds(1.2);
        ctl = component<StoreController>("StoreController");
    }
    bool shown(const char* name) {
        eng::GameObject* o = world->find(name);
        return o && o->activeInHierarchy();
    }
    void moveTo(int n) {
        for (int i = 0; i < n; ++i) {
            ctl->NextGun();
            seconds(0.3);
        }
    }
    StoreController* ctl = nullptr;
};
}  // namespace

// Guns and armour: a price equal to the cash buys and leaves 0; one coin short opens the
// not-enough-coins dialog and writes nothing; a purchase equips at once.
TEST(StoreCatalogue, DurablesBuyAtTheirPriceAndEquip) {
    struct Case {
        bool armour;
        int item, cash;
        bool buys;
    };
    const Case cases[] = {{false, 2, 4500, true}, {false, 2, 4499, false}, {true, 1, 3000, true}, {true, 1, 2999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + (c.armour ? " armour " : " gun ") + std::to_string(c.cash));
        Shop s(c.cash);
        if (c.armour) s.ctl->ArmourClicked();
        s.moveTo(c.item);
        s.ctl->buyButtonPressed();
        const std::string bought = (c.armour ? "Armour" : "Gun") + std::to_string(c.item) + "Bought";
        const char* equippedKey = c.armour ? "ArmourEquipped" : "GunEquipped";
        EXPECT_EQ(s.store.getInt("TotalCash", -1), c.buys ? 0 : c.cash);
        EXPECT_EQ(s.store.getString(bought, ""), c.buys ? "True" : "");
        EXPECT_EQ(s.store.getInt(equippedKey, -1), c.buys ? c.item : (c.armour ? 10 : 0));
        EXPECT_EQ(s.shown("EquippedTag"), c.buys);
        EXPECT_EQ(s.shown("buyDialogue"), !c.buys);
        s.ctl->GetCoinsClicked();  // the dialog's way to the coin packs
        EXPECT_FALSE(s.shown("buyDialogue"));
        EXPECT_EQ(s.ctl->selected(), StoreController::Category::Coins);
    }
}

TEST(StoreCatalogue, EquipStatesFollowOwnership) {
    MenuScene m;
    m.store.setString("Gun0Bought", "False");  // gun 0 is owned on every visit, whatever the key says
    m.store.setString("Gun3Bought", "True");
    m.store.setInt("GunEquipped", 3);
    m.start("Store");
    auto* ctl = m.component<StoreController>("StoreController");
    EXPECT_EQ(m.store.getString("Gun0Bought", ""), "True");
    auto shown = [&](const char* n) { return m.world->find(n) && m.world->find(n)->activeInHierarchy(); };
    // Gun 0 owned, gun 3 equipped: gun 0 offers the select control.
    EXPECT_TRUE(shown("purchasedTag"));
    EXPECT_FALSE(shown("EquippedTag"));
    ctl->SelectBtnClicked();
    EXPECT_EQ(m.store.getInt("GunEquipped", -1), 0);
    EXPECT_EQ(m.store.getString("Gun3Equipped", ""), "False");
    // A fresh install wears no armour (10): no armour shows as equipped.
    ctl->ArmourClicked();
    EXPECT_FALSE(shown("EquippedTag"));
    EXPECT_TRUE(shown("buyBtn"));
    // Equipping armour rewrites every gun flag to "False" and leaves "GunEquipped" alone.
    m.store.setString("Armour0Bought", "True");
    ctl->ArmourClicked();
    ctl->SelectBtnClicked();
    EXPECT_EQ(m.store.getInt("ArmourEquipped", -1), 0);
    EXPECT_EQ(m.store.getString("Gun0Equipped", ""), "False");
    EXPECT_EQ(m.store.getInt("GunEquipped", -1), 0);
}

// Packs: each purchase adds its grant; a bought pack shows its tag and no buy button until it is
// shown anew, after which it sells again.
TEST(StoreCatalogue, PacksAddTheirGrantEachTimeTheyAreShownAnew) {
    Shop s(5000);
    s.ctl->HealthKitClicked();
    s.moveTo(1);  // 12 kits for 1000
    s.ctl->buyButtonPressed();
    EXPECT_EQ(s.store.getInt("TotalHealthKits", -1), 22);
    EXPECT_EQ(s.store.getInt("TotalCash", -1), 4000);
    EXPECT_TRUE(s.shown("newPurchasedTag"));
    EXPECT_FALSE(s.shown("buyBtn"));
    EXPECT_EQ(s.component<eng::ui::Text>("accountHealthKits")->getText(), "22");
    s.ctl->BulletsClicked();
    s.ctl->buyButtonPressed();  // 25 bullets for 300
    EXPECT_EQ(s.store.getInt("TotalBullets", -1), 50);
    s.ctl->HealthKitClicked();  // shown anew: for sale again
    EXPECT_TRUE(s.shown("buyBtn"));
    s.ctl->buyButtonPressed();
    EXPECT_EQ(s.store.getInt("TotalHealthKits", -1), 34);
    EXPECT_EQ(s.store.getInt("TotalCash", -1), 2700);
}

TEST(StoreCatalogue, MovesStopAtTheEndsAndTextsFollowTheLanguage) {
    MenuScene m;
    m.store.setString("m_Language", "Chinese");
    m.start("Store");
    auto* ctl = m.component<StoreController>("StoreController");
    ctl->BulletsClicked();
    EXPECT_EQ(m.component<eng::ui::Text>("nameText")->getText(), "25发子弹");
    ctl->PreviousGun();  // at the first item: nothing
    EXPECT_EQ(ctl->itemIndex(StoreController::Category::Bullets), 0);
    for (int i = 0; i < 5; ++i) ctl->NextGun();
    EXPECT_EQ(ctl->itemIndex(StoreController::Category::Bullets), 2);
    m.seconds(0.5);
    EXPECT_EQ(m.component<eng::ui::Text>("nameText")->getText(), "150发子弹");
    ctl->CoinsClicked();
    EXPECT_EQ(m.component<eng::ui::Text>("priceTag")->getText(), "0.99 $");
}
