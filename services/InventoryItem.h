#pragma once
// One inventory record of the wallet (coins, the ad-removal item, boosters) and the
// catalogue of templates that records are made from.
#include <climits>
#include <string>
#include <vector>

namespace Zorvane {

class InventoryCatalogue;

class InventoryItem {
public:
    // A count at this value (or below 0) is unlimited.
    static constexpr int kInfiniteCount = INT_MAX;

    std::string id;
    std::string name;
    int count = 0;
    bool consumable = false;
    bool hidden = true;

    InventoryItem() = default;
    // From the catalogue's template of that id (a template count below 0 becomes
    // unlimited); without a template only the id is set.
    InventoryItem(const std::string& itemId, const InventoryCatalogue* catalogue);

    bool IsInfinite() const { return IsInfiniteCount(count); }
    static bool IsInfiniteCount(int value) { return value < 0 || value == kInfiniteCount; }
};

// The inventory templates of the catalogue, in catalogue order.
class InventoryCatalogue {
public:
    InventoryCatalogue() = default;
    explicit InventoryCatalogue(std::vector<InventoryItem> templates) : items(std::move(templates)) {}

    const InventoryItem* GetInventoryItemByID(const std::string& id) const;
    const std::vector<InventoryItem>& Templates() const { return items; }
    void Add(InventoryItem item) { items.push_back(std::move(item)); }

private:
    std::vector<InventoryItem> items;
};

}  // namespace Zorvane
