// StoreController, coin packs: bought with money through the platform's purchase service.
//
// A press opens the purchase dialog ("processing") and asks the service for the pack. The answer
// shows "done", "failed" or "cancelled" for three seconds. Coins are credited once per completed
// purchase and never for a failed or cancelled one: a completed purchase is first written to
// "PendingCoinPacks" and then credited from there, so a purchase that completes while no store is
// open is credited at the next store start, and a crash between the two loses nothing.
// Without any answer within 10 seconds the dialog says the service is unavailable and closes.
#include <sstream>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "game/flow/pref_keys.h"
#include "game/store/purchase_dialog.h"
#include "game/store/store_controller.h"
#include "game/store/store_rewards.h"

using namespace prefkeys;
using eng::platform::PurchaseResult;

namespace {

// The coin packs' product ids, named to the purchase service, which refuses any other.
const char* const kProducts[3] = {"mini_coins", "medium_coins", "large_coins"};
[[maybe_unused]] const bool kProductsNamed = eng::platform::addProducts({kProducts[0], kProducts[1], kProducts[2]});

}  // namespace

const char* store::coinPackProduct(int pack) { return pack >= 0 && pack < 3 ? kProducts[pack] : ""; }

namespace {

int packOf(const std::string& product) {
    for (int i = 0; i < 3; ++i)
        if (product == kProducts[i]) return i;
    return -1;
}

std::vector<std::string> pendingPacks() {
    std::vector<std::string> out;
    std::stringstream ss(read(PendingCoinPacks));
    std::string id;
    while (std::getline(ss, id, ','))
        if (!id.empty()) out.push_back(id);
    return out;
}

}  // namespace

void store::keepCompletedPurchase(const std::string& product) {
    std::string s = read(PendingCoinPacks);
    write(PendingCoinPacks, s.empty() ? product : s + "," + product);
    save();
}

bool StoreController::creditCompletedPurchases(const std::vector<int>& coinsInPack) {
    const std::vector<std::string> pending = pendingPacks();
    if (pending.empty()) return false;
    int cash = read(TotalCash);
    std::string kept;  // packs this store cannot price stay pending rather than vanish
    bool credited = false;
    for (const std::string& id : pending) {
        const int pack = packOf(id);
        if (pack < 0) {
            eng::log::warning("coin packs: unknown product \"" + id + "\" in the pending purchases is dropped");
            continue;
        }
        if (pack >= int(coinsInPack.size())) {
            kept += (kept.empty() ? "" : ",") + id;
            continue;
        }
        cash = store::saturatingAdd(cash, coinsInPack[pack]);
        credited = true;
        eng::log::info("coin packs: " + id + " credited, " + std::to_string(coinsInPack[pack]) + " coins");
    }
    write(TotalCash, cash);
    write(PendingCoinPacks, kept);
    save();
    return credited;
}

store::PurchaseDialog StoreController::purchaseDialog() const {
    return {IAP_InfoBox, processingRequest, InitializeFailedGO, purchaseDoneGO, purchaseCancelledGO};
}

void StoreController::BuyCoins() {
    if (eng::platform::isAndroid() && !eng::platform::isAppInstalled("com.android.vending")) {
        flow::setActive(NoPlayservicesErrorGO, true);
        return;
    }
    if (Is_INAPP_ON) {
        // A purchase is already waiting for its answer: close the dialog; the answer still counts.
        purchaseDialog().close();
        return;
    }
    const int pack = counters_[int(Category::Coins)];
    if (pack < 0 || pack >= 3) return;
    purchaseDialog().showWaiting();
    invoke("IAP_NoInternet_TryLater", 10);
    eng::Ref<StoreController> self(this);
    store::requestCoinPack(kProducts[pack], Is_INAPP_ON, [self](PurchaseResult r, const std::string& product) {
        StoreController* s = self.get();
        if (!s) {
            eng::log::info("coin packs: " + product + " answered after the store closed");
            return;
        }
        s->purchaseFinished(packOf(product), int(r));
    });
}

void StoreController::purchaseFinished(int pack, int outcome) {
    cancelInvoke("IAP_NoInternet_TryLater");
    const auto r = PurchaseResult(outcome);
    if (r == PurchaseResult::Completed) {
        creditCompletedPurchases(coinsInPack);
        showCash();
    }
    if (!IAP_InfoBox) return;
    purchaseDialog().showOutcome(r);
    cancelInvoke("HideBuyInfoBox");
    invoke("HideBuyInfoBox", 3);
    (void)pack;
}

void StoreController::IAP_NoInternet_TryLater() {
    if (!flow::isActiveSelf(IAP_InfoBox) || !Is_INAPP_ON) return;
    purchaseDialog().showTryLater();
    Is_INAPP_ON = false;
    invoke("HideBuyInfoBox", 3);
}

void StoreController::HideBuyInfoBox() { flow::setActive(IAP_InfoBox, false); }
void StoreController::HideNoPlayservicesError() { flow::setActive(NoPlayservicesErrorGO, false); }

// The list-style screen's direct buttons; on this screen the buy button buys the shown pack.
void StoreController::Buy_SmallCoinsNow() {}
void StoreController::Buy_MediumCoinsNow() {}
void StoreController::Buy_LargeCoinsNow() {}
