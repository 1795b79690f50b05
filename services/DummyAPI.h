#pragma once
// The test billing method (user-level bit DUMMY_IAP, honoured only where test bits
// are allowed locally): initializes after 1 s and answers every purchase with
// "success" after 3 s of game time; a restore finds nothing.
#include "services/IBillingMethod.h"

namespace Zorvane::Store {

class DummyAPI : public IBillingMethod {
public:
    void Initialize(std::function<void(std::string)> callback) override;
    void Dispose() override {}
    void Purchase(const std::string& productId, bool consumable, std::function<void(std::string)> callback) override;
    void RestoreAllTransactions(std::function<void(ProductIds)> callback) override;
    bool OpenStore(const std::string& storeParameter, bool reviewPage) override;
    bool SearchStore(const std::string& keyword) override;
    std::string Name() const override { return "DummyAPI"; }
    // It answers from inside the game: nothing opens.
    bool IsOutsideTheGame() const override { return false; }

private:
    std::function<void(std::string)> initCallback;
    std::function<void(std::string)> purchaseCallback;
};

}  // namespace Zorvane::Store
