#include "services/CofferyContext.h"

#include "engine/core/ValueCodec.h"
#include "framework/Platform.h"
#include "services/Coffery.h"
#include "services/Context.h"
#include "services/Wallet.h"

namespace {

const engine::Value* Member(const engine::ValueMap& m, const char* key) {
    auto it = m.find(key);
    return it == m.end() ? nullptr : &it->second;
}

int ClampedInt(const engine::Value& v) {
    const std::int64_t n = v.AsInt().value_or(0);
    return n < INT_MIN ? INT_MIN : n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

std::string Text(const engine::ValueMap& m, const char* key) {
    const engine::Value* f = Member(m, key);
    return f ? f->GetString() : std::string();
}

}  // namespace

// An inventory template as the module template writes it: an object of its fields.
template <>
struct engine::ValueCodec<Zorvane::InventoryItem> {
    static constexpr bool isReference = false;
    static Value To(const Zorvane::InventoryItem& item) {
        return ValueMap{{"id", item.id},
                        {"name", item.name},
                        {"count", static_cast<std::int64_t>(item.count)},
                        {"consumable", item.consumable},
                        {"hidden", item.hidden}};
    }
    static bool From(const Value& v, Zorvane::InventoryItem& out) {
        const ValueMap* m = v.AsMap();
        if (!m) return false;
        Zorvane::InventoryItem item;
        item.id = Text(*m, "id");
        item.name = Text(*m, "name");
        if (const Value* f = Member(*m, "count")) item.count = ClampedInt(*f);
        if (const Value* f = Member(*m, "consumable")) item.consumable = f->GetBool();
        if (const Value* f = Member(*m, "hidden")) item.hidden = f->GetBool(true);
        if (item.id.empty()) return false;
        out = std::move(item);
        return true;
    }
};

// A shop item as the module template writes it; its type by name ("Cash2Item",
// "Action2Item") or number, its rewards as objects of itemId and count.
template <>
struct engine::ValueCodec<Zorvane::ShopItem> {
    static constexpr bool isReference = false;
    static Value To(const Zorvane::ShopItem& item) {
        ValueArray rewards;
        for (const auto& p : item.rewards)
            rewards.emplace_back(ValueMap{{"itemId", p.itemId}, {"count", static_cast<std::int64_t>(p.count)}});
        return ValueMap{{"id", item.id},
                        {"type", item.type == Zorvane::ItemType::Cash2Item ? "Cash2Item" : "Action2Item"},
                        {"icon", item.icon},
                        {"consumable", item.consumable},
                        {"name", item.name},
                        {"description", item.description},
                        {"enabled", item.enabled},
                        {"rewards", rewards},
                        {"price", item.price},
                        {"serverPrice", item.serverPrice},
                        {"productId", item.productId}};
    }
    static bool From(const Value& v, Zorvane::ShopItem& out) {
        const ValueMap* m = v.AsMap();
        if (!m) return false;
        Zorvane::ShopItem item;
        item.id = Text(*m, "id");
        if (const Value* f = Member(*m, "type")) {
            const std::string name = f->GetString();
            if (name == "Cash2Item" || f->AsInt() == 0) item.type = Zorvane::ItemType::Cash2Item;
            else if (name == "Action2Item" || f->AsInt() == 1) item.type = Zorvane::ItemType::Action2Item;
            else return false;
        }
        item.icon = Text(*m, "icon");
        if (const Value* f = Member(*m, "consumable")) item.consumable = f->GetBool(true);
        item.name = Text(*m, "name");
        item.description = Text(*m, "description");
        if (const Value* f = Member(*m, "enabled")) item.enabled = f->GetBool(true);
        if (const Value* f = Member(*m, "rewards")) {
            const ValueArray* list = f->AsArray();
            if (!list) return false;
            for (const Value& entry : *list) {
                const ValueMap* p = entry.AsMap();
                if (!p || Text(*p, "itemId").empty()) return false;
                const Value* count = Member(*p, "count");
                item.rewards.push_back({Text(*p, "itemId"), count ? ClampedInt(*count) : 0});
            }
        }
        item.price = Text(*m, "price");
        item.serverPrice = Text(*m, "serverPrice");
        item.productId = Text(*m, "productId");
        if (item.id.empty()) return false;
        out = std::move(item);
        return true;
    }
};

ENGINE_REGISTER(CofferyContext, engine::Behaviour, "CofferyContext")

const Zorvane::InventoryItem* CofferyContext::GetInventoryItemByID(const std::string& id) const {
    for (const auto& item : inventoryItems)
        if (item.id == id) return &item;
    return nullptr;
}

const Zorvane::ShopItem* CofferyContext::GetShopItemByID(const std::string& id) const {
    for (const auto& item : shopItems)
        if (item.id == id) return &item;
    return nullptr;
}

const Zorvane::ShopItem* CofferyContext::GetShopItemByPriceID(const std::string& priceId) const {
    for (const auto& item : shopItems)
        if (item.GetPriceID() == priceId) return &item;
    return nullptr;
}

PlatformContext::StoreType CofferyContext::storeType() const {
    const PlatformContext* info = Zorvane::Platform::Info();
    return info ? info->storeType : PlatformContext::StoreType::GoogleStore;
}

void CofferyContext::Awake() {
    Zorvane::Context::Coffery = this;
    catalogue = std::make_shared<Zorvane::InventoryCatalogue>(inventoryItems);
    auto wallet = std::make_unique<Zorvane::WalletInstance>(catalogue);
    Zorvane::WalletInstance* loading = wallet.get();
    Zorvane::Wallet::current(std::move(wallet));
    loading->Load();
    Zorvane::Store::Coffery::PrepareToOpen(nullptr);
}

void CofferyContext::OnApplicationPause(bool pause) {
    if (pause && Zorvane::Wallet::IsValid()) Zorvane::Wallet::Save();
}

void CofferyContext::OnApplicationQuit() {
    if (Zorvane::Wallet::IsValid()) Zorvane::Wallet::Save();
}

void CofferyContext::OnDestroy() {
    if (Zorvane::Context::Coffery.get() == this) Zorvane::Context::Coffery = nullptr;
}

void CofferyContext::Reflect(engine::TypeBuilder<CofferyContext>& t) {
    t.Field("inventoryItems", &CofferyContext::inventoryItems).Field("shopItems", &CofferyContext::shopItems);
}
