// StoreController_Qorv: the list-style store. The same catalogue and saved keys as the carousel
// (StoreController), shown as rows, each with its own price label and buy button; owned and
// equipped rows are labelled in Chinese ("已装备" owned or equipped, "选择" can be selected). A
// purchase eases the changed totals on a counter panel, coin packs go to the purchase service,
// and the screen shows the mission progress (cleared levels out of 20) and a loading gauge.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/data/assets.h"
#include "game/flow/flow_support.h"
#include "game/store/purchase_dialog.h"

class StoreController_Qorv : public eng::Component {
public:
    // ---- rows, per category ----
    std::vector<eng::ObjectRef> bgWeapon, priceTagweapons, priceTagweapons2;
    std::vector<int> priceOfGunItems;
    std::vector<eng::ObjectRef> bgArmour, priceTagArmours, priceTagArmours2;
    std::vector<int> priceOfArmourItems;
    std::vector<eng::ObjectRef> bgHealth, priceTagHealth, priceTagHealth2;
    std::vector<int> priceOfHealthKitItems, giveHealthKits;
    std::vector<eng::ObjectRef> bgBullet, priceTagBullet;
    std::vector<int> priceOfBulletsItems, giveBullets;
    std::vector<eng::ObjectRef> bgCoins, priceTagCoins;
    std::vector<float> priceOfCoinsItems;
    std::vector<int> coinsInPack;
    // ---- sprites and category buttons ----
    eng::TextureRef buySprite, equipSprite, Buttons_BG, Buttons_BG_Selected;
    eng::ObjectRef Weapon_Btn_BG, Armour_Btn_BG, Healthkit_Btn_BG, Bullets_Btn_BG, Coins_Btn_BG;
    eng::ObjectRef GunsDetailGO, armourTabGO, healthKitTabGO, bulletTabGO, coinsTabGO;
    eng::ObjectRef gunScrollRect, coinsScrollRect;
    // ---- totals and their counters ----
    eng::ObjectRef totalCashText, accountHealthKits, accountBullets;
    eng::ObjectRef BG_Flasher, cashFlasher, cashFlusher, healthkitFlasher, healthFlusher, bulletsFlasher, bulletsFlusher;
    static float lerp1, lerp, duration1, duration;
    static bool cashCounterBool, healthCounterBool, bulletsCounterBool;
    // ---- progress, loading and dialogs ----
    eng::ObjectRef LevelNumBar, LevelNumTxt, LoadingPercentage, LoadingFiller;
    eng::ObjectRef RewardedVideoProcessingReqstDlg, NoInternetMsgGO, NoPlayservicesErrorGO;
    eng::ObjectRef IAP_InfoBox, processingRequest, InitializeFailedGO, purchaseDoneGO, purchaseCancelledGO;
    eng::ObjectRef buyDialogue, fadeInGO, fadeOutGO, BGmusic;
    eng::SoundRef buttonClick;

    static bool Is_INAPP_ON;
    store::PurchaseDialog purchaseDialog() const;
    static eng::Ref<StoreController_Qorv> STatic;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    void WeaponsClicked();
    void ArmourClicked();
    void HealthKitClicked();
    void BulletsClicked();
    void CoinsClicked();
    void BuyGun(int val);
    void BuyArmour(int val);
    void BuyHealthKit(int val);
    void BuyBullets(int val);
    void BuyCoins(int val);
    void Buy_SmallCoinsNow() { BuyCoins(0); }
    void Buy_MediumCoinsNow() { BuyCoins(1); }
    void Buy_LargeCoinsNow() { BuyCoins(2); }
    void NextSceneClicked();
    void BackSceneClicked();
    void LoadLevel(std::string name);
    void GetCoinsClicked();
    void cancelClicked();
    void EnableRV_ProcessingDlg();
    void DisableRV_ProcessingDlg();
    void NoInternetMsgDlg();
    void IAP_NoInternet_TryLater();
    void HideBuyInfoBox();
    void HideFader();
    void StartMissionSelectionLoad();

    int shownCash() const { return score_; }

private:
    void clickSound();
    void showTotals();
    void selectCategory(int c);
    void showDurableRows(bool guns);
    void showKitRows();
    void showBulletRows();
    void showCoinRows();
    void equip(bool guns, int val);
    void buyDurable(bool guns, int val);
    void animateCash(int from, int to);
    void animateStock(bool kits, int from, int to);
    void runCounters();
    void purchaseFinished(int outcome);

    int currentGun_ = 0, currentArmour_ = 0, currentKit_ = 0, currentBullets_ = 0, currentCoins_ = 0;
    int score_ = 0, scoretemp_ = 0, health_ = 0, healthtemp_ = 0, bullets_ = 0, bulletstemp_ = 0;
    bool nextRequested_ = false;
    flow::PendingLoad load_;
};

/// Hides the counter panel it sits on a while after it is shown, and ends the counters' easing.
class CounterPanelHider : public eng::Component {
public:
    float delay = 3;
    void onEnable() override;
    void Hide();
};
