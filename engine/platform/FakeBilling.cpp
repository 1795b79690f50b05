/*
 * An in-memory store whose state changes during the call itself, while answers go out later
 * through FrameCallbacks with values copied at the time of asking. Purchases feed the owned list
 * that RestorePurchases reports.
 */
#include "engine/platform/FakeBilling.h"

#include <algorithm>

#include "engine/platform/FrameCallbacks.h"

namespace engine {

void FakeBilling::Initialize(std::function<void(bool)> done) {
    if (done) FrameCallbacks::Post([done, ok = available] { done(ok); });
}

void FakeBilling::QueryProducts(const std::vector<std::string>& ids, std::function<void(std::vector<Product>)> done) {
    std::vector<Product> found;
    for (const auto& p : products)
        if (std::find(ids.begin(), ids.end(), p.id) != ids.end()) found.push_back(p);
    if (done) FrameCallbacks::Post([done, found] { done(found); });
}

void FakeBilling::ScriptPurchase(bool success, std::string reason, int afterFrames) {
    scripts.push_back({success, std::move(reason), afterFrames});
}

void FakeBilling::Purchase(const std::string& productId, bool consumable, std::function<void(PurchaseResult)> done) {
    requested.push_back(productId);
    bool known = std::any_of(products.begin(), products.end(), [&](const Product& p) { return p.id == productId; });
    // Without a script, an unknown product gives its own reason even when the store is unavailable
    // too.
    Script script{known && available, known ? (available ? "" : "The store is not available") : "Unknown product " + productId, 1};
    // A script replaces the default outright: success can be scripted for an unknown product or an
    // unavailable store.
    if (!scripts.empty()) {
        script = scripts.front();
        scripts.pop_front();
    }
    // Ownership is recorded before any answer, so a kNever purchase can still be restored later.
    // Consumables are left out, and a repeat purchase adds no duplicate.
    if (script.success && !consumable && std::find(owned.begin(), owned.end(), productId) == owned.end())
        owned.push_back(productId);
    if (!done || script.frames == kNever) return;
    // The receipt counter moves only for successes that will be answered: the first gets
    // "fake-receipt-1".
    PurchaseResult result{productId, script.success, script.success ? "" : script.reason,
                          script.success ? "fake-receipt-" + std::to_string(++receipts) : ""};
    FrameCallbacks::Post([done, result] { done(result); }, std::max(script.frames, 1));
}

void FakeBilling::RestorePurchases(std::function<void(std::vector<std::string>)> done) {
    if (done) FrameCallbacks::Post([done, list = owned] { done(list); });
}

}  // namespace engine
