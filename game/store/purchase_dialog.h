// The dialog both store screens show around a coin-pack purchase: "processing" while the purchase
// service has the request, then "done", "failed" or "cancelled"; "try later" when no answer came.
// The objects are the screens' own fields, handed over each time (handles, so a closed screen's
// dialog is simply not there).
#pragma once

#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "engine/platform/platform.h"

namespace store {

struct PurchaseDialog {
    eng::ObjectRef infoBox, processing, initializeFailed, done, cancelled;

    /// The box with its processing line, every outcome line hidden.
    void showWaiting() const;
    /// Box, processing and failure lines off (a second press while a purchase waits).
    void close() const;
    /// The box with the one line for the service's answer.
    void showOutcome(eng::platform::PurchaseResult r) const;
    /// No answer in time: the processing line gives way to the failure line.
    void showTryLater() const;
};

/// Asks the purchase service for a coin pack. `waiting` is the screen's purchase-in-progress flag:
/// set now, cleared by the answer. A completed purchase is kept ("PendingCoinPacks") before
/// `answered` runs, so it is credited even when the screen is gone by then.
void requestCoinPack(const std::string& product, bool& waiting,
                     std::function<void(eng::platform::PurchaseResult, const std::string&)> answered);

}  // namespace store
