/*
 * Sells one offer for coins and reports the outcome as the popup's result. While it is open, a
 * wallet watch refreshes the coin text on each reported change, and the counter stays raised until
 * the popup leaves. Buying spends the coins and closes with true; the close button and escape
 * close with false, and the store opens without closing this popup.
 */
#include "screens/MoreBubblesPopupHandler.h"

#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "framework/Scene.h"
#include "framework/ZVSoundHelper.h"
#include "screens/CoinLabel.h"
#include "services/Wallet.h"

ENGINE_REGISTER(MoreBubblesPopupHandler, engine::Behaviour, "MoreBubblesPopupHandler")

void MoreBubblesPopupHandler::OnEnterPopup(const engine::Value&) {
    ZVSoundHelper::Play("popup_in");
    SetText();
    CoinLabel::Raise(CoinLabel::CounterOf(coinCount.get()));
    engine::Ref<MoreBubblesPopupHandler> self = this;
    // The callback tests the reference first, so a change reported after this handler is gone is
    // ignored.
    watch.Start([self](const Zorvane::InventoryItem& item, int delta) {
        if (self) self->OnChangedItem(item, delta);
    });
}

void MoreBubblesPopupHandler::OnLeavePopup() {
    ZVSoundHelper::Play("popup_out");
    // Leaving undoes what entering set up: the watch is stopped and the counter lowered again.
    watch.Stop();
    CoinLabel::Lower(CoinLabel::CounterOf(coinCount.get()));
}

void MoreBubblesPopupHandler::SetText() { CoinLabel::ShowHeld(coinCount.get()); }

void MoreBubblesPopupHandler::OnChangedItem(const Zorvane::InventoryItem&, int) { SetText(); }

void MoreBubblesPopupHandler::OnClickItem() {
    ZVSoundHelper::Play("common_button");
    // Holding exactly the price is enough to buy. With less, the early return leaves this popup
    // open so the player can try again after visiting the store.
    if (CoinLabel::Held() < itemPrice) {
        Scene::ShowPopup("StorePopup", {}, [](const engine::Value&) {});
        return;
    }
    Zorvane::Wallet::Use(CoinLabel::kCoin, itemPrice);
    // No bubbles are added here; the true result tells the opener that the coins were spent.
    Scene::ClosePopup(kName, true);
}

void MoreBubblesPopupHandler::OnClickStore() {
    ZVSoundHelper::Play("common_button");
    Scene::ShowPopup("StorePopup", {}, [](const engine::Value&) {});
}

void MoreBubblesPopupHandler::OnClickClose() {
    ZVSoundHelper::Play("common_button");
    Scene::ClosePopup(kName, false);
}

void MoreBubblesPopupHandler::OnEscape() { Scene::ClosePopup(kName, false); }

void MoreBubblesPopupHandler::Reflect(engine::TypeBuilder<MoreBubblesPopupHandler>& t) {
    t.Field("cam", &MoreBubblesPopupHandler::cam)
        .Field("curtain", &MoreBubblesPopupHandler::curtain)
        .Field("itemPrice", &MoreBubblesPopupHandler::itemPrice)
        .Field("coinCount", &MoreBubblesPopupHandler::coinCount)
        .Message("DoDataExchange", &MoreBubblesPopupHandler::DoDataExchange)
        .Message("OnEnterPopup", &MoreBubblesPopupHandler::OnEnterPopup)
        .Message("OnLeavePopup", &MoreBubblesPopupHandler::OnLeavePopup)
        .Message("OnClickItem", &MoreBubblesPopupHandler::OnClickItem)
        .Message("OnClickStore", &MoreBubblesPopupHandler::OnClickStore)
        .Message("OnClickClose", &MoreBubblesPopupHandler::OnClickClose)
        .Message("OnEscape", &MoreBubblesPopupHandler::OnEscape);
}
