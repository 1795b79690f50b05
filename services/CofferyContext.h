#pragma once
// The catalogue on the persistent module object: the inventory templates that define
// the wallet's items. Its creation makes the wallet from them, sets it current and
// loads it before any screen runs; going to the background or quitting saves it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "services/InventoryItem.h"

class CofferyContext : public engine::Behaviour {
public:
    std::vector<Zorvane::InventoryItem> inventoryItems;

    const Zorvane::InventoryItem* GetInventoryItemByID(const std::string& id) const;

    void Awake() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<CofferyContext>& t);

private:
    std::shared_ptr<const Zorvane::InventoryCatalogue> catalogue;
};
