/*
 * Gives every store request on the desktop a negative answer: Initialize reports false, the
 * product and restore lists are empty, and a purchase carries kUnavailable as its reason. Answers
 * go through FrameCallbacks, and an empty callback is accepted and skipped.
 */
#include "engine/platform/Billing.h"

#include "engine/log/Log.h"
#include "engine/platform/FrameCallbacks.h"
#include "engine/platform/ServiceSlot.h"

namespace engine {

using BillingSlot = ServiceSlot<BillingService, DesktopBilling>;

BillingService& BillingService::Current() { return BillingSlot::Current(); }

void BillingService::SetCurrent(std::unique_ptr<BillingService> service) { BillingSlot::Set(std::move(service)); }

void DesktopBilling::Initialize(std::function<void(bool)> done) {
    if (done) FrameCallbacks::Post([done] { done(false); });
}

void DesktopBilling::QueryProducts(const std::vector<std::string>&, std::function<void(std::vector<Product>)> done) {
    if (done) FrameCallbacks::Post([done] { done({}); });
}

void DesktopBilling::Purchase(const std::string& productId, bool, std::function<void(PurchaseResult)> done) {
    Log::Info("Billing: no store on this device; the purchase of " + productId + " fails");
    // productId is captured by value, since the caller's string may be gone when the posted
    // function runs.
    if (done) FrameCallbacks::Post([done, productId] { done(PurchaseResult{productId, false, kUnavailable, ""}); });
}

void DesktopBilling::RestorePurchases(std::function<void(std::vector<std::string>)> done) {
    if (done) FrameCallbacks::Post([done] { done({}); });
}

}  // namespace engine
