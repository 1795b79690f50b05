#pragma once
// The one touch path of the toolkit-built screens: every frame the pointer is cast
// as a ray through the enabled cameras from the highest depth down, and the first
// collider hit wins. When that collider carries a UIItem, the item gets the press,
// its touch updates, the release and the click; when it does not (a raised
// curtain), the touch is swallowed and nothing below it is reached.
//
// Touch feel is measured in millimetres of screen: a held button grows 9 mm, a
// swipe starts after 1 mm. Nothing runs while the game's time scale is 0. After the
// touch pass the manager raises OnInputUpdate (scroll dragging, the Back key), but
// not while a bound handler executes. One live manager, kept across scene-file loads.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "ui/UITouch.h"

class UIItem;
class UIScrollableArea;

class UIManager : public engine::Behaviour {
public:
    static constexpr float BUTTON_EXPAND_THRESHOLD_MILLIMETER = 9.0f;
    static constexpr float SCROLL_BEGIN_THRESHOLD_MILLIMETER = 1.0f;

    // 9 mm and 1 mm in world units of the main camera; 0 until measured.
    static inline float buttonExpandThreshold = 0;
    static inline float scrollBeginThreshold = 0;
    // Millimetres per screen pixel; 1 until measured.
    static inline float PIXEL_TO_MILLIMETER = 1.0f;

    // Any press began; the per-frame input hook; the wheel turned (amount).
    static inline engine::Event<> OnAnyPress;
    static inline engine::Event<> OnInputUpdate;
    static inline engine::Event<float> OnScrollWheelChange;

    // Input is processed at all.
    bool inputEnabled = true;
    // One pressed item per listed touch instead of the single pointer.
    bool useMultiTouch = false;

    // The live manager, or none.
    static UIManager* Instance();
    // Seconds of the UI clock's last frame (unscaled).
    static float UIDeltaTime() { return uiDeltaTime; }

    // The first collider under a screen point (pixels from the bottom-left corner):
    // through each camera whose view holds the point, highest depth first, nearest hit first.
    static bool RaycastFirst(engine::Vector2 screenPoint, engine::RaycastHit& hit);
    // The item of that first hit; none when nothing is hit or the hit collider has no item.
    static UIItem* RaycastForUIItem(engine::Vector2 screenPoint);

    static void RegisterScrollableArea(UIScrollableArea* area);
    static void UnRegisterScrollableArea(UIScrollableArea* area);
    // Another registered area than `area` is being dragged.
    static bool IsalreadyScrolling(const UIScrollableArea* area);
    // A press held by item or one of its nested items gives up (up, and no click at
    // release), so a scroll area can take the touch over from its buttons.
    void OverrideClearAllChildrenPresses(UIItem* item);

    UIItem* PressedItem() const { return pressedItem.get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<UIManager>& t) {
        t.Field("inputEnabled", &UIManager::inputEnabled).Field("useMultiTouch", &UIManager::useMultiTouch);
    }

private:
    bool MeasureScreen();
    void SinglePointerPass();
    void MultiTouchPass();
    void LogFirstTouch();
    void LogFirstPress();

    engine::Ref<UIItem> pressedItem;
    UITouch firstPressedTouch;
    std::map<int, engine::Ref<UIItem>> pressedByFinger;
    bool isFirstTouch = false;
    bool isFirstPressingUIItem = false;
    bool measured = false;
    static inline float uiDeltaTime = 0;
};
