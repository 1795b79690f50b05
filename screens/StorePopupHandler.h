#pragma once
// "StorePopup", the coin store: a coin counter, the remove-ads row while ads are not
// removed, three coin packs and a restore button. A bought pack flies five coins from
// its icon to the counter, which then counts up. Opened by name, closes with no result.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "framework/IHandlerBase.h"
#include "screens/WalletWatch.h"

namespace engine {
class Camera;
class TextMesh;
}  // namespace engine
class StoreItem;

class StorePopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kName = "StorePopup";
    static constexpr float kRowPitch = 1.88f;

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::GameObject> topCoinIcon;
    engine::Ref<engine::GameObject> removeads;
    engine::Ref<engine::GameObject> coin15, coin90, coin200;
    std::vector<engine::Ref<StoreItem>> storeItems;
    std::vector<engine::Ref<engine::GameObject>> coins;
    engine::Ref<engine::TextMesh> coincount;
    std::vector<engine::Ref<engine::GameObject>> items;
    int itemCount = 0;

    void DoDataExchange() override;
    void OnEnterPopup(const engine::Value& param) override;
    void OnLeavePopup() override;
    void SetItemList();
    void SetText();

    void OnClickRestore();
    void OnClickRemoveads();
    // param: the pressed UI item, a child of its row.
    void OnClickCoin(const engine::Value& param);
    void OnClickClose();
    void OnEscape();
    void OnChangedItem(const Zorvane::InventoryItem& item, int delta);

    static void Reflect(engine::TypeBuilder<StorePopupHandler>& t);

private:
    engine::Routine CoCoinAnimation(engine::Ref<StoreItem> item);

    WalletWatch watch;
};
