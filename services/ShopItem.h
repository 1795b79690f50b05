#pragma once
// One entry of the shop's catalogue: how it is paid, its price and what a purchase
// grants, in order. Money items carry the store's product id; action items (paid by
// a UI action) a product id of the form "button@object.message".
#include <string>
#include <vector>

namespace Zorvane {

class InventoryItem;

enum class ItemType { Cash2Item = 0, Action2Item = 1 };
enum class PriceType { Cash = 0, Action = 1 };

struct Price {
    std::string name;
    std::string priceID;
};

class ShopItem {
public:
    enum class Category { Item = 0, Reward = 1 };

    // One wallet item and count a purchase grants; a count below 0 or at the
    // unlimited value makes the record unlimited.
    struct Package {
        std::string itemId;
        int count = 0;

        bool IsInfinite() const;
        // The wallet's record of itemId, or none.
        const InventoryItem* GetItem() const;
    };

    std::string id;
    ItemType type = ItemType::Cash2Item;
    // Sprite name shown by catalogue views.
    std::string icon;
    // False for a one-time purchase that a restore brings back.
    bool consumable = true;
    std::string name;
    std::string description;
    // False takes the item off sale.
    bool enabled = true;
    std::vector<Package> rewards;
    std::string price;
    // As the store's back end reports it; empty until set.
    std::string serverPrice;
    std::string productId;

    // The first package is unlimited; an item without packages logs an error and is not.
    bool IsInfinite() const;
    // On sale, and not a one-time item the player already owns.
    bool IsSellable() const;
    bool IsCashPrice() const { return type == ItemType::Cash2Item; }
    bool IsTangibleItem() const { return type == ItemType::Cash2Item; }
    bool IsActionPrice() const { return type == ItemType::Action2Item; }
    PriceType GetPriceType() const { return IsCashPrice() ? PriceType::Cash : PriceType::Action; }
    const std::string& GetPrice() const { return price; }
    const std::string& GetServerPrice() const { return serverPrice.empty() ? price : serverPrice; }
    void SetServerPrice(const std::string& value) { serverPrice = value; }
    const std::string& GetPriceID() const { return productId; }

    // The parts of an action item's product id; "buy" for a money item, empty (with
    // an error) for a product id of another shape.
    std::string GetBuyButtonName() const;
    std::string GetActionTarget() const;
    std::string GetActionMethod() const;
};

class ServerPrice {
public:
    // The store's price of a catalogue item when reported, else the catalogue's; empty
    // for an unknown id.
    static std::string GetItemPrice(const std::string& shopItemId);
};

}  // namespace Zorvane
