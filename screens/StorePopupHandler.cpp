/*
 * Runs the coin store: stacks its rows, shows the coins held and turns presses into purchases or a
 * restore. Entering starts the wallet watch, whose changes rebuild the rows, and leaving stops it.
 * Purchases and the restore hold the "Loading" lock until the store answers. A bought coin pack
 * then starts a coroutine that counts the counter up and flies the coins.
 */
#include "screens/StorePopupHandler.h"

#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/ZVSoundHelper.h"
#include "screens/CoinFlight.h"
#include "screens/CoinLabel.h"
#include "screens/StoreItem.h"
#include "services/CofferyContext.h"
#include "services/Context.h"
#include "services/StoreService.h"
#include "services/Wallet.h"
#include "ui/UIItem.h"

ENGINE_REGISTER(StorePopupHandler, engine::Behaviour, "StorePopupHandler")

namespace {
constexpr const char* kAdFree = "adfree";
}  // namespace

void StorePopupHandler::DoDataExchange() {
    SetItemList();
    SetText();
}

void StorePopupHandler::SetItemList() {
    // The list is rebuilt on wallet changes too; without the clear the rows would be added twice
    // and pushed down.
    items.clear();
    const bool showRemoveAds = WalletWatch::Held(kAdFree) <= 0;
    if (removeads) {
        removeads->SetActive(showRemoveAds);
        if (showRemoveAds) items.push_back(removeads);
    }
    for (auto* row : {&coin15, &coin90, &coin200})
        if (*row) items.push_back(*row);
    // Rows stack downwards without gaps. With remove-ads shown the packs stand at -1.88, -3.76 and
    // -5.64; without it at 0, -1.88 and -3.76.
    float y = 0;
    for (auto& row : items) {
        row->transform()->SetLocalPosition({0, y, -5});
        y -= kRowPitch;
    }
}

void StorePopupHandler::SetText() { CoinLabel::ShowHeld(coincount.get()); }

void StorePopupHandler::OnEnterPopup(const engine::Value&) {
    ZVSoundHelper::Play("popup_in");
    // Paired with Lower in OnLeavePopup, on the same counter.
    CoinLabel::Raise(CoinLabel::CounterOf(coincount.get()));
    engine::Ref<StorePopupHandler> self = this;
    watch.Start([self](const Zorvane::InventoryItem& item, int delta) {
        if (self) self->OnChangedItem(item, delta);
    });
    // The packs need their counts before a press, because BuyCoin checks the wallet against them.
    for (auto& row : storeItems)
        if (row) row->SetForm();
    for (auto& coin : coins)
        if (coin) coin->SetActive(false);
}

void StorePopupHandler::OnLeavePopup() {
    ZVSoundHelper::Play("popup_out");
    watch.Stop();
    CoinLabel::Lower(CoinLabel::CounterOf(coincount.get()));
}

// Which item changed doesn't matter: once adfree is held, the rebuild drops its row and moves the
// packs up.
void StorePopupHandler::OnChangedItem(const Zorvane::InventoryItem&, int) { SetItemList(); }

void StorePopupHandler::OnClickCoin(const engine::Value& param) {
    ZVSoundHelper::Play("common_button");
    auto* pressed = param.AsObjectOf<UIItem>();
    // The StoreItem sits on the row, the parent of the pressed button. A press from elsewhere is
    // logged and dropped before any lock is taken.
    engine::Transform* row = pressed ? pressed->transform()->parent() : nullptr;
    StoreItem* item = row ? row->gameObject()->GetComponent<StoreItem>() : nullptr;
    if (!item) {
        Zorvane::Diagnostics::Debugger::LogError("StorePopup.OnClickCoin : the pressed button is not on a coin pack");
        return;
    }
    engine::Ref<StorePopupHandler> self = this;
    engine::Ref<StoreItem> bought = item;
    item->OnClickCoin([self, bought](bool isBought) {
        // The popup or the pack may be gone by the time the store answers, so both are tested
        // before the animation starts.
        if (isBought && self && bought) self->StartCoroutine(self->CoCoinAnimation(bought), "CoCoinAnimation");
    });
}

engine::Routine StorePopupHandler::CoCoinAnimation(engine::Ref<StoreItem> item) {
    // Started as a coroutine of its own, so the counter runs beside the flight and also when the
    // pack has no icon to fly from.
    StartCoroutine(CoinFlight::CoCountUp(coincount));
    if (!item || !item->icon) co_return;
    engine::Vector3 from = item->icon->transform()->position();
    from.z -= 20;
    co_yield CoinFlight::CoFly(coins, topCoinIcon, from);
}

void StorePopupHandler::OnClickRemoveads() {
    ZVSoundHelper::Play("common_button");
    if (WalletWatch::Held(kAdFree) > 0) return;
    CofferyContext* catalogue = Zorvane::Context::Coffery.get();
    const Zorvane::ShopItem* item = catalogue ? catalogue->GetShopItemByID(kAdFree) : nullptr;
    const Zorvane::ShopItem::Package* package = item && !item->rewards.empty() ? &item->rewards.front() : nullptr;
    // Kept for the check in the answer: with 0 held and a package of 1, the wallet must then hold
    // 1.
    itemCount = package ? WalletWatch::Held(package->itemId) : 0;
    const int adds = package ? package->count : 0;
    const std::string grants = package ? package->itemId : kAdFree;
    Scene::Lock("Loading");
    engine::Ref<StorePopupHandler> self = this;
    StoreService::ProcessBuyItem(item, [self, adds, grants](bool isBought) {
        // Comes before the early return, so a failed purchase or a closed popup still frees the
        // screens.
        Scene::Unlock();
        if (!isBought || !self) return;
        // This only hides the row; the packs move up when the watch leads to SetItemList.
        if (self->removeads) self->removeads->SetActive(false);
        Zorvane::Diagnostics::Debugger::Assert(WalletWatch::Held(grants) == self->itemCount + adds,
                                               self->name() + " purchase error");
        StoreItem::ReportFirstPurchase(kAdFree);
    });
}

void StorePopupHandler::OnClickRestore() {
    ZVSoundHelper::Play("common_button");
    Scene::Lock("Loading");
    // The lock is released whatever the result. Rows change only through the wallet watch.
    StoreService::ProcessRestoreAllPurchases([](bool) { Scene::Unlock(); });
}

void StorePopupHandler::OnClickClose() {
    ZVSoundHelper::Play("common_button");
    Scene::ClosePopup(kName);
}

void StorePopupHandler::OnEscape() { Scene::ClosePopup(kName); }

// items, itemCount and watch aren't registered: they are filled while the popup runs.
void StorePopupHandler::Reflect(engine::TypeBuilder<StorePopupHandler>& t) {
    t.Field("cam", &StorePopupHandler::cam)
        .Field("curtain", &StorePopupHandler::curtain)
        .Field("topCoinIcon", &StorePopupHandler::topCoinIcon)
        .Field("removeads", &StorePopupHandler::removeads)
        .Field("coin15", &StorePopupHandler::coin15)
        .Field("coin90", &StorePopupHandler::coin90)
        .Field("coin200", &StorePopupHandler::coin200)
        .Field("storeItems", &StorePopupHandler::storeItems)
        .Field("coins", &StorePopupHandler::coins)
        .Field("coincount", &StorePopupHandler::coincount)
        .Message("DoDataExchange", &StorePopupHandler::DoDataExchange)
        .Message("OnEnterPopup", &StorePopupHandler::OnEnterPopup)
        .Message("OnLeavePopup", &StorePopupHandler::OnLeavePopup)
        .Message("OnClickRestore", &StorePopupHandler::OnClickRestore)
        .Message("OnClickRemoveads", &StorePopupHandler::OnClickRemoveads)
        .Message("OnClickCoin", &StorePopupHandler::OnClickCoin)
        .Message("OnClickClose", &StorePopupHandler::OnClickClose)
        .Message("OnEscape", &StorePopupHandler::OnEscape);
}
