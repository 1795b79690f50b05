#pragma once
// A tappable thing of the toolkit-built screens: an object with a box collider that
// UIManager's ray cast finds under the pointer. It raises its events and sends its
// bound handlers by name to sendMessageTarget, with the item as the argument.
//
// An item nested in another item (a button in a scroll area) presses only once the
// finger has rested within 1 mm for 0.05 s, so a swipe never shows it pressed. An
// item that tracks the finger (isHoverEnabled) grows its collider 9 mm on every side
// while held, so a wobbling finger keeps it. A handler whose name begins "CoOn" is a
// routine of sendMessageTargetComponent that the button waits for; while any bound
// handler runs, every other item's bound handler is dropped.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "ui/UITouch.h"

class UIItem : public engine::Behaviour {
public:
    static constexpr float DELAYED_PRESS_THRESHOLD = 0.05f;
    static constexpr float kStillMillimeters = 1.0f;

    using Event = engine::Event<>;
    using ItemEvent = engine::Event<UIItem*>;

    // Receiver of the handlers sent as messages by name; nothing is sent without it.
    engine::Ref<engine::GameObject> sendMessageTarget;
    // Where "CoOn" handlers run as routines; every item with such a name needs it.
    engine::Ref<engine::Behaviour> sendMessageTargetComponent;
    // Names of the bound handlers; an empty name sends nothing.
    std::string sendMessageOnDownMethodName;
    std::string sendMessageOnUpMethodName;
    std::string sendMessageOnClickMethodName;
    std::string sendMessageOnReleaseMethodName;

    bool isChildOfAnotherUIItem = false;
    bool registerPressFromChildren = false;
    bool isHoverEnabled = false;

    Event OnDown, OnUp, OnClick, OnRelease;
    ItemEvent OnDownUIItem, OnUpUIItem, OnClickUIItem, OnReleaseUIItem;

    // False when already pressed. sentFromChild: the press is forwarded by that child item.
    bool Press(const UITouch& touch = {}, UIItem* sentFromChild = nullptr);
    void UpdateTouch(const UITouch& touch);
    // The end of the touch: click only while still pressed, then release, up the chain.
    void Release();
    // Which item keeps the touch while the pointer is over `over` (null: over nothing).
    UIItem* CurrentOverUIItem(UIItem* over);
    void DownUIItem(bool updateCollider);
    void UpUIItem(bool updateCollider, UIItem* upRoot);
    // Down, up, click and release with their handlers, as a tap would give them.
    void SimulateClick();
    void SetColliderSize(float rate);
    void UpdateDefaultColliderSize();
    // item is this item or has it on its chain of parent items.
    bool CheckIsUIItemChildOfMe(const UIItem* item) const;

    const UITouch& Touch() const { return touch; }
    bool IsPressed() const { return isPressed; }
    engine::Vector3 downColliderSize() const { return colliderDownSize; }
    UIItem* ParentUIItem() const { return parentUIItem.get(); }
    float StationarySec() const { return stationarySec; }
    // A bound handler is running; others are dropped meanwhile.
    static bool IsExcuteButton() { return isExcuteButton; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<UIItem>& t);

private:
    friend class ExecutingButton;

    void FindParentUIItem();
    void BeginTracking();
    void EndTracking();
    bool TracksFinger() const { return isHoverEnabled; }
    bool IsNested() const { return isChildOfAnotherUIItem; }
    void DoSendMessage(const std::string& methodName);
    static engine::Routine CoDispatch(engine::Ref<UIItem> item, std::string methodName);

    bool isPressed = false;
    UITouch touch;
    engine::Ref<UIItem> parentUIItem;
    engine::Vector3 colliderCenter;
    engine::Vector3 colliderSize;
    engine::Vector3 colliderDownSize;
    float stationarySec = 0;
    static inline bool isExcuteButton = false;
};
