/*
 * Sells one kind of booster per opening. OnEnterPopup looks up the kind in the price table and
 * copies its price and wallet name into fields, and OnClickItem later sells from those fields.
 * isKnownKind guards the sale, because the fields keep their earlier values when the lookup fails.
 * Between entry and leaving, a wallet watch keeps the coin counter current, also while the coin
 * store lies on top.
 */
#include "screens/ItemStorePopupHandler.h"

#include <array>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/ZVSoundHelper.h"
#include "screens/CoinLabel.h"
#include "services/KELTAHelper.h"
#include "services/Wallet.h"

ENGINE_REGISTER(ItemStorePopupHandler, engine::Behaviour, "ItemStorePopupHandler")

namespace {

// The price is for a whole purchase, not for one booster: 100 coins buy three rainbows. The last
// text is the wallet's item name, which must match the name under which the booster is held.
constexpr std::array<ItemStorePopupHandler::Booster, 4> kBoosters{{
    {BubbleItems::Rainbow, "Rainbow", "Can be matched\nwith any bubbles!", 100, "img_rainbow", "rainbow"},
    {BubbleItems::Bomb, "Bomb", "Removes everything\nin a radius of 2!", 150, "img_bomb", "bomb"},
    {BubbleItems::Lightning, "Lightning", "Removes a row of\neverything!", 150, "img_lightning", "lightning"},
    {BubbleItems::Rocket, "Rocket", "Removes everything\nin its way!", 200, "img_rocket", "rocket"},
}};

}  // namespace

// Points into the constant table, so the result stays valid for the whole run and is never freed.
// Null, as for None, must be checked by the caller.
const ItemStorePopupHandler::Booster* ItemStorePopupHandler::Find(BubbleItems kind) {
    for (const Booster& b : kBoosters)
        if (b.kind == kind) return &b;
    return nullptr;
}

void ItemStorePopupHandler::OnEnterPopup(const engine::Value& param) {
    ZVSoundHelper::Play("popup_in");
    // A parameter without a number falls back to None, which has no row and so counts as unknown.
    item = static_cast<BubbleItems>(param.GetInt(static_cast<int>(BubbleItems::None)));
    SetText();
    // Paired with the Lower in OnLeavePopup.
    CoinLabel::Raise(CoinLabel::CounterOf(coinCount.get()));
    const Booster* booster = Find(item);
    // Set anew on each entry, so that an earlier opening cannot vouch for this one.
    isKnownKind = booster != nullptr;
    if (booster) {
        if (itemName) itemName->text = booster->name;
        if (text) text->text = booster->description;
        itemPrice = booster->price;
        if (icon) icon->SetSprite(booster->iconSprite);
        storeItemName = booster->walletId;
    } else {
        // Selling what was shown last would sell the wrong booster, or one for nothing.
        Zorvane::Diagnostics::Debugger::LogError("ItemStorePopup : no booster of kind " + param.ToString() +
                                                 " is for sale; the store closes");
    }
    if (price) price->text = std::to_string(itemPrice);
    engine::Ref<ItemStorePopupHandler> self = this;
    watch.Start([self](const Zorvane::InventoryItem& changed, int delta) {
        if (self) self->OnChangedItem(changed, delta);
    });
}

void ItemStorePopupHandler::OnDidEnterPopup() {
    // The refusal waits until the popup has finished entering rather than closing it from inside
    // OnEnterPopup.
    if (!isKnownKind) Scene::ClosePopup(kName, false);
}

void ItemStorePopupHandler::SetText() { CoinLabel::ShowHeld(coinCount.get()); }

// Ignores which item changed and by how much; reading the held coins afresh is right in either
// case.
void ItemStorePopupHandler::OnChangedItem(const Zorvane::InventoryItem&, int) { SetText(); }

void ItemStorePopupHandler::OnLeavePopup() {
    ZVSoundHelper::Play("popup_out");
    watch.Stop();
    CoinLabel::Lower(CoinLabel::CounterOf(coinCount.get()));
}

void ItemStorePopupHandler::OnClickItem() {
    ZVSoundHelper::Play("common_button");
    // A tap may come before OnDidEnterPopup has closed the popup, so the sale is refused here too.
    if (!isKnownKind) {
        Scene::ClosePopup(kName, false);
        return;
    }
    // Having exactly the price is enough: 150 coins buy the bombs and leave 0.
    if (CoinLabel::Held() < itemPrice) {
        ShowCoinStore();
        return;
    }
    // Both changes are made before the single Save, so booster and payment are stored together.
    // With 200 coins, a bomb purchase adds 3 bombs and leaves 50 coins.
    Zorvane::Wallet::Gain(storeItemName, kBoostersPerPurchase);
    Zorvane::Wallet::Use(CoinLabel::kCoin, itemPrice);
    // Written at once, so that a purchase survives whatever happens next.
    Zorvane::Wallet::Save();
    KELTAHelper::logEvent("Buy_Item", {storeItemName, std::to_string(kBoostersPerPurchase)});
    Scene::ClosePopup(kName, true);
}

void ItemStorePopupHandler::OnClickStore() {
    ZVSoundHelper::Play("common_button");
    ShowCoinStore();
}

void ItemStorePopupHandler::ShowCoinStore() {
    // The result is not needed, since the watch updates the counter. This popup stays open, and
    // the player taps again to buy.
    Scene::ShowPopup("StorePopup", {}, [](const engine::Value&) {});
}

void ItemStorePopupHandler::OnClickClose() {
    ZVSoundHelper::Play("common_button");
    Scene::ClosePopup(kName, false);
}

void ItemStorePopupHandler::OnEscape() { Scene::ClosePopup(kName, false); }

void ItemStorePopupHandler::Reflect(engine::TypeBuilder<ItemStorePopupHandler>& t) {
    t.Field("cam", &ItemStorePopupHandler::cam)
        .Field("curtain", &ItemStorePopupHandler::curtain)
        .Field("itemName", &ItemStorePopupHandler::itemName)
        .Field("text", &ItemStorePopupHandler::text)
        .Field("coinCount", &ItemStorePopupHandler::coinCount)
        .Field("price", &ItemStorePopupHandler::price)
        .Field("icon", &ItemStorePopupHandler::icon)
        .Message("DoDataExchange", &ItemStorePopupHandler::DoDataExchange)
        .Message("OnEnterPopup", &ItemStorePopupHandler::OnEnterPopup)
        .Message("OnDidEnterPopup", &ItemStorePopupHandler::OnDidEnterPopup)
        .Message("OnLeavePopup", &ItemStorePopupHandler::OnLeavePopup)
        .Message("OnEscape", &ItemStorePopupHandler::OnEscape)
        .Message("OnClickItem", &ItemStorePopupHandler::OnClickItem)
        .Message("OnClickStore", &ItemStorePopupHandler::OnClickStore)
        .Message("OnClickClose", &ItemStorePopupHandler::OnClickClose);
}
