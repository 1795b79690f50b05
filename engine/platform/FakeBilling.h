#pragma once
// A store for tests: products and owned items are set by the test, purchases answer
// as scripted (by default: a known product succeeds, an unknown one fails), after
// the frames asked for, or never.
#include <deque>

#include "engine/platform/Billing.h"

namespace engine {

class FakeBilling : public BillingService {
public:
    static constexpr int kNever = -1;

    std::string name() const override { return "fake"; }
    void Initialize(std::function<void(bool)> done) override;
    void QueryProducts(const std::vector<std::string>& ids, std::function<void(std::vector<Product>)> done) override;
    void Purchase(const std::string& productId, bool consumable, std::function<void(PurchaseResult)> done) override;
    void RestorePurchases(std::function<void(std::vector<std::string>)> done) override;

    void SetAvailable(bool value) { available = value; }
    void AddProduct(Product product) { products.push_back(std::move(product)); }
    void SetOwned(std::vector<std::string> ids) { owned = std::move(ids); }
    // The answer to the next purchase (queued in order): afterFrames frames later, or
    // kNever.
    void ScriptPurchase(bool success, std::string reason = "", int afterFrames = 1);

    const std::vector<std::string>& purchaseRequests() const { return requested; }

private:
    struct Script {
        bool success;
        std::string reason;
        int frames;
    };
    bool available = true;
    std::vector<Product> products;
    std::vector<std::string> owned;
    std::deque<Script> scripts;
    std::vector<std::string> requested;
    int receipts = 0;
};

}  // namespace engine
