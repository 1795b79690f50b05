#pragma once
// What the store popups call to buy a catalogue item and to restore one-time
// purchases. A money item is granted only once its purchase answered success, and
// every grant is saved. Every call answers exactly once, within a time-out when the
// store never does, so a screen locked for the answer is always unlocked.
#include <functional>

#include "services/IBillingMethod.h"
#include "services/ShopItem.h"

class StoreService {
public:
    static constexpr float kAnswerTimeOutSeconds = 60.0f;
    static constexpr const char* kRestoredKey = "ZorvanePlatform.Coffery.Restored";

    // callback(true) once the item was paid for and granted; false for no item, an
    // item not sold for money, a refused or failed purchase, or no answer in time.
    static void ProcessBuyItem(const Zorvane::ShopItem* item, std::function<void(bool)> callback);
    // callback(true) when the back end answered with a list.
    static void ProcessRestoreAllPurchases(std::function<void(bool)> callback);
    // The same with the list itself (none when cancelled or unanswered).
    static void ProcessRestoreAllPurchasesDetail(std::function<void(Zorvane::Store::ProductIds)> callback);
};
