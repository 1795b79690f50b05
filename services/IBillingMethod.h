#pragma once
// One way of taking payment behind the billing facade: the store's back end, or the
// test method DummyAPI. Answers come later, through the callbacks.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Zorvane::Store {

using ProductIds = std::optional<std::vector<std::string>>;

class IBillingMethod {
public:
    virtual ~IBillingMethod() = default;
    // "success" when the back end is ready.
    virtual void Initialize(std::function<void(std::string)> callback) = 0;
    virtual void Dispose() = 0;
    // "success", or a text naming the failure.
    virtual void Purchase(const std::string& productId, bool consumable, std::function<void(std::string)> callback) = 0;
    // The product ids the player owns; none when the back end could not tell.
    virtual void RestoreAllTransactions(std::function<void(ProductIds)> callback) = 0;
    // Open the app's store page or a store search; true when a page outside the game opened.
    virtual bool OpenStore(const std::string& storeParameter, bool reviewPage) = 0;
    virtual bool SearchStore(const std::string& keyword) = 0;
    virtual std::string Name() const = 0;
    // Its purchases and restores take the player to the store's own screens, outside the game.
    virtual bool IsOutsideTheGame() const = 0;
};

}  // namespace Zorvane::Store
