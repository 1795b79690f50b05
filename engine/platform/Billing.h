#pragma once
// In-app purchases. Every answer comes on a later frame, never inside the call.
// The desktop has no store: it knows no products and every purchase fails.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Product {
    std::string id;
    std::string title;
    std::string price;  // as the store shows it ("$0.99")
    bool consumable = true;
};

struct PurchaseResult {
    std::string productId;
    bool success = false;
    std::string reason;   // why it failed (empty on success)
    std::string receipt;  // the store's proof of the purchase
};

class BillingService {
public:
    virtual ~BillingService() = default;
    virtual std::string name() const = 0;
    // Connects to the store; true when purchases can be made.
    virtual void Initialize(std::function<void(bool)> done) = 0;
    // The products the store sells among ids.
    virtual void QueryProducts(const std::vector<std::string>& ids, std::function<void(std::vector<Product>)> done) = 0;
    virtual void Purchase(const std::string& productId, bool consumable, std::function<void(PurchaseResult)> done) = 0;
    // The non-consumable products bought before.
    virtual void RestorePurchases(std::function<void(std::vector<std::string>)> done) = 0;

    static BillingService& Current();
    // Null goes back to the desktop implementation.
    static void SetCurrent(std::unique_ptr<BillingService> service);
};

class DesktopBilling : public BillingService {
public:
    static constexpr const char* kUnavailable = "Billing is not available on this device";
    std::string name() const override { return "desktop"; }
    void Initialize(std::function<void(bool)> done) override;
    void QueryProducts(const std::vector<std::string>& ids, std::function<void(std::vector<Product>)> done) override;
    void Purchase(const std::string& productId, bool consumable, std::function<void(PurchaseResult)> done) override;
    void RestorePurchases(std::function<void(std::vector<std::string>)> done) override;
};

}  // namespace engine
