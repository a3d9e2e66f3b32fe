/*
 * Runs the remove-ads purchase from its dialog to the saved state. Activation leads through
 * onEnable to BuyProductID, which shows the processing text and passes a callback to the purchase
 * service. The callback saves a completed purchase; finished then shows the outcome, schedules the
 * dialog's closing and deactivates the owner so that it can be activated again.
 */
#include "game/flow/inapp.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "game/flow/flow_support.h"
#include "game/flow/pref_keys.h"

using namespace prefkeys;
using eng::platform::PurchaseResult;

namespace {
// Nothing reads the bool; it gives addProducts a place to run during static initialization.
[[maybe_unused]] const bool kRemoveAdsNamed = eng::platform::addProducts({INAPP::RemoveAds});
}

bool INAPP::adsRemoved() { return read(AdsFree) == True; }

void INAPP::onEnable() {
    if (adsRemoved()) {  // bought already (another copy of the menu, or a restore): nothing to sell
        flow::setActive(RemoveAdsButtonGO, false);
        object().setActive(false);
        return;
    }
    BuyProductID(RemoveAds);
}

// Checks first, so buying and restoring can both call it and an initialized service is left alone.
void INAPP::InitializePurchasing() {
    auto& service = eng::platform::purchases();
    if (!service.isInitialized()) service.initialize();
}

bool INAPP::IsInitialized() const { return true; }

void INAPP::BuyProductID(const std::string& productId) {
    if (waiting_) return;  // one request at a time; the first one's answer closes the dialog
    waiting_ = true;
    // A close still scheduled by an earlier answer would hide the dialog in the middle of this
    // request.
    cancelInvoke("TurnOffDialogueBox");
    flow::setActive(IAP_InfoBox, true);
    flow::setActive(ProcessingTextGO, true);
    flow::setActive(InitializeFailedGO, false);
    flow::setActive(PurchaseDoneGO, false);
    InitializePurchasing();
    eng::Ref<INAPP> self(this);
    // The product id is captured by value because onEnable passes a temporary string that is gone
    // when a late answer arrives; self gives null once the component is gone.
    eng::platform::purchases().buy(productId, [self, productId](PurchaseResult r, const std::string&) {
        // Written before anything else, so the purchase counts even if the menu is gone by now.
        if (r == PurchaseResult::Completed && productId == RemoveAds) {
            write(AdsFree, std::string(True));
            save();
            eng::log::info("purchases: ads removed");
        }
        if (INAPP* me = self.get()) me->finished(int(r));
    });
}

void INAPP::finished(int outcome) {
    // Opens the way for another request after any outcome; until here BuyProductID returns at
    // once.
    waiting_ = false;
    if (PurchaseResult(outcome) == PurchaseResult::Completed) {
        flow::setActive(ProcessingTextGO, false);
        flow::setActive(PurchaseDoneGO, true);
        flow::setActive(RemoveAdsButtonGO, false);
        invoke("TurnOffDialogueBox", 3);
        object().setActive(false);
    } else {
        ShowInitializationError();
    }
}

void INAPP::RestorePurchases() {
    InitializePurchasing();
    eng::platform::purchases().restore();
}

void INAPP::ShowInitializationError() {
    flow::setActive(ProcessingTextGO, false);
    flow::setActive(InitializeFailedGO, true);
    invoke("TurnOffDialogueBox", 3);
    object().setActive(false);
}

void INAPP::TurnOffDialogueBox() { flow::setActive(IAP_InfoBox, false); }

ENG_COMPONENT(INAPP) {
    t.field("IAP_InfoBox", &INAPP::IAP_InfoBox);
    t.field("ProcessingTextGO", &INAPP::ProcessingTextGO);
    t.field("InitializeFailedGO", &INAPP::InitializeFailedGO);
    t.field("PurchaseDoneGO", &INAPP::PurchaseDoneGO);
    t.field("RemoveAdsButtonGO", &INAPP::RemoveAdsButtonGO);
    t.method("InitializePurchasing", &INAPP::InitializePurchasing);
    t.method("RestorePurchases", &INAPP::RestorePurchases);
    t.method("ShowInitializationError", &INAPP::ShowInitializationError);
    t.method("TurnOffDialogueBox", &INAPP::TurnOffDialogueBox);
}
