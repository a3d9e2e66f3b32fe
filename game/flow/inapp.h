// INAPP: the game's adapter to the platform's purchase service for the one purchase that is not a
// coin pack, removing the ads. Its object is the purchase dialog's owner: the main menu activates
// it when the player confirms, and each activation asks the service for the product once.
//
// A completed purchase writes "AdsFree" = "True" and saves the store at once, so a crash right
// after paying keeps it; from then on no interstitial or banner placement is requested (rewarded
// videos stay: the player asks for those). A failed or cancelled purchase changes nothing.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class INAPP : public eng::Component {
public:
    // The products, as the purchase service knows them.
    static constexpr const char* SmallCoins = "mini_coins";
    static constexpr const char* MediumCoins = "medium_coins";
    static constexpr const char* LargeCoins = "large_coins";
    static constexpr const char* RemoveAds = "remove_ads";

    eng::ObjectRef IAP_InfoBox;         // the dialog
    eng::ObjectRef ProcessingTextGO;    // its content while the service answers
    eng::ObjectRef InitializeFailedGO;  // its content when the purchase did not go through
    eng::ObjectRef PurchaseDoneGO;      // its content once the ads are gone
    /// Objects shown only while the ads are on (the remove-ads button): hidden once bought.
    eng::ObjectRef RemoveAdsButtonGO;

    void onEnable() override;
    void InitializePurchasing();
    bool IsInitialized() const;
    void BuyProductID(const std::string& productId);
    void RestorePurchases();
    void ShowInitializationError();
    void TurnOffDialogueBox();

    /// Whether the player has bought the ads away.
    static bool adsRemoved();

private:
    void finished(int outcome);
    bool waiting_ = false;
};
