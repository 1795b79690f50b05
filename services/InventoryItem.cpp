/*
 * Builds an inventory record by copying the catalogue's template, which a linear scan by id finds.
 */
#include "services/InventoryItem.h"

namespace Zorvane {

InventoryItem::InventoryItem(const std::string& itemId, const InventoryCatalogue* catalogue) {
    const InventoryItem* item = catalogue ? catalogue->GetInventoryItemByID(itemId) : nullptr;
    if (!item) {
        id = itemId;
        hidden = false;
        return;
    }
    id = item->id;
    name = item->name;
    consumable = item->consumable;
    hidden = item->hidden;
    // A template count of -1 is stored as INT_MAX.
    count = item->count < 0 ? kInfiniteCount : item->count;
}

// The pointer aims into the vector, so a later Add can leave it dangling.
const InventoryItem* InventoryCatalogue::GetInventoryItemByID(const std::string& id) const {
    for (const InventoryItem& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

}  // namespace Zorvane
