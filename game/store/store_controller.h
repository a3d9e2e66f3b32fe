// The store screen "Store": a carousel over the five catalogue categories (guns, armour, health
// kits, bullet packs, coin packs). One item shows large (its card, its turning 3D model, name,
// price, detail text or the gun's rating stars) with next and previous buttons, five
// category buttons with a sliding selector, and state tags: for sale, owned (the select
// control), equipped, just bought. It is also the hub: back to the main menu, on to mission
// selection or the operations screen, the daily reward and the free-coins video.
//
// The catalogue itself (prices, names in both languages, details, grants, stars, pictures and
// models) is set in the scene; the code sets none of it. Purchases are kept in the preference
// store: "GunNBought" / "ArmourNBought" ("True"), "GunEquipped" / "ArmourEquipped" (indices; 10 is no
// armour), "TotalCash", "TotalBullets", "TotalHealthKits", and the just-bought marks of the packs.
//
// Coin packs are paid with money through the platform's purchase service (store_coin_packs.cpp).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/data/assets.h"
#include "game/flow/flow_support.h"
#include "game/store/purchase_dialog.h"

class StoreController : public eng::Component {
public:
    enum class Category { Weapons, Armour, HealthKit, Bullets, Coins };

    // ---- catalogue: weapons ----
    std::vector<eng::TextureRef> gunsTexture;  // its length is the number of guns
    std::vector<int> priceOfGunItems;
    std::vector<std::string> gunsNames;
    std::vector<eng::ObjectRef> Weapons3D_GO;
    std::vector<int> Gun0SpecStars, Gun1SpecStars, Gun2SpecStars, Gun3SpecStars, Gun4SpecStars;
    std::vector<int> Gun5SpecStars, Gun6SpecStars, Gun7SpecStars, Gun8SpecStars, Gun9SpecStars;
    std::vector<eng::ObjectRef> GunSpecsTotal;  // the five rating rows (damage, range, accuracy, zoom, reload)
    std::vector<eng::ObjectRef> starsOfDamage, starsOfRange, starsOfAccuracy, starsOfMaxZoom, starsOfReload;
    // ---- catalogue: armour ----
    std::vector<eng::TextureRef> armourTexture;
    std::vector<int> priceOfArmourItems;
    std::vector<std::string> armourNames, armourDetailText, armourChineseDetailText;
    std::vector<eng::ObjectRef> Armours3D_GO;
    // ---- catalogue: health kits ----
    std::vector<eng::TextureRef> healthKitTexture;
    std::vector<int> priceOfHealthKitItems, giveHealthKits;
    std::vector<std::string> healthKitNames, healthChineseKitNames, healthKitDetailText, healthChineseKitDetailText;
    std::vector<eng::ObjectRef> HealthKits3D_GO;
    // ---- catalogue: bullets ----
    std::vector<eng::TextureRef> bulletsTexture;
    std::vector<int> priceOfBulletsItems, giveBullets;
    std::vector<std::string> bulletsNames, bulletsChineseNames, bulletsDetailText, bulletsChineseDetailText;
    std::vector<eng::ObjectRef> BulletsPack3D_GO;
    // ---- catalogue: coin packs (money prices) ----
    std::vector<eng::TextureRef> coinsTexture;
    std::vector<float> priceOfCoinsItems;
    std::vector<int> coinsInPack;  // coins each pack adds once its purchase completes
    std::vector<std::string> coinsNames, coinsChineseNames, coinsDetailText, coinsChineseDetailText;
    std::vector<eng::ObjectRef> CoinsPack3D_GO;

    // ---- screen ----
    eng::ObjectRef weaponsTabGO, armourTabGO, healthKitTabGO, bulletTabGO, coinsTabGO;
    eng::ObjectRef weaponsTabGOSelected, armourTabGOSelected, healthKitTabGOSelected, bulletTabGOSelected,
        coinsTabGOSelected;
    eng::ObjectRef gunPlaneGO, armourPlaneGO, healthKitPlaneGO, bulletsPlaneGO, coinsPlaneGO;
    eng::ObjectRef SelectorGO;
    eng::ObjectRef priceTag, nameText, detailText, totalCashText, accountBullets, accountHealthKits;
    eng::ObjectRef priceImage, coinsTex, cashTex, buyBtn, lockGO;
    eng::ObjectRef purchasedTag, EquippedTag, newPurchasedTag, buyDialogue;
    eng::ObjectRef fadeInGO, fadeOutGO;  // covers shown as the scene opens and before leaving
    eng::ObjectRef BGmusic;
    eng::SoundRef buttonClick;
    // ---- rewards ----
    eng::ObjectRef DailyRewardButton, FireWorksGO;
    // ---- coin-pack purchase dialogs ----
    eng::ObjectRef IAP_InfoBox, processingRequest, InitializeFailedGO, NoPlayservicesErrorGO;
    eng::ObjectRef purchaseDoneGO, purchaseCancelledGO;

    /// A purchase dialog is waiting for the purchase service (for the whole run).
    static bool Is_INAPP_ON;
    store::PurchaseDialog purchaseDialog() const;

    // ---- hooks ----
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onAppPause(bool paused) override;

    // ---- buying and equipping ----
    void buyButtonPressed();
    void BuyGun();
    void BuyArmour();
    void BuyHealthKit();
    void BuyBullets();
    void BuyCoins();
    void SelectBtnClicked();
    void notEnoughCash();
    void cancelClicked();
    void GetCoinsClicked();
    void hidePurchaseTags();
    void forgetHealthKitPurchased();
    void forgetBulletsPurchased();
    void forgetCoinsPurchased();
    // ---- categories and item moves ----
    void WeaponsClicked();
    void ArmourClicked();
    void HealthKitClicked();
    void BulletsClicked();
    void CoinsClicked();
    void NextGun();
    void PreviousGun();
    void ChangeGun();
    void ChangeArmour();
    void ChangeHealthKit();
    void ChangeBullets();
    void ChangeCoins();
    // ---- leaving ----
    void BackToMainMenu();
    void LevelSelectionLoad();
    void LoadSelection();
    void LoadLevel(std::string name);
    void OffFader();
    void OnFader();
    // ---- rewards and coin packs ----
    void DailyRewardedVideo();
    void IAP_NoInternet_TryLater();
    void HideBuyInfoBox();
    void HideNoPlayservicesError();
    void HideFireWorks();
    void Buy_SmallCoinsNow();
    void Buy_MediumCoinsNow();
    void Buy_LargeCoinsNow();

    // ---- read by tests and the list-style screen ----
    Category selected() const { return selected_; }
    int itemIndex(Category c) const { return counters_[int(c)]; }
    int itemCount(Category c) const;
    bool loadPending() const { return load_.pending(); }
    /// Coins of every completed coin-pack purchase not yet credited; true when it credited any.
    static bool creditCompletedPurchases(const std::vector<int>& coinsInPack);

private:
    void clickSound();
    void showCash();
    void showStocks();
    void selectCategory(Category c);
    void playMoveAnimation();
    void showGunPurchase();
    void showGunEquipped();
    void showArmourPurchase();
    void showArmourEquipped();
    void showPackPurchase(Category c);
    bool chinese() const;
    bool english() const;
    const std::vector<int>* gunSpecStars(int gun) const;
    eng::ObjectRef plane(Category c) const;
    void buyDurable(Category c);
    void buyPack(Category c);
    void purchaseFinished(int pack, int outcome);

    Category selected_ = Category::Weapons;
    int counters_[5] = {0, 0, 0, 0, 0};
    float selectorYpos_ = 217.6f;
    flow::PendingLoad load_;
};
