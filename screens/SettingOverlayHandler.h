#pragma once
// "SettingOverlay", the lobby bar over the level map: the coins with the store
// button, the stars earned, the star box, the settings button and, for developers,
// the data-set switch. While the map scrolls its groups slide off the screen, and
// they come back a moment after the scrolling stops.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "framework/IHandlerBase.h"
#include "screens/StarBoxIndicator.h"
#include "screens/WalletWatch.h"

namespace engine {
class Camera;
class TextMesh;
class SpriteRenderer;
}  // namespace engine
class AnimateScaleUpAndDown;

class SettingOverlayHandler : public engine::Behaviour, public IUIOverlay {
public:
    static constexpr const char* kName = "SettingOverlay";
    // How far the groups slide out, and how long they wait after the last hide request.
    static constexpr float kSlide = 10;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kShowDelay = 0.1f;

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::TextMesh> coincount, starcount, dataSet;
    std::vector<engine::Ref<engine::GameObject>> rightItem, leftItem;
    // The star box: starBox, starBoxProgress, starBoxOpen, aniStarBox, starBoxText and mask.
    StarBoxIndicator indicator;

    std::vector<engine::Vector3> orgRightItemPos, orgLeftItemPos;
    bool isHide = false;
    float hideTime = 0;
    engine::Sequence seq;
    int rewardStarCount = 0;
    std::vector<engine::Ref<engine::GameObject>> leftPopups;

    void OnEnterUIOveray(const engine::Value& param) override;
    void OnLeaveUIOveray() override;
    void DoDataExchange() override {}

    void HideOverlay();
    void ShowOverlay();
    void OnClickStore();
    void OnClickSetting();
    void OnClickStarBox();
    void OnClickDataSet();
    void OnChangedItem(const Zorvane::InventoryItem& item, int delta);
    void SetText();
    void SetStarCount();
    void SetItemPosition();
    void SetPositionLeftPopups();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<SettingOverlayHandler>& t);

private:
    void Slide(engine::Vector3 rightShift, engine::Vector3 leftShift);

    WalletWatch wallet;
};
