#include "services/Coffery.h"

#include <chrono>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "framework/Debugger.h"
#include "framework/Platform.h"
#include "services/AdManager.h"
#include "services/CofferyContext.h"
#include "services/Context.h"
#include "services/DummyAPI.h"
#include "services/KELTAHelper.h"
#include "services/PlatformBilling.h"
#include "services/PlatformContext.h"
#include "services/Profile.h"
#include "services/Wallet.h"
#include "ui/Locale.h"

namespace Zorvane::Store {

using Diagnostics::Debugger;

namespace {

struct State {
    bool chosen = false;
    std::unique_ptr<IBillingMethod> active;
    bool isRich = false;
    bool initRequested = false;
    bool initialized = false;
};

State& S() {
    static State state;
    return state;
}

bool Reachable() { return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable; }

std::string StoreTypeName() {
    const CofferyContext* context = Context::Coffery.get();
    return PlatformContext::StoreTypeName(context ? context->storeType() : PlatformContext::StoreType::GoogleStore);
}

const ShopItem* ShopItemByPriceID(const std::string& priceId) {
    const CofferyContext* context = Context::Coffery.get();
    return context ? context->GetShopItemByPriceID(priceId) : nullptr;
}

// Seconds as the game's floats read them ("0.05", not the double's digits).
double SecondsValue(double seconds) { return static_cast<float>(seconds); }

// The return from the store's own screens is the end of an errand, not a new session.
void MarkErrand(const IBillingMethod& method) {
    if (method.IsOutsideTheGame()) Platform::SetRecoverPoint(Coffery::kRecoverPoint);
}

void Purchase(const std::string& priceId, bool consumable, std::function<void(bool)> callback) {
    MarkErrand(*S().active);
    if (AdManager* ads = Context::AdManager.get()) ads->SkipInterstitial(Coffery::kPurchaseSkipInterstitialSeconds);
    const double startedAt = engine::Time::realtimeAsDouble();
    KELTAHelper::logEvent("purchase", {engine::Value("try"), engine::Value(priceId)});
    S().active->Purchase(priceId, consumable, [priceId, startedAt, callback = std::move(callback)](std::string answer) {
        const bool success = answer == "success";
        KELTAHelper::logEvent("purchase", {engine::Value(success ? "success" : "fail"), engine::Value(priceId),
                                           engine::Value(answer),
                                           engine::Value(SecondsValue(engine::Time::realtimeAsDouble() - startedAt))});
        if (success) S().isRich = true;
        else Debugger::LogWarning("Coffery.AskForBuy fail : " + answer);
        Platform::SafeCallback(callback, success);
        engine::PlayerPrefs::Save();
    });
}

}  // namespace

void Coffery::EnsureInit() {
    State& s = S();
    if (s.chosen) return;
    s.chosen = true;
    if (Profile::IsDummyIAP()) {
        s.active = std::make_unique<DummyAPI>();
    } else if (PlatformBilling::Available()) {
        s.active = std::make_unique<PlatformBilling>();
    } else {
        Debugger::LogError("unknown Store Type : " + StoreTypeName());
    }
}

IBillingMethod* Coffery::Active() {
    EnsureInit();
    return S().active.get();
}

std::string Coffery::API() {
    IBillingMethod* active = Active();
    return active ? active->Name() : std::string();
}

bool Coffery::IsRich() {
    State& s = S();
    if (!s.isRich && Wallet::IsValid() && Wallet::hasNonConsumable()) s.isRich = true;
    return s.isRich || Profile::IsIapWhale();
}

void Coffery::IsRich(bool value) { S().isRich = value; }

void Coffery::PrepareToOpen(std::function<void(bool)> callback) {
    EnsureInit();
    State& s = S();
    if (s.initialized) {
        Platform::SafeCallback(callback, true);
        return;
    }
    if (s.initRequested || !s.active) {
        Platform::SafeCallback(callback, false);
        return;
    }
    if (!Reachable()) {
        Debugger::LogWarning(std::string("Coffery.PrepareToOpen failed with NetworkReachability(") +
                             engine::Application::ReachabilityName(engine::Application::internetReachability()));
        Platform::SafeCallback(callback, false);
        return;
    }
    s.initRequested = true;
    s.active->Initialize([callback = std::move(callback)](std::string answer) {
        State& state = S();
        state.initialized = answer == "success";
        // A failed start may be tried again by the next purchase.
        if (!state.initialized) {
            state.initRequested = false;
            Debugger::LogWarning("Coffery.PrepareToOpen : the store did not start : " + answer);
        }
        Platform::SafeCallback(callback, state.initialized);
    });
}

// The player is told before the answer comes, so the screen waiting on it stays
// locked only while the alert is up.
void Coffery::TellNotAvailable(std::function<void(bool)> callback) {
    Debugger::LogWarning("Coffery.AskForBuy : no billing on this device (" + StoreTypeName() + ")");
    Platform::GameAlert(Locale::GetString("store_title"), Locale::GetString("store_not_available"),
                        Locale::GetString("ok"), "", [callback = std::move(callback)](bool) {
                            Platform::SafeCallback(callback, false);
                        });
}

void Coffery::AskForBuy(const std::string& priceId, bool consumable, std::function<void(bool)> callback) {
    EnsureInit();
    State& s = S();
    if (!s.active) {
        TellNotAvailable(std::move(callback));
        return;
    }
    if (!Reachable()) {
        Platform::SafeCallback(callback, false);
        return;
    }
    if (s.initialized) {
        if (priceId.empty()) {
            Debugger::LogError("Coffery.AskForBuy item PriceID is Not Set : " + priceId);
            Platform::SafeCallback(callback, false);
            return;
        }
        Purchase(priceId, consumable, std::move(callback));
        return;
    }
    if (!s.initRequested) {
        PrepareToOpen([priceId, consumable, callback = std::move(callback)](bool ready) {
            if (ready) AskForBuy(priceId, consumable, callback);
            else Platform::SafeCallback(callback, false);
        });
        return;
    }
    Debugger::LogWarning("Coffery.AskForBuy is initializing. try later");
    Platform::SafeCallback(callback, false);
}

void Coffery::RestoreAllPurchases(std::function<void(ProductIds)> callback) {
    EnsureInit();
    if (!S().active) {
        Platform::SafeCallback(callback, ProductIds());
        return;
    }
    MarkErrand(*S().active);
    S().active->RestoreAllTransactions([callback = std::move(callback)](ProductIds ids) {
        Platform::SafeCallback(callback, std::move(ids));
        engine::PlayerPrefs::Save();
    });
}

void Coffery::UpdateInventory(const std::vector<std::string>& priceIds) {
    for (const std::string& id : priceIds) {
        const ShopItem* item = ShopItemByPriceID(id);
        if (!item || item->consumable || item->rewards.empty()) {
            engine::Log::Info("Coffery.UpdateInventory Skipping Item : " + id);
            continue;
        }
        const ShopItem::Package& package = item->rewards.front();
        const InventoryItem* record = package.GetItem();
        if (record && record->count != 0 && !(package.IsInfinite() && !record->IsInfinite())) continue;
        engine::Log::Info("Coffery.UpdateInventory.. Restoring : " + item->name);
        Wallet::Gain(*item, "restore");
    }
}

void Coffery::DisableCashPurchase() {
    engine::Log::Info("DisableCashPurchase");
    if (CofferyContext* context = Context::Coffery.get())
        for (ShopItem& item : context->shopItems)
            if (item.type == ItemType::Cash2Item) item.enabled = false;
}

void Coffery::DisableShopItemByPriceID(const std::string& priceId) {
    engine::Log::Info("DisableShopItemByPriceID:" + priceId);
    if (CofferyContext* context = Context::Coffery.get())
        for (ShopItem& item : context->shopItems)
            if (item.GetPriceID() == priceId) {
                item.enabled = false;
                return;
            }
}

void Coffery::Refund(const std::string& priceId) {
    if (const ShopItem* item = ShopItemByPriceID(priceId)) Wallet::Refund(*item);
}

bool Coffery::OpenStore(const std::string& storeParameter, bool reviewPage) {
    IBillingMethod* active = Active();
    const bool opened = active && active->OpenStore(storeParameter, reviewPage);
    if (opened) Platform::SetRecoverPoint(kRecoverPoint);
    return opened;
}

bool Coffery::SearchStore(const std::string& keyword) {
    IBillingMethod* active = Active();
    const bool opened = active && active->SearchStore(keyword);
    if (opened) Platform::SetRecoverPoint(kRecoverPoint);
    return opened;
}

void Coffery::Reset() { S() = State{}; }

}  // namespace Zorvane::Store
