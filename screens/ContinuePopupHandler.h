#pragma once
// "ContinuePopup", when a level runs out of moves: five more moves for coins, five free
// the first time on levels 1 to 30, three after a rewarded video the first time from
// level 31 on, or stop. param: the continues already taken in this attempt (int).
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "framework/IHandlerBase.h"
#include "screens/RewardedOffer.h"
#include "screens/WalletWatch.h"

namespace engine {
class Camera;
class TextMesh;
}  // namespace engine
namespace Zorvane {
class InventoryItem;
}

class ContinuePopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kName = "ContinuePopup";
    // The free continue is offered on the levels before this one (0-based: level 31).
    static constexpr int kVideoFrom = 30;
    enum class CONTINUEPOPUP_RESULT { ADDFIVEMOVE = 0, ADDTHREEMOVE = 1, STOP = 2 };

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    int itemPrice = 150;
    engine::Ref<engine::TextMesh> coinCount;
    engine::Ref<engine::GameObject> playOn;
    engine::Ref<engine::GameObject> playOnFree;
    engine::Ref<engine::GameObject> watchAndPlay;

    void OnEnterPopup(const engine::Value& param) override;
    void OnLeavePopup() override;
    void DoDataExchange() override {}
    void SetText();

    void OnClickOK();
    void OnClickFree();
    void OnClickWatchAndPlay();
    void OnClickStore();
    void OnClickNo();
    void OnEscape();
    void OnChangedItem(const Zorvane::InventoryItem& item, int delta);

    static void Reflect(engine::TypeBuilder<ContinuePopupHandler>& t);

private:
    void Close(CONTINUEPOPUP_RESULT result);
    void OpenStore();

    WalletWatch watch;
    RewardedOffer offer{kName};
};
