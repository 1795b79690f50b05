/*
 * Passes billing calls on to whichever service engine::BillingService::Current() returns at that
 * moment, and turns its purchase and start-up answers into the strings that the callbacks take.
 * The object keeps no state: each callback moves into the lambda given to the engine, and an empty
 * one is skipped when the answer comes. Store page requests are only logged and answered with
 * false.
 */
#include "services/PlatformBilling.h"

#include "engine/log/Log.h"
#include "engine/platform/Billing.h"

namespace Zorvane::Store {

// Services are told apart by name alone, so one that reports the desktop's name counts as no
// store.
bool PlatformBilling::Available() { return engine::BillingService::Current().name() != engine::DesktopBilling().name(); }

std::string PlatformBilling::Name() const { return engine::BillingService::Current().name(); }

void PlatformBilling::Initialize(std::function<void(std::string)> callback) {
    engine::BillingService::Current().Initialize([callback = std::move(callback)](bool ready) {
        if (callback) callback(ready ? "success" : "the store is not ready");
    });
}

void PlatformBilling::Purchase(const std::string& productId, bool consumable, std::function<void(std::string)> callback) {
    engine::BillingService::Current().Purchase(productId, consumable,
                                               [callback = std::move(callback)](engine::PurchaseResult result) {
        if (!callback) return;
        // A failure without a reason is passed on as "fail", so the callback does not get an empty
        // text.
        if (result.success) callback("success");
        else callback(result.reason.empty() ? std::string("fail") : result.reason);
    });
}

void PlatformBilling::RestoreAllTransactions(std::function<void(ProductIds)> callback) {
    engine::BillingService::Current().RestorePurchases([callback = std::move(callback)](std::vector<std::string> ids) {
        if (callback) callback(std::move(ids));
    });
}

bool PlatformBilling::OpenStore(const std::string& storeParameter, bool reviewPage) {
    engine::Log::Info("PlatformBilling.OpenStore " + storeParameter + (reviewPage ? " (review)" : ""));
    return false;
}

bool PlatformBilling::SearchStore(const std::string& keyword) {
    engine::Log::Info("PlatformBilling.SearchStore " + keyword);
    return false;
}

}  // namespace Zorvane::Store
