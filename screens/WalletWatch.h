#pragma once
// A screen's subscription to the wallet's item changes, from its entry to its leaving;
// a screen destroyed while shown takes the subscription with it.
#include <functional>
#include <string>

#include "services/Wallet.h"

class WalletWatch {
public:
    using Handler = std::function<void(const Zorvane::InventoryItem&, int)>;

    WalletWatch() = default;
    WalletWatch(const WalletWatch&) = delete;
    WalletWatch& operator=(const WalletWatch&) = delete;
    ~WalletWatch() { Stop(); }

    // Replaces an earlier subscription.
    void Start(Handler handler) {
        Stop();
        id = Zorvane::Wallet::itemChangedCallback.Add(std::move(handler));
    }
    void Stop() {
        if (id) Zorvane::Wallet::itemChangedCallback.Remove(id);
        id = 0;
    }
    bool IsWatching() const { return id != 0; }

    // What the wallet holds of an item; none while no wallet is loaded.
    static int Held(const std::string& itemId) {
        return Zorvane::Wallet::IsValid() ? Zorvane::Wallet::GetItemCount(itemId) : 0;
    }

private:
    int id = 0;
};
