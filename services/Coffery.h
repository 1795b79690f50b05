#pragma once
// The static billing facade over one billing method, fixed at its first use: the
// test method DummyAPI when the user level has DUMMY_IAP, else the store's back end
// when the device has one. The desktop has none: a purchase then answers false after
// the player was told, through the game's alert, that purchases are not available
// here. A recover point marks only the errands that leave the game.
//
// It also answers whether the player counts as a payer (no adverts): once a
// non-consumable item was held or a purchase succeeded, or while the user level has
// IAP_WHALE.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/IBillingMethod.h"

namespace Zorvane::Store {

class Coffery {
public:
    static constexpr float kPurchaseSkipInterstitialSeconds = 50;
    static constexpr const char* kRecoverPoint = "coffery";

    // The active billing method, or none.
    static IBillingMethod* Active();
    // Its name ("DummyAPI", the back end's), empty without one.
    static std::string API();

    static bool IsRich();
    static void IsRich(bool value);

    // callback(true) once the back end is ready; false when it is being prepared,
    // when it cannot be (offline, no billing here) or when it failed.
    static void PrepareToOpen(std::function<void(bool)> callback);
    // Pays for one product; callback(true) only on the back end's "success".
    static void AskForBuy(const std::string& priceId, bool consumable, std::function<void(bool)> callback);
    // The product ids the player owns, or none.
    static void RestoreAllPurchases(std::function<void(ProductIds)> callback);
    // Grants back every one-time item of the list the wallet lacks.
    static void UpdateInventory(const std::vector<std::string>& priceIds);
    static void DisableCashPurchase();
    static void DisableShopItemByPriceID(const std::string& priceId);
    static void Refund(const std::string& priceId);
    // True when the store's page opened (outside the game, which a recover point then
    // marks); a device without a store opens nothing.
    static bool OpenStore(const std::string& storeParameter = "", bool reviewPage = false);
    static bool SearchStore(const std::string& keyword);

    // Forgets the method and the flags; the next use chooses again (a new run, tests).
    static void Reset();

private:
    static void EnsureInit();
    static void TellNotAvailable(std::function<void(bool)> callback);
};

}  // namespace Zorvane::Store
