#pragma once
// The store's back end as a billing method: the platform's billing service of the
// engine. The desktop's service is a device without a store, so the facade takes
// this method only where another service (a test's) stands in.
#include "services/IBillingMethod.h"

namespace Zorvane::Store {

class PlatformBilling : public IBillingMethod {
public:
    void Initialize(std::function<void(std::string)> callback) override;
    void Dispose() override {}
    void Purchase(const std::string& productId, bool consumable, std::function<void(std::string)> callback) override;
    void RestoreAllTransactions(std::function<void(ProductIds)> callback) override;
    // The engine's billing service has no store page to open.
    bool OpenStore(const std::string& storeParameter, bool reviewPage) override;
    bool SearchStore(const std::string& keyword) override;
    std::string Name() const override;
    bool IsOutsideTheGame() const override { return true; }

    // The engine's billing service is a real store, not the desktop's absence of one.
    static bool Available();
};

}  // namespace Zorvane::Store
