/*
 * Chooses which continue buttons to show from the count passed in and the current level, and
 * closes with a result code for the choice made. While it is open, a wallet watch redraws the coin
 * label on item changes. The watch and the raised counter both start in OnEnterPopup and must both
 * be given up in OnLeavePopup.
 */
#include "screens/ContinuePopupHandler.h"

#include "data/DataContainer.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/ZVSoundHelper.h"
#include "screens/CoinLabel.h"
#include "services/Wallet.h"

ENGINE_REGISTER(ContinuePopupHandler, engine::Behaviour, "ContinuePopupHandler")

namespace {
void Shown(engine::GameObject* go, bool isOn) {
    if (go) go->SetActive(isOn);
}
}  // namespace

void ContinuePopupHandler::OnEnterPopup(const engine::Value& param) {
    ZVSoundHelper::Play("popup_outofmoves");
    SetText();
    CoinLabel::Raise(CoinLabel::CounterOf(coinCount.get()));
    auto root = Root::Data();
    auto level = root ? root->currentLevel : nullptr;
    const auto taken = param.AsInt();
    // Opened by name, nothing says this is a first continue: only the paid one is offered.
    if (!taken || !level) Zorvane::Diagnostics::Debugger::LogError("ContinuePopup : opened without a level and a continue count");
    // A null level makes this false, which is what lets the branches below read
    // level->levelNumber. A count of 0 with a level is a first continue; a count of 1 goes to the
    // paid button alone.
    const bool isFirst = taken && *taken == 0 && level;
    if (!isFirst) {
        // Each branch sets all three buttons, so nothing depends on what an earlier opening left
        // active.
        Shown(playOn.get(), true);
        Shown(playOnFree.get(), false);
        Shown(watchAndPlay.get(), false);
    } else if (level->levelNumber >= kVideoFrom) {
        // A levelNumber of 30 comes here, while 29 still gets the free button.
        Shown(playOn.get(), true);
        Shown(playOnFree.get(), false);
        // The paid button stays up whatever Offer answers, so there is a way to go on without a
        // video.
        Shown(watchAndPlay.get(), offer.Offer());
    } else {
        Shown(playOn.get(), false);
        Shown(playOnFree.get(), true);
        Shown(watchAndPlay.get(), false);
    }
    engine::Ref<ContinuePopupHandler> self = this;
    watch.Start([self](const Zorvane::InventoryItem& item, int delta) {
        if (self) self->OnChangedItem(item, delta);
    });
}

void ContinuePopupHandler::OnLeavePopup() {
    ZVSoundHelper::Play("popup_out");
    watch.Stop();
    CoinLabel::Lower(CoinLabel::CounterOf(coinCount.get()));
}

void ContinuePopupHandler::SetText() { CoinLabel::ShowHeld(coinCount.get()); }

// Which item changed and by how much is ignored: the label is read afresh from the wallet, so it
// cannot drift from it.
void ContinuePopupHandler::OnChangedItem(const Zorvane::InventoryItem&, int) { SetText(); }

// The result travels as a plain int, so renumbering the enum changes what the opener receives.
void ContinuePopupHandler::Close(CONTINUEPOPUP_RESULT result) { Scene::ClosePopup(kName, static_cast<int>(result)); }

void ContinuePopupHandler::OpenStore() { Scene::ShowPopup("StorePopup", {}, [](const engine::Value&) {}); }

void ContinuePopupHandler::OnClickOK() {
    ZVSoundHelper::Play("common_button");
    // Holding exactly the price is enough: at 150, 150 coins buy the moves and 149 open the store.
    // The popup stays open beneath the store, so the player can try again.
    if (CoinLabel::Held() < itemPrice) {
        OpenStore();
        return;
    }
    Zorvane::Wallet::Use(CoinLabel::kCoin, itemPrice);
    Close(CONTINUEPOPUP_RESULT::ADDFIVEMOVE);
}

void ContinuePopupHandler::OnClickFree() {
    ZVSoundHelper::Play("common_button");
    // The same result as the paid continue, but the wallet is not touched.
    Close(CONTINUEPOPUP_RESULT::ADDFIVEMOVE);
}

void ContinuePopupHandler::OnClickWatchAndPlay() {
    ZVSoundHelper::Play("common_button");
    engine::Ref<ContinuePopupHandler> self = this;
    // Only a rewarded callback closes the popup; without the reward it stays open with its other
    // choices.
    const bool watching = offer.Watch([self](bool isRewarded) {
        if (self && isRewarded) self->Close(CONTINUEPOPUP_RESULT::ADDTHREEMOVE);
    });
    if (!watching) Scene::ShowPopup("AlertPopup");
}

void ContinuePopupHandler::OnClickStore() {
    ZVSoundHelper::Play("common_button");
    OpenStore();
}

void ContinuePopupHandler::OnClickNo() {
    ZVSoundHelper::Play("common_button");
    Close(CONTINUEPOPUP_RESULT::STOP);
}

void ContinuePopupHandler::OnEscape() { Close(CONTINUEPOPUP_RESULT::STOP); }

void ContinuePopupHandler::Reflect(engine::TypeBuilder<ContinuePopupHandler>& t) {
    t.Field("cam", &ContinuePopupHandler::cam)
        .Field("curtain", &ContinuePopupHandler::curtain)
        .Field("itemPrice", &ContinuePopupHandler::itemPrice)
        .Field("coinCount", &ContinuePopupHandler::coinCount)
        .Field("playOn", &ContinuePopupHandler::playOn)
        .Field("playOnFree", &ContinuePopupHandler::playOnFree)
        .Field("watchAndPlay", &ContinuePopupHandler::watchAndPlay)
        .Message("DoDataExchange", &ContinuePopupHandler::DoDataExchange)
        .Message("OnEnterPopup", &ContinuePopupHandler::OnEnterPopup)
        .Message("OnLeavePopup", &ContinuePopupHandler::OnLeavePopup)
        .Message("OnClickOK", &ContinuePopupHandler::OnClickOK)
        .Message("OnClickFree", &ContinuePopupHandler::OnClickFree)
        .Message("OnClickWatchAndPlay", &ContinuePopupHandler::OnClickWatchAndPlay)
        .Message("OnClickStore", &ContinuePopupHandler::OnClickStore)
        .Message("OnClickNo", &ContinuePopupHandler::OnClickNo)
        .Message("OnEscape", &ContinuePopupHandler::OnEscape);
}
