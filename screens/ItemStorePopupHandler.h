#pragma once
// "ItemStorePopup", the booster store: the booster's name, description, icon and price,
// the player's coins, and three of the booster for coins. Opened by the play screen with
// the booster kind; closes with true when the player bought and false otherwise. A
// player short of coins is sent to the coin store on top of it, and this counter follows.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "framework/IHandlerBase.h"
#include "puzzle/BubbleItems.h"
#include "screens/WalletWatch.h"

namespace engine {
class Camera;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

class ItemStorePopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kName = "ItemStorePopup";
    // One purchase always grants this many.
    static constexpr int kBoostersPerPurchase = 3;

    // One row of the price table.
    struct Booster {
        BubbleItems kind;
        const char* name;
        const char* description;
        int price;
        const char* iconSprite;
        const char* walletId;
    };
    // The row of a kind; none for a kind the store does not sell.
    static const Booster* Find(BubbleItems kind);

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::TextMesh> itemName;
    engine::Ref<engine::TextMesh> text;
    engine::Ref<engine::TextMesh> coinCount;
    engine::Ref<engine::TextMesh> price;
    engine::Ref<engine::SpriteRenderer> icon;

    BubbleItems item = BubbleItems::None;
    int itemPrice = 0;
    std::string storeItemName = "rainbow";

    void DoDataExchange() override {}
    // param: the booster kind, a BubbleItems value as an int.
    void OnEnterPopup(const engine::Value& param) override;
    void OnDidEnterPopup();
    void OnLeavePopup() override;
    void OnEscape();
    void OnClickItem();
    void OnClickStore();
    void OnClickClose();
    void OnChangedItem(const Zorvane::InventoryItem& item, int delta);
    void SetText();

    static void Reflect(engine::TypeBuilder<ItemStorePopupHandler>& t);

private:
    void ShowCoinStore();

    // The kind shown is one the store sells; any other is refused.
    bool isKnownKind = false;
    WalletWatch watch;
};
