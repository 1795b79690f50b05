#pragma once
// One coin pack of the coin store: the catalogue item it sells, the coins it adds
// (taken from the catalogue when the scene leaves 0) and the icon its coins fly from.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace Zorvane {
class ShopItem;
}

class StoreItem : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> icon;
    std::string iap;
    int count = 0;
    // A preference set to 1 after a purchase; none when empty.
    std::string key;

    // The catalogue item of iap, or none.
    const Zorvane::ShopItem* ShopItem() const;
    void SetForm();
    void OnClickCoin(std::function<void(bool)> callback) { BuyCoin(std::move(callback)); }
    // Locks the screens with "Loading" until the store answers; the answer goes to callback.
    void BuyCoin(std::function<void(bool)> callback);
    // The player's first purchase of any kind is reported once, with where it was made.
    static void ReportFirstPurchase(const std::string& what);

    static void Reflect(engine::TypeBuilder<StoreItem>& t);
};
