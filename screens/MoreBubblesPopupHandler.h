#pragma once
// "MoreBubblesPopup": sells extra bubbles for coins and closes with whether it sold
// them; short of coins it opens the coin store and stays. No screen opens it; it can
// be opened by name.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "framework/IHandlerBase.h"
#include "screens/WalletWatch.h"

namespace engine {
class Camera;
class TextMesh;
}  // namespace engine

class MoreBubblesPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kName = "MoreBubblesPopup";

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    int itemPrice = 150;
    engine::Ref<engine::TextMesh> coinCount;

    void OnEnterPopup(const engine::Value& param) override;
    void OnLeavePopup() override;
    void DoDataExchange() override {}
    void SetText();
    void OnClickItem();
    void OnClickStore();
    void OnClickClose();
    void OnEscape();
    void OnChangedItem(const Zorvane::InventoryItem& item, int delta);

    static void Reflect(engine::TypeBuilder<MoreBubblesPopupHandler>& t);

private:
    WalletWatch watch;
};
