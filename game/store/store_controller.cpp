// StoreController: start-up, buying and equipping, and the ways out of the store. The display of
// categories, items and their states is in store_screen.cpp, coin packs in store_coin_packs.cpp.
#include "game/store/store_controller.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/data/prefs.h"
#include "engine/data/scenes.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/pref_keys.h"
#include "game/store/store_rewards.h"

using namespace prefkeys;

static void setKey(const std::string& key, const char* value) { eng::prefs().setString(key, value); }

// Static because requestCoinPack holds a reference to it until the service answers, which can be
// after this screen is gone. A store opened meanwhile also sees that a purchase is waiting.
bool StoreController::Is_INAPP_ON = false;
// The constant exists for its initialiser, which registers the reset during static initialisation.
static const bool kResetStatics = eng::registerStaticReset([] { StoreController::Is_INAPP_ON = false; });

// Gun 0 is owned without payment, so the player has a gun to equip from the first visit.
void StoreController::onCreate() { setKey(gunBought(0), True); }

void StoreController::onStart() {
    flow::setTimeScale(1);
    eng::log::info("pref: " + read(MusicOn));
    if (isTrue(MusicOn)) flow::setActive(BGmusic, true);
    ChangeGun();
    showGunPurchase();
    selectCategory(Category::Weapons);
    showGunPurchase();
    // Planes that are unset or carry no Animation are skipped.
    for (Category c : {Category::Weapons, Category::Armour, Category::HealthKit, Category::Bullets, Category::Coins})
        if (eng::ObjectRef p = plane(c))
            if (auto* a = p->get<eng::Animation>()) a->setSpeed("StoreGunSelectionAnimation", 2);
    showCash();
    writeDefaultIfAbsent(GunEquipped);
    writeDefaultIfAbsent(ArmourEquipped);
    writeDefaultIfAbsent(TotalBullets);
    writeDefaultIfAbsent(TotalHealthKits);
    showStocks();
    // Takes the opening cover away after one second. invoke names its method as text, so renaming
    // a method means changing the string too; the compiler will not notice a mismatch.
    invoke("OffFader", 1.0f);
    // Drops any offer left from an earlier visit. The daily reward video pays only while
    // RewardedID equals RewardCoins, so a new offer has to be made on this screen.
    write(RewardedID, Nothing);
    write(GiveReward, Nothing);
    // Coin packs whose purchase completed while no store was open are credited now, once.
    if (creditCompletedPurchases(coinsInPack)) showCash();
}

void StoreController::onFrame() {
    if (eng::ObjectRef s = SelectorGO)
        if (auto* rt = s->get<eng::ui::RectTransform>()) {
            // Moves the selector by a share of the remaining distance: at 0.02 s per frame t is
            // 0.1, so a gap of 100 shrinks to 90, then 81. Without the cap below, a frame longer
            // than 0.2 s would carry it past its target.
            float t = eng::time().deltaTime * 5;
            if (t > 1) t = 1;
            rt->anchoredPosition.y += (selectorYpos_ - rt->anchoredPosition.y) * t;
        }
    if (eng::input::getKeyUp("Escape")) {
        // The return skips the remaining work of this frame, so no reward is paid on a screen that
        // is being left.
        eng::scenes::load("MainMenu_New_backup");
        return;
    }
    showCash();  // cash can change under the screen (rewards, purchases)
    // Asked on every frame, because the video's reward handler only writes a key and does not call
    // the store.
    if (store::payDailyCoinReward(DailyRewardButton, FireWorksGO)) invoke("HideFireWorks", 2.5f);
    // Covers fireworks that were switched on without a timer. The isInvoking test keeps a new
    // timer from being queued on each frame while they show, and sees the one started just above.
    if (FireWorksGO && FireWorksGO->activeSelf() && !isInvoking("HideFireWorks")) invoke("HideFireWorks", 2.5f);
}

void StoreController::HideFireWorks() { flow::setActive(FireWorksGO, false); }

void StoreController::onAppPause(bool paused) {
    if (!paused) showCash();
}

// Reads the preference each time; the screen keeps no copy of the cash, so code that changes it
// only has to write TotalCash.
void StoreController::showCash() { flow::setText(totalCashText, std::to_string(read(TotalCash))); }

void StoreController::showStocks() {
    flow::setText(accountBullets, std::to_string(read(TotalBullets)));
    flow::setText(accountHealthKits, std::to_string(read(TotalHealthKits)));
}

void StoreController::clickSound() { flow::clickSound(*this, buttonClick); }

// ---- buying and equipping ------------------------------------------------------------------------

void StoreController::buyButtonPressed() {
    clickSound();
    // The selected category decides what the one buy button does. Each handler takes the item from
    // that category's entry in counters_.
    switch (selected_) {
        case Category::Weapons: BuyGun(); break;
        case Category::Armour: BuyArmour(); break;
        case Category::HealthKit: BuyHealthKit(); break;
        case Category::Bullets: BuyBullets(); break;
        case Category::Coins: BuyCoins(); break;
    }
}

// A missing object or one without an Animator is passed over, so tags are optional in the scene.
static void enableAnimator(eng::ObjectRef o, bool on) {
    if (o)
        if (auto* a = o->get<eng::Animator>()) a->setEnabled(on);
}

// An index outside the list gives 0 instead of reading past its end. It serves for prices and for
// grants, whose lists are separate from the one that sets the item count.
static int priceAt(const std::vector<int>& prices, int n) {
    return n >= 0 && n < int(prices.size()) ? prices[n] : 0;
}

// Guns and armour: bought once, then kept; a purchase equips at once.
void StoreController::buyDurable(Category c) {
    const bool gun = c == Category::Weapons;
    const int n = counters_[int(c)];
    // With an empty category the count is 0 and the counter 0 too, so nothing is bought.
    if (n >= itemCount(c)) return;
    const int price = priceAt(gun ? priceOfGunItems : priceOfArmourItems, n);
    const int cash = read(TotalCash);
    // Cash equal to the price is enough: 500 coins buy an item at 500 and leave 0. A refusal
    // returns before any key is written.
    if (cash < price) {
        notEnoughCash();
        return;
    }
    setKey(gun ? gunBought(n) : armourBought(n), True);
    if (gun) showGunPurchase();
    else showArmourPurchase();
    write(TotalCash, cash - price);
    enableAnimator(purchasedTag, true);
    showCash();
    // Equips the item just bought. It works because selected_ and the counter still point at that
    // item, so neither may change earlier in this method.
    SelectBtnClicked();
}

void StoreController::BuyGun() {
    // BuyGun is also registered by name and can be called without buyButtonPressed, so it checks
    // the category itself and does nothing on another tab. The other three catalogue handlers do
    // the same.
    if (selected_ == Category::Weapons) buyDurable(Category::Weapons);
}
void StoreController::BuyArmour() {
    if (selected_ == Category::Armour) buyDurable(Category::Armour);
}

// Health kits and bullets: each purchase adds its grant to the stock; the pack can be bought
// again once it is shown anew.
void StoreController::buyPack(Category c) {
    const bool kits = c == Category::HealthKit;
    const int n = counters_[int(c)];
    if (n >= itemCount(c)) return;
    enableAnimator(newPurchasedTag, true);
    const int price = priceAt(kits ? priceOfHealthKitItems : priceOfBulletsItems, n);
    const int cash = read(TotalCash);
    if (cash < price) {
        notEnoughCash();
        return;
    }
    // Marks the pack as just bought for the display. It is no lasting ownership:
    // forgetHealthKitPurchased and forgetBulletsPurchased set it back to False.
    setKey(kits ? healthKitBought(n) : bulletsBought(n), True);
    showPackPurchase(c);
    write(TotalCash, cash - price);
    enableAnimator(purchasedTag, true);
    showCash();
    // The grant uses the same index as the price, so both lists must keep the same order. A stock
    // of 20 and a grant of 30 are written back as 50.
    const int grant = priceAt(kits ? giveHealthKits : giveBullets, n);
    const IntKey& stock = kits ? TotalHealthKits : TotalBullets;
    write(stock, store::saturatingAdd(read(stock), grant));
    showStocks();
}

void StoreController::BuyHealthKit() {
    if (selected_ == Category::HealthKit) buyPack(Category::HealthKit);
}
void StoreController::BuyBullets() {
    if (selected_ == Category::Bullets) buyPack(Category::Bullets);
}

// Equips the shown gun or armour in two forms: a True mark on the item and its index in
// GunEquipped or ArmourEquipped. With packs or coins selected, neither index changes.
void StoreController::SelectBtnClicked() {
    clickSound();
    enableAnimator(EquippedTag, true);
    enableAnimator(newPurchasedTag, true);
    // Clearing has to come before the new mark is set. Choosing gun 3 first writes False for every
    // gun, then True for gun 3 alone; the other way round would wipe the choice.
    for (int i = 0; i < itemCount(Category::Weapons); ++i) setKey(gunEquipped(i), False);
    if (selected_ == Category::Weapons) {
        const int n = counters_[int(Category::Weapons)];
        setKey(gunEquipped(n), True);
        write(GunEquipped, n);
        flow::setActive(EquippedTag, true);
        flow::setActive(purchasedTag, false);
    }
    for (int i = 0; i < itemCount(Category::Armour); ++i) setKey(armourEquipped(i), False);
    if (selected_ == Category::Armour) {
        const int n = counters_[int(Category::Armour)];
        setKey(armourEquipped(n), True);
        write(ArmourEquipped, n);
        flow::setActive(EquippedTag, true);
        flow::setActive(purchasedTag, false);
    }
}

// Only shows the dialogue. From there cancelClicked stays on the item, and GetCoinsClicked moves
// to the coin packs without buying one.
void StoreController::notEnoughCash() {
    clickSound();
    flow::setActive(buyDialogue, true);
}

void StoreController::cancelClicked() {
    clickSound();
    flow::setActive(buyDialogue, false);
}

void StoreController::GetCoinsClicked() {
    clickSound();
    flow::setActive(buyDialogue, false);
    CoinsClicked();
}

// This and the two methods below clear the mark of the category's current item, so they must run
// before the counter moves, or another item's mark is cleared.
void StoreController::forgetHealthKitPurchased() {
    setKey(healthKitBought(counters_[int(Category::HealthKit)]), False);
}
void StoreController::forgetBulletsPurchased() {
    setKey(bulletsBought(counters_[int(Category::Bullets)]), False);
}
void StoreController::forgetCoinsPurchased() {
    setKey(coinsBought(counters_[int(Category::Coins)]), False);
}

// ---- leaving -------------------------------------------------------------------------------------

void StoreController::BackToMainMenu() {
    clickSound();
    eng::scenes::load("MainMenu_New_backup");
}

void StoreController::LevelSelectionLoad() {
    clickSound();
    // The leaving cover goes up before the load starts, so it is already on while the load is
    // pending.
    OnFader();
    load_.start("MissionSelection");
}

void StoreController::LoadSelection() { eng::scenes::load("MissionSelection"); }

// One load per screen: a second tap while a load runs would start a competing scene switch.
void StoreController::LoadLevel(std::string name) { load_.start(name); }

void StoreController::OffFader() { flow::setActive(fadeInGO, false); }
void StoreController::OnFader() { flow::setActive(fadeOutGO, true); }

// Names the offer only; nothing is paid until the video's reward handler finds this value still in
// place.
void StoreController::DailyRewardedVideo() { write(RewardedID, RewardCoins); }

ENG_COMPONENT(StoreController) {
// The registered name is the member's own spelling, so renaming a field here also changes the name
// under which the scene sets its value.
#define F(name) t.field(#name, &StoreController::name)
    F(gunsTexture); F(priceOfGunItems); F(gunsNames); F(Weapons3D_GO);
    F(Gun0SpecStars); F(Gun1SpecStars); F(Gun2SpecStars); F(Gun3SpecStars); F(Gun4SpecStars);
    F(Gun5SpecStars); F(Gun6SpecStars); F(Gun7SpecStars); F(Gun8SpecStars); F(Gun9SpecStars);
    F(GunSpecsTotal); F(starsOfDamage); F(starsOfRange); F(starsOfAccuracy); F(starsOfMaxZoom); F(starsOfReload);
    F(armourTexture); F(priceOfArmourItems); F(armourNames); F(armourDetailText); F(armourChineseDetailText);
    F(Armours3D_GO);
    F(healthKitTexture); F(priceOfHealthKitItems); F(giveHealthKits); F(healthKitNames); F(healthChineseKitNames);
    F(healthKitDetailText); F(healthChineseKitDetailText); F(HealthKits3D_GO);
    F(bulletsTexture); F(priceOfBulletsItems); F(giveBullets); F(bulletsNames); F(bulletsChineseNames);
    F(bulletsDetailText); F(bulletsChineseDetailText); F(BulletsPack3D_GO);
    F(coinsTexture); F(priceOfCoinsItems); F(coinsInPack); F(coinsNames); F(coinsChineseNames); F(coinsDetailText);
    F(coinsChineseDetailText); F(CoinsPack3D_GO);
    F(weaponsTabGO); F(armourTabGO); F(healthKitTabGO); F(bulletTabGO); F(coinsTabGO);
    F(weaponsTabGOSelected); F(armourTabGOSelected); F(healthKitTabGOSelected); F(bulletTabGOSelected);
    F(coinsTabGOSelected);
    F(gunPlaneGO); F(armourPlaneGO); F(healthKitPlaneGO); F(bulletsPlaneGO); F(coinsPlaneGO);
    F(SelectorGO); F(priceTag); F(nameText); F(detailText); F(totalCashText); F(accountBullets); F(accountHealthKits);
    F(priceImage); F(coinsTex); F(cashTex); F(buyBtn); F(lockGO);
    F(purchasedTag); F(EquippedTag); F(newPurchasedTag); F(buyDialogue);
    F(fadeInGO); F(fadeOutGO); F(BGmusic); F(buttonClick);
    F(DailyRewardButton); F(FireWorksGO);
    F(IAP_InfoBox); F(processingRequest); F(InitializeFailedGO); F(NoPlayservicesErrorGO);
    F(purchaseDoneGO); F(purchaseCancelledGO);
#undef F
// Methods are registered by spelling as well, among them the ones that invoke and cancelInvoke
// name as text.
#define M(name) t.method(#name, &StoreController::name)
    M(buyButtonPressed); M(BuyGun); M(BuyArmour); M(BuyHealthKit); M(BuyBullets); M(BuyCoins);
    M(SelectBtnClicked); M(notEnoughCash); M(cancelClicked); M(GetCoinsClicked);
    M(forgetHealthKitPurchased); M(forgetBulletsPurchased); M(forgetCoinsPurchased);
    M(WeaponsClicked); M(ArmourClicked); M(HealthKitClicked); M(BulletsClicked); M(CoinsClicked);
    M(NextGun); M(PreviousGun); M(ChangeGun); M(ChangeArmour); M(ChangeHealthKit); M(ChangeBullets); M(ChangeCoins);
    M(BackToMainMenu); M(LevelSelectionLoad); M(LoadSelection); M(LoadLevel); M(OffFader); M(OnFader);
    M(DailyRewardedVideo); M(IAP_NoInternet_TryLater); M(HideBuyInfoBox); M(HideNoPlayservicesError); M(HideFireWorks);
    M(Buy_SmallCoinsNow); M(Buy_MediumCoinsNow); M(Buy_LargeCoinsNow);
#undef M
}
