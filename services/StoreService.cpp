/*
 * Runs purchases and restores through Coffery and brings the wallet up to date before the caller
 * hears the result. Both requests go out wrapped in AnswerWithin with two handlers: one for the
 * answer in time, which updates the wallet and calls back, and one for a late answer, which
 * updates the wallet only. Grant and Restore are the shared steps that change and save the wallet.
 */
#include "services/StoreService.h"

#include "engine/prefs/PlayerPrefs.h"
#include "framework/Debugger.h"
#include "framework/Platform.h"
#include "framework/TaskRunner.h"
#include "services/AnswerWithin.h"
#include "services/Coffery.h"
#include "services/Wallet.h"
#include "ui/Locale.h"

using Zorvane::Diagnostics::Debugger;
using Zorvane::Store::Coffery;
using Zorvane::Store::ProductIds;

namespace {

// The word "iap" makes the wallet report the packages to the event log as bought, not earned.
void Grant(const Zorvane::ShopItem& item) {
    Zorvane::Wallet::Gain(item, "iap");
    Zorvane::Wallet::Save();
}

// No list changes nothing and leaves the restored flag unset; an empty list still sets it.
void Restore(const ProductIds& ids) {
    if (!ids) return;
    Coffery::UpdateInventory(*ids);
    Zorvane::Wallet::Save();
    engine::PlayerPrefs::SetInt(StoreService::kRestoredKey, 1);
}

}  // namespace

void StoreService::ProcessBuyItem(const Zorvane::ShopItem* item, std::function<void(bool)> callback) {
    Debugger::Assert(item != nullptr, "item is null");
    // Tested again after the assertion so that the caller gets its answer even when execution
    // continues past it.
    if (!item) {
        Zorvane::Platform::SafeCallback(callback, false);
        return;
    }
    Debugger::Assert(item->IsSellable(), "item is not sellable :" + item->id);
    Debugger::Log("StoreService.ProcessBuyItem >>> " + item->id);
    if (item->type != Zorvane::ItemType::Cash2Item) {
        Debugger::Assert(false, item->type == Zorvane::ItemType::Action2Item
                                    ? "Action Price item buy : " + item->id
                                    : std::string("StoreService::ProcessBuyItem - Plz Don't use CoinPrice at ProcessBuyItem!!"));
        Zorvane::Platform::SafeCallback(callback, false);
        return;
    }
    // The answer comes later, so the handlers keep their own copy and do not depend on the
    // caller's pointer staying valid.
    const Zorvane::ShopItem bought = *item;
    auto answer = [bought, callback = std::move(callback)](bool paid) {
        if (paid) {
            // Granted before the callback, so a screen that refreshes there already reads the new
            // counts.
            Grant(bought);
            Debugger::Log("StoreService.ProcessBuyItem <<< : S :" + bought.id);
        }
        Zorvane::Platform::SafeCallback(callback, paid);
    };
    // Paid after the caller gave up waiting: what was paid for is still granted.
    auto paidLate = [bought](bool paid) {
        if (!paid) return;
        Debugger::LogWarning("StoreService.ProcessBuyItem : " + bought.id + " was paid after the time-out; granted");
        Grant(bought);
    };
    Coffery::AskForBuy(bought.GetPriceID(), bought.consumable,
                       Zorvane::AnswerWithin<bool>::Make("StoreService.ProcessBuyItem " + bought.id,
                                                         kAnswerTimeOutSeconds, false, std::move(answer),
                                                         std::move(paidLate)));
}

void StoreService::ProcessRestoreAllPurchases(std::function<void(bool)> callback) {
    Debugger::Assert(static_cast<bool>(callback));
    // Only the presence of a list matters: an empty one, with nothing to restore, still answers
    // true.
    ProcessRestoreAllPurchasesDetail(
        [callback = std::move(callback)](ProductIds ids) { Zorvane::Platform::SafeCallback(callback, ids.has_value()); });
}

void StoreService::ProcessRestoreAllPurchasesDetail(std::function<void(ProductIds)> callback) {
    Debugger::Assert(static_cast<bool>(callback));
    Debugger::Log("StoreService.ProcessRestoreAllPurchasesDetail >>>");
    Zorvane::Platform::GameAlert(
        "restore", Locale::GetString("restore_message"), "ok", "cancel", [callback = std::move(callback)](bool ok) {
            if (!ok) {
                // A cancel is answered on the next frame, outside the alert's own handler.
                TaskManager::DoNextFrame([callback] { Zorvane::Platform::SafeCallback(callback, ProductIds()); });
                return;
            }
            auto answer = [callback](ProductIds ids) {
                // Must come before the list is moved into the callback below.
                Restore(ids);
                Debugger::Log("StoreService.ProcessRestoreAllPurchasesDetail <<< ");
                Zorvane::Platform::SafeCallback(callback, std::move(ids));
            };
            Coffery::RestoreAllPurchases(Zorvane::AnswerWithin<ProductIds>::Make(
                "StoreService.ProcessRestoreAllPurchasesDetail", kAnswerTimeOutSeconds, ProductIds(),
                std::move(answer), [](ProductIds ids) { Restore(ids); }));
        });
}
