// The jet store "GameStore": jets, guided missiles and missiles for "TotalCash", the flown jet
// recorded in "JetSelected", coin packs shown (JetStoreController); the helicopter model chosen by
// a saved index (heliselector); the collider buttons of its not-enough-coins dialog (GObuttons_jet).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/registry.h"
#include "engine/data/assets.h"
#include "game/flow/flow_support.h"

class JetStoreController : public eng::Component {
public:
    enum Category { Jets = 0, GuidedMissiles = 1, Missiles = 2, Coins = 3 };

    bool isJetsSelected = true, isGuidedMissileSelected = false, isMissileSelected = false, isCoinsSelected = false;
    int currentJet = 0, currentGUIMissile = 0, currentMissile = 0, currentCoin = 0;
    std::vector<eng::ObjectRef> AllJetsGO, AllGuidedMissilesGO, AllMissilesGO, AllCoinsGO;
    std::vector<int> JetPrices, GuidedMissilesPrices, MissilesPrices, giveGUImissiles, giveMissiles;
    eng::ObjectRef AllJets, AllGuidedMissiles, AllMissiles, AllCoins;
    eng::ObjectRef jetsPanel, guidedMissilesPanel, missilesPanel, coinsPanel;
    eng::ObjectRef rotatorPanel, PriceTag, totalCashText, totalGuidedMissilesText, totalMissilesText;
    eng::ObjectRef BuyBtn, SelectBtn, EquippedJets, BuyButtonNormalGO, PurchasedTexture, GUIMissilesStar, MissilesStart;
    eng::ObjectRef notEnoughCOins, fakeEnoughCoinsBlocker, NextScene, nextBtnGO, loadingTex;
    eng::SoundRef buttonClickSound;

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;

    void JetsSelected();
    void GuidedMissilesSelected();
    void MissilesSelected();
    void CoinsSelected();
    void UpwardSelectionBtn();
    void DownwardSelectionBtn();
    void BuyWithCoins();
    void SelectionDone();
    void NextBtn();
    void LoadTheLevel();
    void cancelClicked();
    void GetCoinsClicked();
    /// Back to the jet main menu (also the back key).
    void BackToMenu();

    Category category() const;

private:
    void select(Category c, float angle);
    void jetButtonState();
    void priceTag();
    void showCounts();
    void click();
    void restart(eng::ObjectRef o);
    int& index();
    std::vector<eng::ObjectRef>& items();
    bool begun_ = false;
    float rotator_ = 40;
    flow::PendingLoad load_;
};

class heliselector : public eng::Component {
public:
    std::vector<eng::ObjectRef> helis;
    void onCreate() override;
};

class GObuttons_jet : public eng::Component {
public:
    void onPointerDown() override { pressed_ = true; }
    void onPointerUp() override;

private:
    bool pressed_ = false;
};
