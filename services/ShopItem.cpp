/*
 * Decides whether a catalogue entry can be sold and takes an action item's product id apart. The
 * sale and unlimited checks look at the first package only and reach the player's records through
 * Wallet. The three action getters share Split and report a malformed id through one error helper.
 * ServerPrice looks an entry up by id in the Coffery catalogue.
 */
#include "services/ShopItem.h"

#include "engine/log/Log.h"
#include "services/Context.h"
#include "services/CofferyContext.h"
#include "services/InventoryItem.h"
#include "services/Wallet.h"

namespace Zorvane {

namespace {

// Gives at least one part: text without the separator comes back whole, and empty parts are kept,
// so "a@" gives "a" and "".
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = text.find(at); i != std::string::npos; i = text.find(at, start)) {
        parts.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

void MalformedPriceID(const std::string& id) {
    engine::Log::Error("Action ShopItem \"" + id +
                       "\" PriceID is mal formrmed \n Valid Format[ButtonName@ObjectName.MessageName]");
}

}  // namespace

bool ShopItem::Package::IsInfinite() const { return InventoryItem::IsInfiniteCount(count); }

// Asks IsValid first, since Wallet::Get logs an error when no loaded wallet is there.
const InventoryItem* ShopItem::Package::GetItem() const { return Wallet::IsValid() ? Wallet::Get(itemId) : nullptr; }

bool ShopItem::IsInfinite() const {
    if (rewards.empty()) {
        engine::Log::Error("ShopItem \"" + id + "\" rewards is not set");
        return false;
    }
    return rewards.front().IsInfinite();
}

bool ShopItem::IsSellable() const {
    if (!enabled) return false;
    if (rewards.empty()) return true;
    const InventoryItem* record = rewards.front().GetItem();
    // No loaded wallet, or no record yet, counts as not owned.
    if (!record) return true;
    if (record->IsInfinite()) return false;
    // A one-time item sells only while its count is 0.
    return record->consumable || record->count == 0;
}

// Action items: "button@object.message".
std::string ShopItem::GetBuyButtonName() const {
    if (!IsActionPrice()) return "buy";
    const auto parts = Split(productId, '@');
    if (parts.size() == 2) return parts[0];
    MalformedPriceID(id);
    return "";
}

std::string ShopItem::GetActionTarget() const {
    if (!IsActionPrice()) return "buy";
    const auto parts = Split(productId, '@');
    if (parts.size() == 2) {
        const auto target = Split(parts[1], '.');
        if (target.size() == 2) return target[0];
    }
    MalformedPriceID(id);
    return "";
}

std::string ShopItem::GetActionMethod() const {
    if (!IsActionPrice()) return "buy";
    const auto parts = Split(productId, '.');
    if (parts.size() == 2) return parts[1];
    MalformedPriceID(id);
    return "";
}

std::string ServerPrice::GetItemPrice(const std::string& shopItemId) {
    const CofferyContext* catalogue = Context::Coffery.get();
    const ShopItem* item = catalogue ? catalogue->GetShopItemByID(shopItemId) : nullptr;
    return item ? item->GetServerPrice() : std::string();
}

}  // namespace Zorvane
