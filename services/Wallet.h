#pragma once
// The player's inventory of record: coins, the ad-removal item and the boosters,
// one record each. The static facade Wallet forwards to the one current
// WalletInstance, which keeps the records in the preference store under
// "wallet_inventory" as a JSON array of id and count pairs:
//
//   ["coin", 250, "bomb", 2]
//
// Every change of a count raises Wallet::itemChangedCallback and is reported to the
// event log. A loaded wallet writes itself to the store after every change, so no
// grant or spend is lost when its caller forgets to save. Counts never overflow:
// grants stop one short of the unlimited value, and spends and grants of zero or
// less are refused. Main thread only.
#include "engine/core/Event.h"
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/InventoryItem.h"
#include "services/ShopItem.h"

namespace Zorvane {

template <typename... Args>
using WalletEvent = engine::Event<Args...>;

// Records live in a deque so that a reference handed to a subscriber stays valid
// while other records are added.
using Inventory = std::deque<InventoryItem>;

class WalletInstance {
public:
    // Starts with a record for every consumable template of the catalogue.
    explicit WalletInstance(std::shared_ptr<const InventoryCatalogue> catalogue);

    // Reads the stored records; always ends loaded and raises loadingDoneCallback.
    bool Load();
    bool loaded() const { return isLoaded; }

    // Adds count (above 0) of an item, creating its record from the catalogue.
    // alongside runs just before the grant is committed: what it writes to the store
    // goes into the grant's own commit, so the store keeps both or neither.
    void Gain(const std::string& id, int count, const std::string& where = "",
              const std::function<void()>& alongside = {});
    // Every reward package of a shop item; a package count below 0 or at the
    // unlimited value makes the record unlimited.
    void Gain(const ShopItem& shopItem, const std::string& where);
    // Spends count (above 0); false for an unknown id, an empty record or a
    // refused count. A spend larger than the holding empties it and succeeds.
    bool Use(const std::string& id, int count, const std::string& where = "");
    // Takes back what a shop item granted.
    void Refund(const ShopItem& shopItem);

    const InventoryItem* Get(const std::string& id);
    int GetItemCount(const std::string& id);
    bool Save();
    const Inventory& inventory();
    // Some non-consumable record holds a count above 0.
    bool hasNonConsumable() const;
    // Moves the older coin balance ("wallet_balance") into an empty record once.
    void MigrationFromBalanceToInventory(const std::string& id);

    // The stored form of records, in order.
    static std::string Encode(const Inventory& records);

private:
    void WarnIfUnloaded() const;
    InventoryItem* Find(const std::string& id);
    InventoryItem& FindOrCreate(const std::string& id);
    void Changed(const InventoryItem& item, int delta);
    void Commit();

    std::shared_ptr<const InventoryCatalogue> catalogue;
    Inventory items;
    bool isLoaded = false;
};

class Wallet {
public:
    static constexpr const char* kInventoryKey = "wallet_inventory";
    static constexpr const char* kBalanceKey = "wallet_balance";

    // (the changed record, the signed change of its count)
    static inline WalletEvent<const InventoryItem&, int> itemChangedCallback;
    static inline WalletEvent<> loadingDoneCallback;

    static WalletInstance* current() { return currentInstance.get(); }
    // Saves the previous current instance first when it is loaded.
    static void current(std::unique_ptr<WalletInstance> instance);

    static void Gain(const std::string& id, int count, const std::string& where = "",
                     const std::function<void()>& alongside = {});
    static void Gain(const ShopItem& shopItem, const std::string& where);
    static bool Use(const std::string& id, int count, const std::string& where = "");
    static void Refund(const ShopItem& shopItem);
    static const InventoryItem* Get(const std::string& id);
    static int GetItemCount(const std::string& id);
    static bool Save();
    static bool IsValid();
    static const Inventory& inventory();
    static bool hasNonConsumable();
    static void MigrationFromBalanceToInventory(const std::string& id);

private:
    static WalletInstance* Current();
    static inline std::unique_ptr<WalletInstance> currentInstance;
};

}  // namespace Zorvane
