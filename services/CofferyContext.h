#pragma once
// The catalogue on the persistent module object: the inventory templates that define
// the wallet's items and the shop items that can be bought. Its creation makes the
// wallet from the templates, sets it current and loads it before any screen runs,
// and prepares billing; going to the background or quitting saves the wallet.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "services/InventoryItem.h"
#include "services/PlatformContext.h"
#include "services/ShopItem.h"

class CofferyContext : public engine::Behaviour {
public:
    std::vector<Zorvane::InventoryItem> inventoryItems;
    std::vector<Zorvane::ShopItem> shopItems;

    const Zorvane::InventoryItem* GetInventoryItemByID(const std::string& id) const;
    const Zorvane::ShopItem* GetShopItemByID(const std::string& id) const;
    const Zorvane::ShopItem* GetShopItemByPriceID(const std::string& priceId) const;
    // The store of the platform context (the default store without one).
    PlatformContext::StoreType storeType() const;

    void Awake() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<CofferyContext>& t);

private:
    std::shared_ptr<const Zorvane::InventoryCatalogue> catalogue;
};
