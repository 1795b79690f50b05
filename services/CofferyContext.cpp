#include "services/CofferyContext.h"

#include "engine/core/ValueCodec.h"
#include "services/Context.h"
#include "services/Wallet.h"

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
        auto field = [m](const char* key) -> const Value* {
            auto it = m->find(key);
            return it == m->end() ? nullptr : &it->second;
        };
        Zorvane::InventoryItem item;
        if (const Value* f = field("id")) item.id = f->GetString();
        if (const Value* f = field("name")) item.name = f->GetString();
        if (const Value* f = field("count")) {
            const std::int64_t n = f->AsInt().value_or(0);
            item.count = n < INT_MIN ? INT_MIN : n > INT_MAX ? INT_MAX : static_cast<int>(n);
        }
        if (const Value* f = field("consumable")) item.consumable = f->GetBool();
        if (const Value* f = field("hidden")) item.hidden = f->GetBool(true);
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

void CofferyContext::Awake() {
    Zorvane::Context::Coffery = this;
    catalogue = std::make_shared<Zorvane::InventoryCatalogue>(inventoryItems);
    auto wallet = std::make_unique<Zorvane::WalletInstance>(catalogue);
    Zorvane::WalletInstance* loading = wallet.get();
    Zorvane::Wallet::current(std::move(wallet));
    loading->Load();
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
    t.Field("inventoryItems", &CofferyContext::inventoryItems);
}
