/*
 * Switches the purchase dialog's objects for each stage of a coin-pack request and sends that
 * request to the purchase service. The dialog keeps no state beyond its handles, so each method
 * sets the lines it is concerned with and leaves the rest.
 */
#include "game/store/purchase_dialog.h"

#include "game/flow/flow_support.h"
#include "game/store/store_rewards.h"

using eng::platform::PurchaseResult;

namespace store {

void PurchaseDialog::showWaiting() const {
    flow::setActive(infoBox, true);
    flow::setActive(processing, true);
    flow::setActive(initializeFailed, false);
    flow::setActive(done, false);
    flow::setActive(cancelled, false);
}

void PurchaseDialog::close() const {
    flow::setActive(infoBox, false);
    flow::setActive(processing, false);
    flow::setActive(initializeFailed, false);
}

// Each line is set from a comparison with `r`, so one outcome line at most stays lit and earlier
// ones go off.
void PurchaseDialog::showOutcome(PurchaseResult r) const {
    flow::setActive(infoBox, true);
    flow::setActive(processing, false);
    flow::setActive(done, r == PurchaseResult::Completed);
    flow::setActive(initializeFailed, r == PurchaseResult::Failed);
    flow::setActive(cancelled, r == PurchaseResult::Cancelled);
}

void PurchaseDialog::showTryLater() const {
    flow::setActive(processing, false);
    flow::setActive(initializeFailed, true);
}

void requestCoinPack(const std::string& product, bool& waiting,
                     std::function<void(PurchaseResult, const std::string&)> answered) {
    // Set before buy, so an answer given inside that call still leaves the flag false. The lambda
    // keeps a reference to it, so the flag must outlive the request.
    waiting = true;
    auto& service = eng::platform::purchases();
    if (!service.isInitialized()) service.initialize();
    service.buy(product, [&waiting, answered = std::move(answered)](PurchaseResult r, const std::string& bought) {
        waiting = false;
        if (r == PurchaseResult::Completed) keepCompletedPurchase(bought);
        answered(r, bought);
    });
}

}  // namespace store
